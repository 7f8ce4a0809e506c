#include "characters/balloonwindow.h"

#include "characters/desktopsupport.h"
#include "ui/appearance.h"
#include "ui/layoutrules.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTextLayout>
#include <cmath>

namespace wl
{

namespace
{
constexpr int kPad = 12, kTail = 14, kMaxTextWidth = 280, kRadius = 14;
// A long speech shows its last lines only, the balloon scrolling as the words come.
constexpr int kMaxLines = 5;

// Word-wrapped lines no wider than `width`; returns the size they take.
QSizeF layOut(QTextLayout &layout, qreal width)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    qreal y = 0, widest = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    return QSizeF(widest, y);
}
} // namespace

BalloonWindow::BalloonWindow(const QString &name)
{
    setObjectName(name);
    setAccessibleName(name);
    makeFloatingWindow(this);
    // The balloon is read, never clicked: clicks reach whatever it covers.
    setWindowFlag(Qt::WindowTransparentForInput);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFont(wantedFont());
}

BalloonWindow::~BalloonWindow() = default;

int BalloonWindow::px(int designPixels) const
{
    return layout::scaled(designPixels, m_scale);
}

QFont BalloonWindow::wantedFont() const
{
    return look::scaledFont(balloonFont(m_points), m_scale);
}

void BalloonWindow::setFontSize(int points)
{
    m_points = points;
    const QFont wanted = wantedFont();
    if (font() == wanted)
        return;
    setFont(wanted);
    relayout();
}

void BalloonWindow::setScale(double s)
{
    if (s == m_scale)
        return;
    m_scale = s;
    setFont(wantedFont());
    relayout();
}

QRect BalloonWindow::textRect() const
{
    const int pad = px(kPad), tail = px(kTail);
    return QRect(pad, pad + (m_tailDown ? 0 : tail), width() - 2 * pad, height() - 2 * pad - tail);
}

void BalloonWindow::setText(const QString &fullText, int shown)
{
    const int clamped = std::clamp(shown, 0, int(fullText.size()));
    if (fullText == m_full && clamped == m_shown && m_layout)
        return;
    const bool changed = fullText != m_full || !m_layout;
    m_full = fullText;
    m_shown = clamped;
    if (changed) {
        // A new speech takes up a change of letters (easy-read) made since the last one.
        const QFont wanted = wantedFont();
        if (font() != wanted)
            setFont(wanted);
        relayout();
    }
    update();
}

void BalloonWindow::relayout()
{
    // Laid out once per text: every frame only draws it.
    m_layout = std::make_unique<QTextLayout>(m_full, font());
    const QSizeF text = layOut(*m_layout, px(kMaxTextWidth));
    qreal height = text.height();
    if (m_layout->lineCount() > kMaxLines)
        height = m_layout->lineAt(kMaxLines).y();
    resize(std::max(int(std::ceil(text.width())), px(60)) + 2 * px(kPad),
           int(std::ceil(height)) + 2 * px(kPad) + px(kTail));
    reshape();
    update();
}

void BalloonWindow::placeBeside(const QRect &character)
{
    QRect avail(0, 0, 1280, 1024);
    if (QScreen *s = QGuiApplication::screenAt(character.center()))
        avail = s->availableGeometry();
    else if (QGuiApplication::primaryScreen())
        avail = QGuiApplication::primaryScreen()->availableGeometry();
    int x = character.center().x() - width() / 2;
    x = std::clamp(x, avail.left(), std::max(avail.left(), avail.right() - width()));
    int y = character.top() - height() + px(8);
    const bool down = y >= avail.top();
    if (!down)
        y = character.bottom() - px(8);
    const int tailX =
        std::clamp(character.center().x() - x, px(kRadius + 4), width() - px(kRadius + 20));
    if (down != m_tailDown || tailX != m_tailX) {
        m_tailDown = down;
        m_tailX = tailX;
        reshape();
    }
    move(x, y);
}

// The outline at scale `s`: the tail and corners grow with the balloon.
static QPainterPath balloonPath(const QSize &size, bool tailDown, int tailX, double s)
{
    const int tailLength = layout::scaled(kTail, s), radius = layout::scaled(kRadius, s);
    const double overlap = 2 * s, tip = 4 * s, base = 16 * s;
    const int top = tailDown ? 0 : tailLength;
    QRectF body(0.5, top + 0.5, size.width() - 1, size.height() - tailLength - 1);
    QPainterPath path;
    path.addRoundedRect(body, radius, radius);
    QPainterPath tail;
    if (tailDown) {
        tail.moveTo(tailX, body.bottom() - overlap);
        tail.lineTo(tailX + tip, size.height() - 1);
        tail.lineTo(tailX + base, body.bottom() - overlap);
    } else {
        tail.moveTo(tailX, body.top() + overlap);
        tail.lineTo(tailX + tip, 0.5);
        tail.lineTo(tailX + base, body.top() + overlap);
    }
    tail.closeSubpath();
    return path.united(tail);
}

void BalloonWindow::reshape()
{
    if (!desktopComposites())
        setMask(
            QRegion(balloonPath(size(), m_tailDown, m_tailX, m_scale).toFillPolygon().toPolygon()));
}

void BalloonWindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (desktopComposites()) {
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(rect(), Qt::transparent);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    p.setPen(QPen(QColor(40, 40, 60), 1.5 * m_scale));
    p.setBrush(QColor(255, 255, 240));
    p.drawPath(balloonPath(size(), m_tailDown, m_tailX, m_scale));
    // The whole text is laid out and only the spoken part drawn, so no word ever jumps.
    if (!m_layout || m_layout->lineCount() == 0)
        return;
    // The whole text keeps its place; the words not spoken yet are drawn invisibly, and a
    // long speech scrolls so that the line being spoken is the last one shown.
    QTextLayout::FormatRange unspoken;
    unspoken.start = m_shown;
    unspoken.length = int(m_full.size()) - m_shown;
    unspoken.format.setForeground(Qt::transparent);
    const int current =
        std::max(0, m_layout->lineForTextPosition(std::max(0, m_shown - 1)).lineNumber());
    const int first = std::max(0, current - kMaxLines + 1);
    const QRect area = textRect();
    p.setClipRect(area);
    p.setPen(QColor(20, 20, 30));
    m_layout->draw(&p, QPointF(area.left(), area.top() - m_layout->lineAt(first).y()), {unspoken});
}

} // namespace wl
