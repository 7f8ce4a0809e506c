/*
 * Draws and moves one scramble tile. A left press lifts it and records the grab point and starting
 * place; moves drag it in the parent's coordinates; release puts it back at the start and reports
 * where the pointer was, and the game decides the tile's new slot. setDropTarget only changes the
 * outline, and unmodified Left and Right arrows become stepAsked signals instead of reaching the
 * button.
 */
#include "games/scramble/letterbutton.h"

#include "games/gamewindow.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <array>

namespace wl
{

namespace
{
// Every tile keeps its own colour wherever it goes, so a child can follow it.
const std::array<QColor, 10> TileColours = {
    QColor(239, 71, 111), QColor(255, 159, 28), QColor(6, 174, 213), QColor(38, 176, 80),
    QColor(155, 89, 182), QColor(255, 99, 72),  QColor(0, 150, 136), QColor(63, 81, 181),
    QColor(233, 30, 140), QColor(121, 85, 72)};
} // namespace

LetterButton::LetterButton(int index, QWidget *parent) : QPushButton(parent), m_index(index)
{
    setFocusPolicy(Qt::TabFocus); // a click is the start of a drag, not a move of the focus
    setCursor(Qt::OpenHandCursor);
    setFont(games::gameFont(40));
}

void LetterButton::setDropTarget(bool on)
{
    if (m_target != on) {
        m_target = on;
        update();
    }
}

void LetterButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The colour follows the button's index, not its slot, so it stays with the tile as it moves.
    const QColor base = TileColours[std::size_t(m_index) % TileColours.size()];
    // At rest the tile is inset 3 at left and top and 5 at right and bottom, leaving room for a
    // shadow 2 pixels down and right. Lifted, it is inset 3 on every side and its shadow shifts 4.
    const QRectF tile = QRectF(rect()).adjusted(3, 3, m_lifted ? -3 : -5, m_lifted ? -3 : -5);

    // Shadow: deeper while the tile is lifted.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, m_lifted ? 90 : 60));
    p.drawRoundedRect(tile.translated(m_lifted ? 4 : 2, m_lifted ? 4 : 2), 12, 12);

    QLinearGradient fill(tile.topLeft(), tile.bottomLeft());
    fill.setColorAt(0.0, (m_lifted ? base.lighter(135) : base.lighter(118)));
    fill.setColorAt(1.0, base);
    p.setBrush(fill);
    // A drop target gets a yellow outline 5 wide in place of the white one 3 wide.
    p.setPen(QPen(m_target ? QColor(255, 230, 0) : QColor(255, 255, 255), m_target ? 5 : 3));
    p.drawRoundedRect(tile, 12, 12);

    // The focus: a dark ring round the tile, so a child moving with Tab sees which one.
    if (hasFocus()) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(20, 49, 94), 3));
        // Inset by half the pen width so the 3-pixel ring stays inside the widget, with corners
        // one pixel rounder to follow the tile's.
        p.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 13, 13);
    }

    p.setPen(Qt::white);
    p.setFont(font());
    p.drawText(tile.translated(0, -1), Qt::AlignCenter, text());
}

void LetterButton::mousePressEvent(QMouseEvent *e)
{
    // QPushButton's own press handling never runs, so the tile does not go into the pressed state
    // from the mouse.
    if (e->button() != Qt::LeftButton)
        return;
    m_lifted = true;
    m_grab = e->position().toPoint();
    m_start = pos();
    // Raised so the dragged tile is drawn above its neighbours.
    raise();
    setCursor(Qt::ClosedHandCursor);
    update();
    emit dragStarted(m_index);
}

void LetterButton::mouseMoveEvent(QMouseEvent *e)
{
    if (!m_lifted)
        return;
    const QPoint pointer = mapToParent(e->position().toPoint());
    // The grab point stays under the pointer. Example: grabbed at (20, 30) with the pointer at
    // (200, 60) in the parent, the tile moves to (180, 30).
    move(pointer - m_grab);
    emit dragMoved(m_index, pointer);
}

void LetterButton::mouseReleaseEvent(QMouseEvent *e)
{
    if (!m_lifted || e->button() != Qt::LeftButton)
        return;
    m_lifted = false;
    setCursor(Qt::OpenHandCursor);
    const QPoint pointer = mapToParent(e->position().toPoint());
    // Back to where it started; the game then places it in whatever slot the drop gave it.
    move(m_start);
    update();
    emit dragDropped(m_index, pointer);
}

void LetterButton::keyPressEvent(QKeyEvent *e)
{
    if (e->modifiers() == Qt::NoModifier &&
        (e->key() == Qt::Key_Left || e->key() == Qt::Key_Right)) {
        emit stepAsked(m_index, e->key() == Qt::Key_Left ? -1 : 1);
        return;
    }
    // Every other key, and any arrow with a modifier, goes to QPushButton's own handling.
    QPushButton::keyPressEvent(e);
}

} // namespace wl
