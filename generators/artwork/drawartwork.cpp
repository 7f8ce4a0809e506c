// Draws Wordlark's window artwork: the ten button pictures, the toolbar pictures, the main
// window's background, banner, lark and icon, the splash and about box backgrounds and the
// pencil pointer. Run once; the results are committed under assets/images.
//   drawartwork <assets/images folder>
// PNG files are written directly; the button pictures are written as PNG and turned into GIF
// by generators/artwork/make-artwork.sh.
#include "common/buttonwords.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>
#include <cstdio>

namespace
{

// Set once by main from the first program argument before any picture is drawn; save() resolves
// every file name against it, so an empty value would write relative to the working folder.
QString g_out;

// The words a button picture shows: the ones the characters call the button by.
QString words(const char *picture)
{
    // The bytes from wordsOf are read as UTF-8, so letters outside ASCII survive. The resulting
    // text is what buttonPicture writes on the pill.
    return QString::fromUtf8(wl::buttonwords::wordsOf(picture));
}

// The family list works as a fallback: the first listed family that is installed is used,
// otherwise Qt's default. Pixel size, not point size, keeps the text a fixed number of pixels on
// every screen, which the fixed-size pictures rely on.
QFont kidFont(int pixelSize, bool bold = true)
{
    QFont f;
    f.setFamilies({QStringLiteral("Andika"), QStringLiteral("Comic Neue")});
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

// A new QImage's pixels are uninitialised, so the fill is needed. Pictures that leave pixels
// untouched, such as the rounded corners of a pill, then keep them transparent.
QImage canvas(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

// The name may hold a subfolder, such as "src/continue.png", so that folder is created first. The
// file format follows from the ".png" suffix.
void save(const QImage &img, const QString &name)
{
    const QString path = QDir(g_out).filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A failed write is only reported on stderr. Drawing goes on, and main still returns 0.
    if (!img.save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

// Text with a dark outline, so it reads on any colour.
void outlinedText(QPainter &p, const QRectF &r, const QString &text, const QFont &font,
                  const QColor &fill, const QColor &outline, qreal width,
                  int flags = Qt::AlignCenter)
{
    // Draws the text as a path so it can be stroked. Vertical alignment flags are ignored and the
    // text is always centred vertically.
    QPainterPath path;
    const QFontMetricsF fm(font);
    const qreal tw = fm.horizontalAdvance(text);
    qreal x = r.left();
    // Qt::AlignCenter includes Qt::AlignHCenter, so the default centres the text. Without a
    // horizontal flag the text starts at r.left().
    if (flags & Qt::AlignHCenter)
        x = r.center().x() - tw / 2;
    else if (flags & Qt::AlignRight)
        x = r.right() - tw;
    // The baseline is placed so the middle of the ascent-to-descent box sits on the rectangle's
    // centre. With ascent 12, descent 4 and centre 12.5, the baseline is 16.5, the glyph top is
    // 4.5 and the bottom is 20.5, whose midpoint is 12.5.
    const qreal y = r.center().y() + (fm.ascent() - fm.descent()) / 2;
    path.addText(QPointF(x, y), font, text);
    // This render hint stays set on the caller's painter after the call returns.
    p.setRenderHint(QPainter::Antialiasing);
    // The stroke is drawn before the fill, and the fill then covers the stroke's inner half. Only
    // width/2 of outline shows outside the letters.
    p.strokePath(path, QPen(outline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.fillPath(path, fill);
}

// A glossy pill in the given colour.
void pill(QPainter &p, const QRectF &r, const QColor &c, qreal radius)
{
    // The gradient runs from lighter at the top, through the given colour at the middle, to darker
    // at the bottom, which gives the rounded look.
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, c.lighter(135));
    g.setColorAt(0.5, c);
    g.setColorAt(1, c.darker(125));
    // The pen is 1.5 wide, so the shape is inset by half that (0.75) on every side to keep the
    // whole stroke inside r.
    p.setPen(QPen(c.darker(170), 1.5));
    p.setBrush(g);
    p.drawRoundedRect(r.adjusted(0.75, 0.75, -0.75, -0.75), radius, radius);
    // The shine band is inset by radius/2 on each side and covers the top 38% of the height. For a
    // button (153 x 25, radius 11) it starts at x 5.5, is 142 wide and 9.5 high.
    QRectF gloss(r.left() + radius / 2, r.top() + 2, r.width() - radius, r.height() * 0.38);
    QLinearGradient gg(gloss.topLeft(), gloss.bottomLeft());
    gg.setColorAt(0, QColor(255, 255, 255, 150));
    gg.setColorAt(1, QColor(255, 255, 255, 10));
    // NoPen and the gloss brush stay set on the painter after the call.
    p.setPen(Qt::NoPen);
    p.setBrush(gg);
    p.drawRoundedRect(gloss, radius / 2, radius / 2);
}

// ---- Small icons, drawn into a square ------------------------------------------------------

using IconFn = void (*)(QPainter &, const QRectF &);

// Every icon places its points as fractions of r's width and height, so the same function draws a
// 19 px button icon and a 72 px toolbar icon. The pen widths w/16 are held at 1 or more, giving
// 1.19 at 19 px and 4.5 at 72 px.
void iconArrow(QPainter &p, const QRectF &r)
{
    QPainterPath a;
    const qreal w = r.width(), h = r.height();
    // The outline runs: shaft from 8% to 52% of the width, then up to the head's top corner, out
    // to the point at 95%, and back.
    a.moveTo(r.left() + w * 0.08, r.top() + h * 0.36);
    a.lineTo(r.left() + w * 0.52, r.top() + h * 0.36);
    a.lineTo(r.left() + w * 0.52, r.top() + h * 0.12);
    a.lineTo(r.left() + w * 0.95, r.top() + h * 0.5);
    a.lineTo(r.left() + w * 0.52, r.top() + h * 0.88);
    a.lineTo(r.left() + w * 0.52, r.top() + h * 0.64);
    a.lineTo(r.left() + w * 0.08, r.top() + h * 0.64);
    a.closeSubpath();
    p.setPen(QPen(QColor(0x1b, 0x5e, 0x20), qMax(1.0, w / 16)));
    p.setBrush(QColor(0xff, 0xee, 0x58));
    p.drawPath(a);
}

void iconStar(QPainter &p, const QRectF &r)
{
    QPainterPath s;
    const QPointF c = r.center();
    // The star's outer radius R is 48% of the width and its inner radius is 45% of R.
    const qreal R = r.width() * 0.48, rr = R * 0.45;
    for (int i = 0; i < 10; ++i) {
        // Ten corners, 36 degrees apart, starting at -90 degrees, which is straight up because y
        // grows downwards. Even corners use R and odd corners use rr: corner 0 is the top point,
        // corner 1 is the inner corner at -54 degrees.
        const qreal ang = -M_PI / 2 + i * M_PI / 5;
        const qreal rad = (i % 2) ? rr : R;
        const QPointF pt(c.x() + rad * qCos(ang), c.y() + rad * qSin(ang));
        // The first corner starts the path and every later corner extends it.
        i ? s.lineTo(pt) : s.moveTo(pt);
    }
    s.closeSubpath();
    p.setPen(QPen(QColor(0xb2, 0x6a, 0x00), qMax(1.0, r.width() / 16)));
    p.setBrush(QColor(0xff, 0xe0, 0x30));
    p.drawPath(s);
}

void iconPencil(QPainter &p, const QRectF &r)
{
    // The save/restore pair keeps the translate and rotate from leaking into the caller's painter.
    p.save();
    p.translate(r.center());
    p.rotate(-45);
    // The pencil is laid along the x axis centred on the origin. It runs from -L/2 (lead) through
    // the body (62% of L) to the eraser (14% of L). The -45 degree turn then puts the tip at the
    // lower left.
    const qreal L = r.width() * 0.95, T = r.width() * 0.26;
    QRectF body(-L / 2 + L * 0.22, -T / 2, L * 0.62, T);
    p.setPen(QPen(QColor(0x5d, 0x40, 0x37), qMax(1.0, r.width() / 20)));
    p.setBrush(QColor(0xff, 0xc1, 0x07));
    p.drawRect(body);
    p.setBrush(QColor(0xf4, 0x8f, 0xb1));
    p.drawRect(QRectF(body.right(), -T / 2, L * 0.14, T));
    QPainterPath tip;
    tip.moveTo(body.left(), -T / 2);
    tip.lineTo(-L / 2, 0);
    tip.lineTo(body.left(), T / 2);
    tip.closeSubpath();
    p.setBrush(QColor(0xff, 0xe0, 0xb2));
    p.drawPath(tip);
    p.setBrush(QColor(0x33, 0x33, 0x33));
    QPainterPath lead;
    lead.moveTo(-L / 2 + L * 0.08, -T * 0.18);
    lead.lineTo(-L / 2, 0);
    lead.lineTo(-L / 2 + L * 0.08, T * 0.18);
    lead.closeSubpath();
    p.drawPath(lead);
    p.restore();
}

void iconPlus(QPainter &p, const QRectF &r)
{
    const QPointF c = r.center();
    const qreal a = r.width() * 0.42, t = r.width() * 0.16;
    QPainterPath s;
    // The two bars overlap in the middle. Winding fill plus simplified() merges them into one
    // outline, so the stroke does not draw the inner square.
    s.addRect(QRectF(c.x() - a, c.y() - t, 2 * a, 2 * t));
    s.addRect(QRectF(c.x() - t, c.y() - a, 2 * t, 2 * a));
    s.setFillRule(Qt::WindingFill);
    p.setPen(QPen(QColor(0x4a, 0x14, 0x8c), qMax(1.0, r.width() / 16)));
    p.setBrush(Qt::white);
    p.drawPath(s.simplified());
}

void iconFlag(QPainter &p, const QRectF &r)
{
    const qreal w = r.width(), h = r.height();
    // The pole pen is at least 1.5 wide with round caps. The flag's cubic edges give it a wave.
    p.setPen(QPen(QColor(0x4e, 0x34, 0x2e), qMax(1.5, w / 10), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(r.left() + w * 0.2, r.top() + h * 0.08),
               QPointF(r.left() + w * 0.2, r.bottom() - h * 0.04));
    QPainterPath f;
    f.moveTo(r.left() + w * 0.24, r.top() + h * 0.1);
    f.cubicTo(r.left() + w * 0.5, r.top(), r.left() + w * 0.7, r.top() + h * 0.25,
              r.right() - w * 0.04, r.top() + h * 0.12);
    f.lineTo(r.right() - w * 0.04, r.top() + h * 0.52);
    f.cubicTo(r.left() + w * 0.7, r.top() + h * 0.65, r.left() + w * 0.5, r.top() + h * 0.4,
              r.left() + w * 0.24, r.top() + h * 0.52);
    f.closeSubpath();
    p.setPen(QPen(Qt::white, qMax(1.0, w / 18)));
    p.setBrush(QColor(0xff, 0xeb, 0x3b));
    p.drawPath(f);
}

void iconSpeaker(QPainter &p, const QRectF &r)
{
    const qreal w = r.width(), h = r.height();
    QPainterPath s;
    s.moveTo(r.left() + w * 0.06, r.top() + h * 0.36);
    s.lineTo(r.left() + w * 0.26, r.top() + h * 0.36);
    s.lineTo(r.left() + w * 0.5, r.top() + h * 0.12);
    s.lineTo(r.left() + w * 0.5, r.top() + h * 0.88);
    s.lineTo(r.left() + w * 0.26, r.top() + h * 0.64);
    s.lineTo(r.left() + w * 0.06, r.top() + h * 0.64);
    s.closeSubpath();
    p.setPen(QPen(QColor(0x00, 0x4d, 0x40), qMax(1.0, w / 16)));
    p.setBrush(Qt::white);
    p.drawPath(s);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, qMax(1.5, w / 11), Qt::SolidLine, Qt::RoundCap));
    // Two arcs, of radius 0.32w and 0.48w, are centred on the cone's right edge. Angles are in
    // sixteenths of a degree: start -45 and span 90 open the arcs to the right.
    for (int i = 1; i <= 2; ++i) {
        const qreal rad = w * (0.16 + 0.16 * i);
        p.drawArc(QRectF(r.left() + w * 0.5 - rad, r.center().y() - rad, 2 * rad, 2 * rad),
                  -45 * 16, 90 * 16);
    }
}

void iconCheck(QPainter &p, const QRectF &r)
{
    const qreal w = r.width(), h = r.height();
    QPainterPath c;
    c.moveTo(r.left() + w * 0.1, r.top() + h * 0.55);
    c.lineTo(r.left() + w * 0.38, r.top() + h * 0.85);
    c.lineTo(r.left() + w * 0.92, r.top() + h * 0.18);
    // The same path is drawn twice: a wide dark stroke (w/4.5), then a narrower white one (w/8) on
    // top. This leaves a dark outline round a white tick.
    p.setPen(QPen(QColor(0x1b, 0x5e, 0x20), w / 4.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(c);
    p.setPen(QPen(Qt::white, w / 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(c);
}

void iconHouse(QPainter &p, const QRectF &r)
{
    const qreal w = r.width(), h = r.height();
    QPainterPath roof;
    roof.moveTo(r.left() + w * 0.04, r.top() + h * 0.5);
    roof.lineTo(r.center().x(), r.top() + h * 0.08);
    roof.lineTo(r.right() - w * 0.04, r.top() + h * 0.5);
    roof.closeSubpath();
    // Walls go first so the roof drawn after covers their top edge; the walls start at 45% of the
    // height and the roof's base is at 50%. The door and window come last.
    p.setPen(QPen(QColor(0x5d, 0x1a, 0x0e), w / 20));
    p.setBrush(QColor(0xe5, 0x39, 0x35));
    p.drawRect(QRectF(r.left() + w * 0.18, r.top() + h * 0.45, w * 0.64, h * 0.48));
    p.setBrush(QColor(0xff, 0xca, 0x28));
    p.drawRect(QRectF(r.left() + w * 0.2, r.top() + h * 0.47, w * 0.6, h * 0.44));
    p.setBrush(QColor(0xe5, 0x39, 0x35));
    p.drawPath(roof);
    p.setBrush(QColor(0x6d, 0x4c, 0x41));
    p.drawRoundedRect(QRectF(r.left() + w * 0.42, r.top() + h * 0.62, w * 0.18, h * 0.29), 2, 2);
    p.setBrush(QColor(0x81, 0xd4, 0xfa));
    p.drawRect(QRectF(r.left() + w * 0.26, r.top() + h * 0.56, w * 0.12, h * 0.12));
}

void iconCalendar(QPainter &p, const QRectF &r)
{
    const qreal w = r.width(), h = r.height();
    QRectF page(r.left() + w * 0.08, r.top() + h * 0.14, w * 0.84, h * 0.8);
    p.setPen(QPen(QColor(0x37, 0x47, 0x4f), w / 24));
    p.setBrush(Qt::white);
    p.drawRoundedRect(page, 4, 4);
    p.setBrush(QColor(0xfb, 0x8c, 0x00));
    // The header band is drawn over the top of the page. The two rings are centred on the page's
    // top edge, so they stick out above it.
    p.drawRoundedRect(QRectF(page.left(), page.top(), page.width(), h * 0.22), 4, 4);
    p.setBrush(QColor(0x37, 0x47, 0x4f));
    p.drawEllipse(QPointF(page.left() + w * 0.22, page.top()), w * 0.05, w * 0.05);
    p.drawEllipse(QPointF(page.right() - w * 0.22, page.top()), w * 0.05, w * 0.05);
    // The text size is 45% of the height, which is 32 px at the toolbar size of 72.
    QFont f = kidFont(int(h * 0.45));
    outlinedText(p,
                 QRectF(page.left(), page.top() + h * 0.22, page.width(), page.height() - h * 0.22),
                 QStringLiteral("abc"), f, QColor(0x1e, 0x88, 0xe5), QColor(0x0d, 0x47, 0xa1), 1);
}

void iconBook(QPainter &p, const QRectF &r)
{
    const qreal w = r.width(), h = r.height();
    p.setPen(QPen(QColor(0x1a, 0x23, 0x7e), w / 24));
    p.setBrush(QColor(0x3f, 0x51, 0xb5));
    QPainterPath cover;
    cover.addRoundedRect(QRectF(r.left() + w * 0.04, r.top() + h * 0.18, w * 0.92, h * 0.7), 4, 4);
    p.drawPath(cover);
    // Two white pages are drawn over the cover, each ruled with four lines, 12% of the height
    // apart.
    p.setBrush(Qt::white);
    p.drawRect(QRectF(r.left() + w * 0.1, r.top() + h * 0.12, w * 0.38, h * 0.68));
    p.drawRect(QRectF(r.left() + w * 0.52, r.top() + h * 0.12, w * 0.38, h * 0.68));
    p.setPen(QPen(QColor(0x90, 0xa4, 0xae), qMax(1.0, w / 30)));
    for (int i = 0; i < 4; ++i) {
        const qreal y = r.top() + h * (0.26 + 0.12 * i);
        p.drawLine(QPointF(r.left() + w * 0.15, y), QPointF(r.left() + w * 0.43, y));
        p.drawLine(QPointF(r.left() + w * 0.57, y), QPointF(r.left() + w * 0.85, y));
    }
}

void iconTest(QPainter &p, const QRectF &r)
{
    // A test paper with ticks and a gold star.
    const qreal w = r.width(), h = r.height();
    QRectF paper(r.left() + w * 0.14, r.top() + h * 0.04, w * 0.66, h * 0.9);
    p.setPen(QPen(QColor(0x37, 0x47, 0x4f), w / 24));
    p.setBrush(Qt::white);
    p.drawRoundedRect(paper, 3, 3);
    // The pen is set twice in each row because the ruled line and the tick need different pens.
    // The star is drawn last, so it lies over the lower right rows.
    for (int i = 0; i < 3; ++i) {
        const qreal y = paper.top() + h * (0.22 + 0.22 * i);
        p.setPen(QPen(QColor(0x90, 0xa4, 0xae), qMax(1.0, w / 28)));
        p.drawLine(QPointF(paper.left() + w * 0.28, y), QPointF(paper.right() - w * 0.06, y));
        QPainterPath tick;
        tick.moveTo(paper.left() + w * 0.06, y - h * 0.02);
        tick.lineTo(paper.left() + w * 0.11, y + h * 0.04);
        tick.lineTo(paper.left() + w * 0.21, y - h * 0.08);
        p.setPen(
            QPen(QColor(0x2e, 0x7d, 0x32), w / 14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    }
    iconStar(p, QRectF(r.left() + w * 0.52, r.top() + h * 0.5, w * 0.46, h * 0.46));
}

void iconEditWords(QPainter &p, const QRectF &r)
{
    // Built from two other icons: the book fills r, and a smaller pencil in the lower right is
    // drawn over it.
    iconBook(p, r);
    iconPencil(p, QRectF(r.left() + r.width() * 0.4, r.top() + r.height() * 0.35, r.width() * 0.6,
                         r.height() * 0.6));
}

void iconGames(QPainter &p, const QRectF &r)
{
    const qreal w = r.width(), h = r.height();
    // Two letter tiles and a magnifier.
    const auto tile = [&](QRectF t, QColor c, const QString &letter, qreal angle) {
        p.save();
        p.translate(t.center());
        p.rotate(angle);
        t.moveCenter(QPointF(0, 0));
        p.setPen(QPen(c.darker(160), w / 24));
        p.setBrush(c);
        p.drawRoundedRect(t, 4, 4);
        outlinedText(p, t, letter, kidFont(int(t.height() * 0.8)), Qt::white, c.darker(170), 1.5);
        p.restore();
    };
    tile(QRectF(r.left() + w * 0.02, r.top() + h * 0.08, w * 0.46, h * 0.46),
         QColor(0xe5, 0x39, 0x35), QStringLiteral("A"), -10);
    tile(QRectF(r.left() + w * 0.5, r.top() + h * 0.04, w * 0.46, h * 0.46),
         QColor(0x43, 0xa0, 0x47), QStringLiteral("b"), 12);
    tile(QRectF(r.left() + w * 0.18, r.top() + h * 0.5, w * 0.46, h * 0.46),
         QColor(0x1e, 0x88, 0xe5), QStringLiteral("C"), 6);
}

void iconSaying(QPainter &p, const QRectF &r)
{
    const qreal w = r.width(), h = r.height();
    QPainterPath b;
    b.addRoundedRect(QRectF(r.left() + w * 0.04, r.top() + h * 0.08, w * 0.92, h * 0.62), w * 0.2,
                     w * 0.2);
    QPainterPath tail;
    tail.moveTo(r.left() + w * 0.25, r.top() + h * 0.6);
    tail.lineTo(r.left() + w * 0.18, r.bottom() - h * 0.04);
    tail.lineTo(r.left() + w * 0.48, r.top() + h * 0.66);
    tail.closeSubpath();
    // Joining the tail to the bubble gives one outline, so the stroke does not cross where they
    // meet.
    b = b.united(tail);
    p.setPen(QPen(QColor(0x6a, 0x1b, 0x9a), w / 20));
    p.setBrush(Qt::white);
    p.drawPath(b);
    outlinedText(p, QRectF(r.left(), r.top() + h * 0.1, w, h * 0.56), QStringLiteral("Ha!"),
                 kidFont(int(h * 0.38)), QColor(0xab, 0x47, 0xbc), QColor(0x4a, 0x14, 0x8c), 1);
}

void iconFaces(QPainter &p, const QRectF &r)
{
    const qreal w = r.width(), h = r.height();
    const auto face = [&](QPointF c, qreal rad, QColor col) {
        p.setPen(QPen(col.darker(170), w / 24));
        p.setBrush(col);
        p.drawEllipse(c, rad, rad);
        p.setBrush(Qt::black);
        p.setPen(Qt::NoPen);
        p.drawEllipse(c + QPointF(-rad * 0.35, -rad * 0.15), rad * 0.12, rad * 0.16);
        p.drawEllipse(c + QPointF(rad * 0.35, -rad * 0.15), rad * 0.12, rad * 0.16);
        p.setPen(QPen(Qt::black, qMax(1.0, w / 26), Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // A start of -20 degrees with a negative span runs clockwise through the bottom (-90) to
        // -160 degrees, which draws a smiling mouth below the eyes.
        p.drawArc(QRectF(c.x() - rad * 0.5, c.y() - rad * 0.3, rad, rad * 0.8), -20 * 16,
                  -140 * 16);
    };
    // The top two faces use radius 0.26w and the bottom two 0.22w, so the bottom ones are slightly
    // smaller.
    face(QPointF(r.left() + w * 0.3, r.top() + h * 0.36), w * 0.26, QColor(0x4f, 0xc3, 0xf7));
    face(QPointF(r.left() + w * 0.7, r.top() + h * 0.36), w * 0.26, QColor(0xaa, 0xaa, 0xbb));
    face(QPointF(r.left() + w * 0.3, r.top() + h * 0.74), w * 0.22, QColor(0x95, 0x75, 0xcd));
    face(QPointF(r.left() + w * 0.7, r.top() + h * 0.74), w * 0.22, QColor(0x66, 0xbb, 0x6a));
}

void iconDoor(QPainter &p, const QRectF &r)
{
    const qreal w = r.width(), h = r.height();
    p.setPen(QPen(QColor(0x3e, 0x27, 0x23), w / 20));
    p.setBrush(QColor(0x8d, 0x6e, 0x63));
    // The frame rectangle goes first. The door drawn over it is a four-sided shape narrowing from
    // the hinge at 16% to 50% of the width, which makes it look open. The arrow on the right comes
    // from iconArrow.
    p.drawRect(QRectF(r.left() + w * 0.16, r.top() + h * 0.06, w * 0.5, h * 0.88));
    QPainterPath door;
    door.moveTo(r.left() + w * 0.16, r.top() + h * 0.06);
    door.lineTo(r.left() + w * 0.5, r.top() + h * 0.16);
    door.lineTo(r.left() + w * 0.5, r.bottom() - h * 0.0);
    door.lineTo(r.left() + w * 0.16, r.bottom() - h * 0.06);
    door.closeSubpath();
    p.setBrush(QColor(0xd8, 0x43, 0x15));
    p.drawPath(door);
    p.setBrush(QColor(0xff, 0xd5, 0x4f));
    p.drawEllipse(QPointF(r.left() + w * 0.43, r.center().y()), w * 0.04, w * 0.04);
    iconArrow(p, QRectF(r.left() + w * 0.52, r.top() + h * 0.3, w * 0.46, h * 0.4));
}

void iconQuestion(QPainter &p, const QRectF &r)
{
    const qreal w = r.width();
    p.setPen(QPen(QColor(0x0d, 0x47, 0xa1), w / 18));
    // The gradient centre is moved up and to the left by 0.15w, giving the ball a highlight on
    // that side.
    QRadialGradient g(r.center() - QPointF(w * 0.15, w * 0.15), w * 0.6);
    g.setColorAt(0, QColor(0x90, 0xca, 0xf9));
    g.setColorAt(1, QColor(0x1e, 0x88, 0xe5));
    p.setBrush(g);
    p.drawEllipse(r.adjusted(w * 0.04, w * 0.04, -w * 0.04, -w * 0.04));
    outlinedText(p, r, QStringLiteral("?"), kidFont(int(w * 0.75)), Qt::white,
                 QColor(0x0d, 0x47, 0xa1), 2);
}

void iconGlobe(QPainter &p, const QRectF &r)
{
    const qreal w = r.width();
    const QRectF g = r.adjusted(w * 0.06, w * 0.06, -w * 0.06, -w * 0.06);
    p.setPen(QPen(QColor(0x01, 0x57, 0x9b), w / 20));
    p.setBrush(QColor(0x4f, 0xc3, 0xf7));
    p.drawEllipse(g);
    // The clip is set inside save/restore, so the land patches stay within the globe and the clip
    // is gone before the meridian and equator are drawn over the whole ball.
    p.save();
    QPainterPath clip;
    clip.addEllipse(g);
    p.setClipPath(clip);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x66, 0xbb, 0x6a));
    p.drawEllipse(QRectF(g.left() + w * 0.1, g.top() + w * 0.12, w * 0.35, w * 0.3));
    p.drawEllipse(QRectF(g.left() + w * 0.45, g.top() + w * 0.45, w * 0.4, w * 0.32));
    p.restore();
    p.setPen(QPen(QColor(0x01, 0x57, 0x9b, 160), qMax(1.0, w / 30)));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(g.center().x() - g.width() * 0.22, g.top(), g.width() * 0.44, g.height()));
    p.drawLine(QPointF(g.left(), g.center().y()), QPointF(g.right(), g.center().y()));
}

void iconMagnifier(QPainter &p, const QRectF &r)
{
    const qreal w = r.width();
    // The handle goes first so the lens covers its inner end. The lens brush is half-transparent,
    // so whatever lies under it shows through.
    p.setPen(QPen(QColor(0x4e, 0x34, 0x2e), w * 0.14, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(r.left() + w * 0.62, r.top() + w * 0.62),
               QPointF(r.right() - w * 0.06, r.bottom() - w * 0.06));
    p.setPen(QPen(QColor(0x37, 0x47, 0x4f), w * 0.08));
    p.setBrush(QColor(255, 255, 255, 120));
    p.drawEllipse(QRectF(r.left() + w * 0.06, r.top() + w * 0.06, w * 0.6, w * 0.6));
}

// ---- The pictures -----------------------------------------------------------------------

// A button picture: a glossy pill with an icon at the left and its words.
void buttonPicture(const QString &name, const QString &text, const QColor &colour, IconFn icon)
{
    // 153 x 25 pixels, with the icon in a 19 px square at the left.
    const int W = 153, H = 25;
    QImage img = canvas(W, H);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    pill(p, QRectF(0, 0, W, H), colour, 11);
    icon(p, QRectF(6, 3, 19, 19));
    QFont f = kidFont(16);
    QFontMetricsF fm(f);
    // The text must fit in W - 36 = 117 pixels. The font shrinks one pixel at a time from 16, and
    // stops at 10 even if the text is still too wide.
    while (fm.horizontalAdvance(text) > W - 36 && f.pixelSize() > 10) {
        f.setPixelSize(f.pixelSize() - 1);
        fm = QFontMetricsF(f);
    }
    // The text rectangle starts at x 28, past the icon, and the default alignment centres the
    // words within it.
    outlinedText(p, QRectF(28, 0, W - 34, H), text, f, Qt::white, colour.darker(190), 3);
    // The painter is ended before the image is saved, so all drawing is finished first.
    p.end();
    save(img, QStringLiteral("src/%1.png").arg(name));
}

void gamePicture(const QString &name, const QString &title, const QColor &colour, bool scramble)
{
    // The game pictures are 185 x 161 and draw one of two scenes, chosen by scramble. Both share
    // the gradient background and the title ribbon.
    const int W = 185, H = 161;
    QImage img = canvas(W, H);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, H);
    g.setColorAt(0, colour.lighter(170));
    g.setColorAt(1, colour.lighter(120));
    p.fillRect(img.rect(), g);
    const QFont tileFont = kidFont(20);
    if (!scramble) {
        // A little letter board with a word found in it.
        const char *rows[4] = {"catd", "rhen", "dogs", "sunk"};
        // Cells are 24 px apart and 22 px wide, so they leave 2 px gaps. The 4 x 4 board spans x
        // 40 to 134 and y 14 to 108.
        const qreal cell = 24, left = 40, top = 14;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) {
                const QRectF cr(left + c * cell, top + r * cell, cell - 2, cell - 2);
                // Only row 2, columns 0 to 2, is highlighted, so these are the letters of the
                // found word in the rows above.
                const bool found = r == 2 && c < 3;
                p.setPen(QPen(colour.darker(150), 1));
                p.setBrush(found ? QColor(0xff, 0xeb, 0x3b) : Qt::white);
                p.drawRoundedRect(cr, 3, 3);
                p.setPen(QColor(0x14, 0x31, 0x5e));
                p.setFont(tileFont);
                p.drawText(cr, Qt::AlignCenter, QString(QChar::fromLatin1(rows[r][c])));
            }
        p.setPen(QPen(QColor(0xe5, 0x39, 0x35), 3));
        p.setBrush(Qt::NoBrush);
        // The ring goes round row 2 (y 62 to 84), starting 2 px above it and 74 px wide, wider
        // than the three highlighted cells.
        p.drawRoundedRect(QRectF(left - 2, top + 2 * cell - 2, 3 * cell + 2, cell + 2), 10, 10);
        // The magnifier (x 112 to 170) overlaps the board's right edge.
        iconMagnifier(p, QRectF(112, 52, 58, 58));
    } else {
        // Letter tiles jumbled up, with arrows putting them in order.
        const char *letters = "tca";
        const qreal angles[3] = {-14, 9, -6};
        const QColor tiles[3] = {QColor(0xe5, 0x39, 0x35), QColor(0x43, 0xa0, 0x47),
                                 QColor(0x1e, 0x88, 0xe5)};
        for (int i = 0; i < 3; ++i) {
            p.save();
            // The tiles' centres are at x 44, 92 and 140. The middle tile is raised (y 40 against
            // 54), which jumbles the row.
            p.translate(44 + i * 48, 48 + (i == 1 ? -8 : 6));
            p.rotate(angles[i]);
            QRectF t(-20, -20, 40, 40);
            p.setPen(QPen(tiles[i].darker(160), 2));
            p.setBrush(tiles[i]);
            p.drawRoundedRect(t, 6, 6);
            outlinedText(p, t, QString(QChar::fromLatin1(letters[i])), kidFont(30), Qt::white,
                         tiles[i].darker(170), 2);
            p.restore();
        }
        p.setPen(QPen(QColor(0x6a, 0x1b, 0x9a), 3, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        QPainterPath swap;
        // A curve from (40,80) to (140,80). The two short lines from its end form the arrowhead.
        swap.moveTo(40, 80);
        swap.cubicTo(60, 100, 120, 100, 140, 80);
        p.drawPath(swap);
        p.drawLine(QPointF(140, 80), QPointF(131, 80));
        p.drawLine(QPointF(140, 80), QPointF(138, 89));
        const QString word = QStringLiteral("cat");
        for (int i = 0; i < 3; ++i) {
            // The answer tiles are 22 px wide and 24 px apart, starting at x 58, below the curve.
            QRectF t(58 + i * 24, 98, 22, 22);
            p.setPen(QPen(QColor(0x14, 0x31, 0x5e), 1));
            p.setBrush(QColor(0xff, 0xf5, 0x9d));
            p.drawRoundedRect(t, 3, 3);
            p.setFont(kidFont(17));
            p.drawText(t, Qt::AlignCenter, word.mid(i, 1));
        }
    }
    // Title ribbon.
    pill(p, QRectF(6, H - 34, W - 12, 28), colour, 12);
    // The ribbon sits 34 px above the bottom (y 127), is 28 px high and is inset 6 px on each
    // side.
    outlinedText(p, QRectF(6, H - 34, W - 12, 28), title, kidFont(19), Qt::white,
                 colour.darker(190), 3);
    p.end();
    save(img, QStringLiteral("src/%1.png").arg(name));
}

// The missed-words button: a practice page where a crossed-out try is written again and ticked.
void missedPicture(const QString &name, const QString &title, const QColor &colour)
{
    const int W = 185, H = 161;
    QImage img = canvas(W, H);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, H);
    g.setColorAt(0, colour.lighter(170));
    g.setColorAt(1, colour.lighter(120));
    p.fillRect(img.rect(), g);
    // A lined page, slightly turned.
    p.save();
    // The page is drawn in a frame turned 4 degrees about (92,62), so page coordinates are centred
    // on zero.
    p.translate(92, 62);
    p.rotate(-4);
    const QRectF page(-62, -50, 124, 98);
    p.setPen(QPen(colour.darker(160), 1.5));
    p.setBrush(QColor(0xff, 0xfd, 0xf2));
    p.drawRoundedRect(page, 5, 5);
    p.setPen(QPen(QColor(0x90, 0xca, 0xf9), 1));
    // Rules at y -14, 16 and 46 in page coordinates.
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(page.left() + 8, -14 + i * 30), QPointF(page.right() - 8, -14 + i * 30));
    p.setPen(QPen(QColor(0xe5, 0x73, 0x73), 1));
    p.drawLine(QPointF(page.left() + 16, page.top() + 4),
               QPointF(page.left() + 16, page.bottom() - 4));
    const QFont hand = kidFont(22);
    p.setFont(hand);
    p.setPen(QColor(0x14, 0x31, 0x5e));
    // Each word is bottom-aligned in a 30 px box ending on a rule, so the miss sits on the first
    // rule and the new try on the second.
    p.drawText(QRectF(page.left() + 22, -44, 80, 30), Qt::AlignLeft | Qt::AlignBottom,
               QStringLiteral("frend"));
    p.drawText(QRectF(page.left() + 22, -14, 80, 30), Qt::AlignLeft | Qt::AlignBottom,
               QStringLiteral("friend"));
    // The miss crossed out in red, the new try ticked in green.
    p.setPen(QPen(QColor(0xe5, 0x39, 0x35), 3, Qt::SolidLine, Qt::RoundCap));
    // This stroke runs across the middle of the first word, a little above its rule.
    p.drawLine(QPointF(page.left() + 20, -26), QPointF(page.left() + 84, -30));
    // The restore ends the turned frame, so the tick is placed in the picture's own, unturned
    // coordinates.
    p.restore();
    iconCheck(p, QRectF(128, 56, 40, 40));
    // Title ribbon.
    pill(p, QRectF(6, H - 34, W - 12, 28), colour, 12);
    outlinedText(p, QRectF(6, H - 34, W - 12, 28), title, kidFont(19), Qt::white,
                 colour.darker(190), 3);
    p.end();
    save(img, QStringLiteral("src/%1.png").arg(name));
}

void toolbarPicture(const QString &name, IconFn icon)
{
    QImage img = canvas(80, 80); // drawn large, shown at 40 x 40 (sharp on high-density screens)
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // A 4 px margin keeps strokes and round caps inside the 80 px canvas.
    icon(p, QRectF(4, 4, 72, 72));
    p.end();
    save(img, QStringLiteral("toolbar/%1.png").arg(name));
}

// Wordlark the lark: a round, friendly bird.
void drawLark(QPainter &p, const QRectF &r)
{
    p.save();
    p.translate(r.topLeft());
    // The lark is drawn in a 100 x 100 frame scaled to r, so a rectangle that is not square
    // stretches the bird.
    p.scale(r.width() / 100.0, r.height() / 100.0);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor outline(0x4e, 0x34, 0x2e);
    // Tail
    QPainterPath tail;
    tail.moveTo(22, 58);
    tail.lineTo(2, 50);
    tail.lineTo(6, 66);
    tail.closeSubpath();
    // This pen also draws the legs and the body outline. Each part is painted back to front: tail,
    // legs, then body, whose bottom edge (86) covers the legs' tops (82).
    p.setPen(QPen(outline, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0x8d, 0x6e, 0x63));
    p.drawPath(tail);
    // Legs
    p.drawLine(QPointF(44, 82), QPointF(42, 95));
    p.drawLine(QPointF(56, 82), QPointF(58, 95));
    // Body
    QRadialGradient body(QPointF(45, 48), 45);
    body.setColorAt(0, QColor(0xff, 0xcc, 0x80));
    body.setColorAt(1, QColor(0xd8, 0x8c, 0x3a));
    p.setBrush(body);
    p.drawEllipse(QRectF(16, 26, 66, 60));
    // Belly
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0xf3, 0xe0));
    p.drawEllipse(QRectF(38, 52, 38, 30));
    // Crest
    p.setPen(QPen(outline, 2.5));
    p.setBrush(QColor(0xa1, 0x6a, 0x3a));
    QPainterPath crest;
    crest.moveTo(52, 30);
    crest.lineTo(50, 10);
    crest.lineTo(60, 26);
    crest.lineTo(66, 12);
    crest.lineTo(66, 30);
    crest.closeSubpath();
    p.drawPath(crest);
    // Wing
    QPainterPath wing;
    wing.moveTo(26, 52);
    wing.cubicTo(34, 40, 54, 44, 56, 58);
    wing.cubicTo(48, 70, 32, 68, 26, 52);
    p.setBrush(QColor(0xa1, 0x6a, 0x3a));
    p.drawPath(wing);
    // Eye
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(58, 34, 14, 14));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(QRectF(63, 38, 7, 8));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(66, 39, 2.5, 2.5));
    // Cheek
    p.setBrush(QColor(0xff, 0x80, 0x80, 140));
    p.drawEllipse(QRectF(62, 50, 10, 6));
    // Beak
    QPainterPath beak;
    beak.moveTo(78, 42);
    beak.lineTo(96, 48);
    beak.lineTo(78, 54);
    beak.closeSubpath();
    p.setPen(QPen(outline, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0xff, 0xb3, 0x00));
    p.drawPath(beak);
    p.restore();
}

void drawCloud(QPainter &p, QPointF c, qreal s)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 215));
    // Three ellipses scaled by s. Each one is painted separately with the translucent brush, so
    // where two overlap the cloud is more opaque.
    p.drawEllipse(QRectF(c.x() - 40 * s, c.y() - 10 * s, 80 * s, 30 * s));
    p.drawEllipse(QRectF(c.x() - 28 * s, c.y() - 26 * s, 36 * s, 34 * s));
    p.drawEllipse(QRectF(c.x() - 4 * s, c.y() - 32 * s, 40 * s, 40 * s));
}

void drawSkyAndHills(QPainter &p, int W, int H, qreal hillTop)
{
    // hillTop is a fraction of the height. The sky keeps one flat colour from 75% of the height
    // down.
    QLinearGradient sky(0, 0, 0, H);
    sky.setColorAt(0, QColor(0x81, 0xd4, 0xfa));
    sky.setColorAt(0.75, QColor(0xe1, 0xf5, 0xfe));
    sky.setColorAt(1, QColor(0xe1, 0xf5, 0xfe));
    p.fillRect(QRect(0, 0, W, H), sky);
    p.setRenderHint(QPainter::Antialiasing);
    // Sun
    QRadialGradient sun(QPointF(W * 0.9, H * 0.1), W * 0.08);
    sun.setColorAt(0, QColor(0xff, 0xf5, 0x9d));
    sun.setColorAt(0.7, QColor(0xff, 0xee, 0x58));
    sun.setColorAt(1, QColor(0xff, 0xee, 0x58, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(sun);
    p.drawEllipse(QPointF(W * 0.9, H * 0.1), W * 0.08, W * 0.08);
    QPainterPath back;
    // The back hill's left edge starts at hillTop, and the front hill starts 8% of the height
    // lower. For the background (H 960, hillTop 0.84) these are y 806 and y 883.
    back.moveTo(0, H * hillTop);
    back.cubicTo(W * 0.25, H * (hillTop - 0.08), W * 0.5, H * (hillTop + 0.06), W,
                 H * (hillTop - 0.04));
    back.lineTo(W, H);
    back.lineTo(0, H);
    back.closeSubpath();
    p.setBrush(QColor(0xa5, 0xd6, 0xa7));
    p.drawPath(back);
    QPainterPath front;
    front.moveTo(0, H * (hillTop + 0.08));
    front.cubicTo(W * 0.3, H * (hillTop + 0.14), W * 0.7, H * (hillTop + 0.02), W,
                  H * (hillTop + 0.1));
    front.lineTo(W, H);
    front.lineTo(0, H);
    front.closeSubpath();
    p.setBrush(QColor(0x81, 0xc7, 0x84));
    p.drawPath(front);
}

void background()
{
    const int W = 1280, H = 960;
    // RGB32 has no alpha. Every pixel is covered by the sky fill, so no fill is needed first.
    QImage img(W, H, QImage::Format_RGB32);
    QPainter p(&img);
    drawSkyAndHills(p, W, H, 0.84);
    drawCloud(p, QPointF(W * 0.12, H * 0.42), 2.2);
    drawCloud(p, QPointF(W * 0.82, H * 0.5), 1.8);
    drawCloud(p, QPointF(W * 0.55, H * 0.3), 1.2);
    // A few soft letters floating in the sky.
    const char *letters = "aBcDeFg";
    const QColor cols[] = {QColor(0xef, 0x9a, 0x9a), QColor(0xce, 0x93, 0xd8),
                           QColor(0x90, 0xca, 0xf9), QColor(0xff, 0xcc, 0x80),
                           QColor(0xa5, 0xd6, 0xa7)};
    const QPointF where[] = {{0.06, 0.72}, {0.93, 0.7},  {0.04, 0.24}, {0.95, 0.3},
                             {0.3, 0.9},   {0.72, 0.92}, {0.5, 0.86}};
    for (int i = 0; i < 7; ++i) {
        // There are seven letters and five colours, so letters 5 and 6 reuse colours 0 and 1. The
        // alpha of 150 lets the sky show through them.
        QColor c = cols[i % 5];
        c.setAlpha(150);
        // Each letter is centred in an 80 px box around its fractional position.
        outlinedText(p, QRectF(where[i].x() * W - 40, where[i].y() * H - 40, 80, 80),
                     QString(QChar::fromLatin1(letters[i])), kidFont(64), c,
                     QColor(255, 255, 255, 150), 3);
    }
    p.end();
    save(img, QStringLiteral("background.png"));
}

void wordmark(QPainter &p, const QRectF &r, int pixelSize)
{
    const QString word = QStringLiteral("Wordlark");
    // There is one colour per letter of "Wordlark": cols[i] stays in range only while the word has
    // at most eight letters.
    const QColor cols[] = {QColor(0xe5, 0x39, 0x35), QColor(0xfb, 0x8c, 0x00),
                           QColor(0xfd, 0xd8, 0x35), QColor(0x43, 0xa0, 0x47),
                           QColor(0x1e, 0x88, 0xe5), QColor(0x8e, 0x24, 0xaa),
                           QColor(0xd8, 0x1b, 0x60), QColor(0x00, 0x89, 0x7b)};
    const QFont f = kidFont(pixelSize);
    const QFontMetricsF fm(f);
    // The start is set from the whole word's width, so the row is centred. After that, x moves on
    // by each letter's own advance.
    qreal x = r.center().x() - fm.horizontalAdvance(word) / 2;
    for (int i = 0; i < word.size(); ++i) {
        const QString ch = word.mid(i, 1);
        const qreal adv = fm.horizontalAdvance(ch);
        // The letters bob alternately 3 px down and 3 px up.
        const qreal bob = (i % 2) ? -3 : 3;
        // Shadow pass: shifted by (2,3), with a fully transparent zero-width outline, so only the
        // faint dark fill shows. The coloured letter with its white outline is drawn over it.
        outlinedText(p, QRectF(x + 2, r.top() + bob + 3, adv, r.height()), ch, f,
                     QColor(0, 0, 0, 60), QColor(0, 0, 0, 0), 0, Qt::AlignLeft);
        outlinedText(p, QRectF(x, r.top() + bob, adv, r.height()), ch, f, cols[i], Qt::white, 5,
                     Qt::AlignLeft);
        x += adv;
    }
}

void banner()
{
    QImage img = canvas(300, 54);
    QPainter p(&img);
    // The 300 x 54 canvas is filled with 44 px letters.
    wordmark(p, QRectF(0, 0, 300, 54), 44);
    p.end();
    save(img, QStringLiteral("banner.png"));
}

void lark()
{
    QImage img = canvas(96, 96);
    QPainter p(&img);
    drawLark(p, QRectF(0, 0, 96, 96));
    p.end();
    save(img, QStringLiteral("lark.png"));
}

void icon()
{
    // Two sizes: 256 is saved as icon-256.png and 64 as icon.png. The outline pen is size/32,
    // which is 8 and 2.
    for (int size : {256, 64}) {
        QImage img = canvas(size, size);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        QRadialGradient g(QPointF(size * 0.4, size * 0.35), size * 0.7);
        g.setColorAt(0, QColor(0xb3, 0xe5, 0xfc));
        g.setColorAt(1, QColor(0x29, 0xb6, 0xf6));
        p.setPen(QPen(QColor(0x01, 0x57, 0x9b), size / 32.0));
        p.setBrush(g);
        p.drawRoundedRect(QRectF(size * 0.03, size * 0.03, size * 0.94, size * 0.94), size * 0.22,
                          size * 0.22);
        // The lark's box is moved slightly left and up of the rounded tile's centre.
        drawLark(p, QRectF(size * 0.08, size * 0.06, size * 0.86, size * 0.86));
        p.end();
        save(img, size == 64 ? QStringLiteral("icon.png") : QStringLiteral("icon-256.png"));
    }
}

void pointer()
{
    QImage img = canvas(32, 32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // A pencil leaning right, its tip at the bottom left (the pointer's hot spot).
    p.translate(16, 16);
    p.rotate(-45);
    // The same layout as iconPencil, with fixed numbers for a 32 px image.
    const qreal L = 40, T = 9;
    p.setPen(QPen(QColor(0x3e, 0x27, 0x23), 1.4));
    p.setBrush(QColor(0xff, 0xc1, 0x07));
    p.drawRect(QRectF(-L / 2 + 9, -T / 2, 21, T));
    p.setBrush(QColor(0xf4, 0x8f, 0xb1));
    p.drawRect(QRectF(-L / 2 + 30, -T / 2, 6, T));
    QPainterPath tip;
    tip.moveTo(-L / 2 + 9, -T / 2);
    // The point sits 19.5 px from the centre along the pencil. After the -45 degree turn it lands
    // at about (16 - 13.8, 16 + 13.8) = (2.2, 29.8), the lower left corner.
    tip.lineTo(-L / 2 + 0.5, 0);
    tip.lineTo(-L / 2 + 9, T / 2);
    tip.closeSubpath();
    p.setBrush(QColor(0xff, 0xe0, 0xb2));
    p.drawPath(tip);
    p.setBrush(Qt::black);
    QPainterPath lead;
    lead.moveTo(-L / 2 + 3.5, -1.8);
    lead.lineTo(-L / 2 + 0.5, 0);
    lead.lineTo(-L / 2 + 3.5, 1.8);
    lead.closeSubpath();
    p.drawPath(lead);
    p.end();
    save(img, QStringLiteral("pointer.png"));
}

void splash()
{
    const int W = 414, H = 281;
    QImage img(W, H, QImage::Format_RGB32);
    QPainter p(&img);
    // A hillTop of 0.9 leaves more sky than the main background (0.84) for the lark and blocks.
    drawSkyAndHills(p, W, H, 0.9);
    drawCloud(p, QPointF(W * 0.5, 70), 0.9);
    // The two pictures: Wordlark the lark and a stack of letter blocks.
    drawLark(p, QRectF(40, 22, 116, 116));
    const QColor blocks[] = {QColor(0xe5, 0x39, 0x35), QColor(0x1e, 0x88, 0xe5),
                             QColor(0x43, 0xa0, 0x47)};
    const char *abc = "ABC";
    // The two lower blocks are at y 92 and the top block at y 42, so 48 px blocks leave it 2 px
    // above them. Its x of 288 is midway between 262 and 314.
    const QPointF at[] = {{262, 92}, {314, 92}, {288, 42}};
    for (int i = 0; i < 3; ++i) {
        QRectF b(at[i].x(), at[i].y(), 48, 48);
        p.setPen(QPen(blocks[i].darker(160), 2));
        p.setBrush(blocks[i]);
        p.drawRoundedRect(b, 6, 6);
        outlinedText(p, b, QString(QChar::fromLatin1(abc[i])), kidFont(34), Qt::white,
                     blocks[i].darker(170), 3);
    }
    p.setPen(QPen(QColor(0x01, 0x57, 0x9b), 4));
    p.setBrush(Qt::NoBrush);
    // Inset by 2 with a 4 px pen, the border covers pixels 0 to 4 on each side.
    p.drawRect(QRectF(2, 2, W - 4, H - 4));
    p.end();
    save(img, QStringLiteral("splash.png"));
}

void aboutBackground()
{
    const int W = 480, H = 260;
    QImage img(W, H, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, H);
    g.setColorAt(0, QColor(0xb3, 0xe5, 0xfc));
    g.setColorAt(1, QColor(0xe1, 0xf5, 0xfe));
    // A plain gradient with two small clouds, with room left for text.
    p.fillRect(img.rect(), g);
    p.setRenderHint(QPainter::Antialiasing);
    drawCloud(p, QPointF(W * 0.85, 60), 0.8);
    drawCloud(p, QPointF(W * 0.15, 200), 0.7);
    p.end();
    save(img, QStringLiteral("about.png"));
}

void logo()
{
    QImage img = canvas(168, 121);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    iconBook(p, QRectF(24, 58, 120, 70));
    // The lark's box starts at y -2, so its top is cut off by the canvas. Its lower part overlaps
    // the book below, which starts at y 58.
    drawLark(p, QRectF(44, -2, 80, 80));
    p.end();
    save(img, QStringLiteral("logo.png"));
}

} // namespace

int main(int argc, char **argv)
{
    // The QApplication is created before anything else because fonts and font metrics need a
    // running GUI application.
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: drawartwork <assets/images folder>\n");
        // Exit code 2 marks a missing folder argument. No files are written then.
        return 2;
    }
    // The argument is decoded with the local 8-bit encoding, and its folder is made. save() still
    // creates any subfolder it needs.
    g_out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(g_out);

    // The first argument names both the file (src/continue.png) and the word lookup. The pictures
    // do not depend on each other, so their order does not matter.
    buttonPicture(QStringLiteral("continue"), words("continue"), QColor(0x2e, 0x9d, 0x32),
                  iconArrow);
    buttonPicture(QStringLiteral("new"), words("new"), QColor(0xef, 0x6c, 0x00), iconStar);
    buttonPicture(QStringLiteral("test"), words("test"), QColor(0x15, 0x65, 0xc0), iconPencil);
    buttonPicture(QStringLiteral("enter"), words("enter"), QColor(0x7b, 0x1f, 0xa2), iconPlus);
    buttonPicture(QStringLiteral("start"), words("start"), QColor(0xd3, 0x2f, 0x2f), iconFlag);
    buttonPicture(QStringLiteral("hear"), words("hear"), QColor(0x00, 0x89, 0x7b), iconSpeaker);
    buttonPicture(QStringLiteral("finish"), words("finish"), QColor(0x38, 0x8e, 0x3c), iconCheck);
    gamePicture(QStringLiteral("search"), QStringLiteral("Word Search"), QColor(0xe5, 0x39, 0x35),
                false);
    gamePicture(QStringLiteral("scramble"), QStringLiteral("Word Scramble"),
                QColor(0x1e, 0x88, 0xe5), true);
    missedPicture(QStringLiteral("missed"), QStringLiteral("Missed Words"),
                  QColor(0x43, 0xa0, 0x47));

    // Toolbar pictures go to toolbar/<name>.png, one icon function each.
    toolbarPicture(QStringLiteral("startover"), iconHouse);
    toolbarPicture(QStringLiteral("newweek"), iconCalendar);
    toolbarPicture(QStringLiteral("begintest"), iconTest);
    toolbarPicture(QStringLiteral("games"), iconGames);
    toolbarPicture(QStringLiteral("editwords"), iconEditWords);
    toolbarPicture(QStringLiteral("editsayings"), iconSaying);
    toolbarPicture(QStringLiteral("options"), iconFaces);
    toolbarPicture(QStringLiteral("exit"), iconDoor);
    toolbarPicture(QStringLiteral("help"), iconQuestion);
    toolbarPicture(QStringLiteral("visit"), iconGlobe);

    // Full-size pictures, each saved under its own name at the top of the output folder.
    background();
    banner();
    lark();
    icon();
    pointer();
    splash();
    aboutBackground();
    logo();
    return 0;
}
