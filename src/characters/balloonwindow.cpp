#include "characters/balloonwindow.h"

#include "characters/desktopsupport.h"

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
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFont(balloonFont(14));
}

void BalloonWindow::setFontSize(int points)
{
    if (font().pointSize() == points)
        return;
    setFont(balloonFont(points));
    setText(m_full, m_shown);
}

QRect BalloonWindow::textRect() const
{
    return QRect(kPad, kPad + (m_tailDown ? 0 : kTail), width() - 2 * kPad,
                 height() - 2 * kPad - kTail);
}

void BalloonWindow::setText(const QString &fullText, int shown)
{
    const bool relayout = fullText != m_full;
    m_full = fullText;
    m_shown = std::clamp(shown, 0, int(fullText.size()));
    if (relayout) {
        QTextLayout layout(m_full, font());
        const QSizeF text = layOut(layout, kMaxTextWidth);
        resize(std::max(int(std::ceil(text.width())), 60) + 2 * kPad,
               int(std::ceil(text.height())) + 2 * kPad + kTail);
        reshape();
    }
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
    int y = character.top() - height() + 8;
    const bool down = y >= avail.top();
    if (!down)
        y = character.bottom() - 8;
    const int tailX = std::clamp(character.center().x() - x, kRadius + 4, width() - kRadius - 20);
    if (down != m_tailDown || tailX != m_tailX) {
        m_tailDown = down;
        m_tailX = tailX;
        reshape();
    }
    move(x, y);
}

static QPainterPath balloonPath(const QSize &size, bool tailDown, int tailX)
{
    const int top = tailDown ? 0 : kTail;
    QRectF body(0.5, top + 0.5, size.width() - 1, size.height() - kTail - 1);
    QPainterPath path;
    path.addRoundedRect(body, kRadius, kRadius);
    QPainterPath tail;
    if (tailDown) {
        tail.moveTo(tailX, body.bottom() - 2);
        tail.lineTo(tailX + 4, size.height() - 1);
        tail.lineTo(tailX + 16, body.bottom() - 2);
    } else {
        tail.moveTo(tailX, body.top() + 2);
        tail.lineTo(tailX + 4, 0.5);
        tail.lineTo(tailX + 16, body.top() + 2);
    }
    tail.closeSubpath();
    return path.united(tail);
}

void BalloonWindow::reshape()
{
    if (!desktopComposites())
        setMask(QRegion(balloonPath(size(), m_tailDown, m_tailX).toFillPolygon().toPolygon()));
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
    p.setPen(QPen(QColor(40, 40, 60), 1.5));
    p.setBrush(QColor(255, 255, 240));
    p.drawPath(balloonPath(size(), m_tailDown, m_tailX));
    // The whole text is laid out and only the spoken part drawn, so no word ever jumps.
    QTextLayout layout(m_full, font());
    QTextLayout::FormatRange unspoken;
    unspoken.start = m_shown;
    unspoken.length = int(m_full.size()) - m_shown;
    unspoken.format.setForeground(Qt::transparent);
    QTextLayout::FormatRange spoken;
    spoken.start = 0;
    spoken.length = m_shown;
    spoken.format.setForeground(QColor(20, 20, 30));
    layout.setFormats({spoken, unspoken});
    layOut(layout, textRect().width());
    p.setPen(QColor(20, 20, 30));
    layout.draw(&p, textRect().topLeft());
}

} // namespace wl
