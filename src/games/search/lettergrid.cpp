/*
 * The letter board widget. It stores each cell's letter and background in column-major arrays and
 * paints backgrounds, a selection band, grid lines, letters and a keyboard cursor in that order.
 * Mouse events and keys are turned into mouseDown, mouseMove and mouseUp signals carrying cell
 * coordinates. Space or Enter starts and ends a keyboard selection in the same way a button press
 * and release would. Changes that alter a cell's found state are passed on to assistive
 * technology.
 */
#include "games/search/lettergrid.h"

#include "games/gamewindow.h"
#include "games/search/lettergridaccessible.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace wl
{

LetterGrid::LetterGrid(QWidget *parent) : QWidget(parent)
{
    setMouseTracking(false);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    LetterGridAccessible::install();
    resetBackgrounds();
}

void LetterGrid::cellChanged(int column, int row)
{
    update();
    // Building the accessible interface is skipped when no assistive technology is listening.
    if (!QAccessible::isActive())
        return;
    if (auto *a = dynamic_cast<LetterGridAccessible *>(QAccessible::queryAccessibleInterface(this)))
        a->notifyCellChanged(row, column);
}

QColor LetterGrid::faceColour()
{
    return QColor(255, 250, 232);
}

QColor LetterGrid::highlightColour()
{
    return QColor(255, 214, 64);
}

QColor LetterGrid::foundColour()
{
    return QColor(255, 0, 0);
}

void LetterGrid::setText(int column, int row, const QString &text)
{
    if (column < 0 || column >= Columns || row < 0 || row >= Rows)
        return;
    m_text[column][row] = text;
    cellChanged(column, row);
}

QString LetterGrid::text(int column, int row) const
{
    if (column < 0 || column >= Columns || row < 0 || row >= Rows)
        return {};
    return m_text[column][row];
}

void LetterGrid::setCellBackground(int column, int row, const QColor &colour)
{
    if (column < 0 || column >= Columns || row < 0 || row >= Rows)
        return;
    const bool wasFound = isFound(column, row);
    m_background[column][row] = colour;
    // Assistive technology is told only when the found state flips; other colour changes just
    // repaint.
    if (isFound(column, row) != wasFound)
        cellChanged(column, row);
    else
        update();
}

QColor LetterGrid::cellBackground(int column, int row) const
{
    if (column < 0 || column >= Columns || row < 0 || row >= Rows)
        return {};
    return m_background[column][row];
}

void LetterGrid::resetBackgrounds()
{
    for (auto &column : m_background)
        column.fill(faceColour());
    update();
}

void LetterGrid::setHighlight(QPoint anchor, QPoint end)
{
    m_highlight = true;
    m_anchor = anchor;
    m_end = end;
    update();
}

void LetterGrid::clearHighlight()
{
    m_highlight = false;
    update();
}

QRect LetterGrid::cellRect(int column, int row) const
{
    // Integer division spreads the remainder over the cells. With width 267, column 0 spans 0 to
    // 26 and column 9 spans 240 to 267, 27 pixels wide.
    const int x0 = column * width() / Columns;
    const int x1 = (column + 1) * width() / Columns;
    const int y0 = row * height() / Rows;
    const int y1 = (row + 1) * height() / Rows;
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

QPoint LetterGrid::cellAt(const QPoint &pos) const
{
    // A width or height of zero would divide by zero, so it maps to the first cell.
    const int column = width() > 0 ? pos.x() * Columns / width() : 0;
    const int row = height() > 0 ? pos.y() * Rows / height() : 0;
    // A pointer left of or above the board divides towards zero; keep it on the first cell.
    return {std::clamp(pos.x() < 0 ? 0 : column, 0, Columns - 1),
            std::clamp(pos.y() < 0 ? 0 : row, 0, Rows - 1)};
}

void LetterGrid::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The letters take 70% of a cell's height, at least 10: a height of 269 gives 26 per row and
    // an 18 point font.
    const QFont letters = games::gameFont(std::max(10, height() / Rows * 7 / 10));
    p.setFont(letters);

    for (int c = 0; c < Columns; ++c) {
        for (int r = 0; r < Rows; ++r) {
            const QRect cell = cellRect(c, r);
            p.fillRect(cell, m_background[c][r]);
        }
    }

    // The selection: a soft band over the cells, drawn under the letters.
    if (m_highlight) {
        const QRect from = cellRect(m_anchor.x(), m_anchor.y());
        const QRect to = cellRect(m_end.x(), m_end.y());
        const QRectF band = QRectF(from.united(to)).adjusted(2.5, 2.5, -2.5, -2.5);
        // The band's ends are rounded with half the smaller cell side, so a one-cell band becomes
        // a circle-like shape.
        const qreal radius = std::min(from.width(), from.height()) / 2.0 - 2.5;
        p.setPen(QPen(QColor(235, 150, 0), 2.5));
        p.setBrush(QColor(255, 214, 64, 200));
        p.drawRoundedRect(band, radius, radius);
    }

    // Grid lines, light grey.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(192, 192, 192));
    for (int c = 1; c < Columns; ++c) {
        const int x = c * width() / Columns;
        p.drawLine(x, 0, x, height() - 1);
    }
    for (int r = 1; r < Rows; ++r) {
        const int y = r * height() / Rows;
        p.drawLine(0, y, width() - 1, y);
    }
    p.setPen(QPen(QColor(70, 110, 170), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));

    p.setRenderHint(QPainter::Antialiasing);
    for (int c = 0; c < Columns; ++c) {
        for (int r = 0; r < Rows; ++r) {
            // A found cell is recognised by its exact found colour and gets white letters.
            const bool found = m_background[c][r] == foundColour();
            p.setPen(found ? QColor(Qt::white) : QColor(40, 40, 90));
            p.drawText(cellRect(c, r), Qt::AlignCenter, m_text[c][r]);
        }
    }

    // The keyboard's cell, while the board has the focus: dark outside, bright inside, both
    // on the cell's edge so that the letter stays whole.
    if (hasFocus()) {
        const QRectF cell = QRectF(cellRect(m_cursor.x(), m_cursor.y()));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(20, 49, 94), 3));
        p.drawRoundedRect(cell.adjusted(-0.5, -0.5, 0.5, 0.5), 4, 4);
        p.setPen(QPen(QColor(255, 143, 0), 2));
        p.drawRoundedRect(cell.adjusted(2, 2, -2, -2), 3, 3);
    }
}

void LetterGrid::keyPressEvent(QKeyEvent *e)
{
    QPoint step;
    switch (e->key()) {
    case Qt::Key_Left:
        step = {-1, 0};
        break;
    case Qt::Key_Right:
        step = {1, 0};
        break;
    case Qt::Key_Up:
        step = {0, -1};
        break;
    case Qt::Key_Down:
        step = {0, 1};
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Auto-repeat is ignored, so holding the key cannot toggle the selection on and off.
        if (e->isAutoRepeat())
            return;
        if (m_keyPressed) {
            m_keyPressed = false;
            emit mouseUp(Qt::LeftButton, m_cursor);
        } else {
            m_keyPressed = true;
            m_keyAnchor = m_cursor;
            m_current = m_cursor;
            emit mouseDown(Qt::LeftButton, m_cursor);
        }
        return;
    case Qt::Key_Escape:
        if (!m_keyPressed)
            break;
        // Ended where it began: a single letter is no word, and the board lets it go.
        m_keyPressed = false;
        // The cursor returns to the anchor and the release happens there, so the selection covers
        // one cell.
        m_cursor = m_keyAnchor;
        emit mouseUp(Qt::LeftButton, m_cursor);
        update();
        return;
    default:
        break;
    }
    // Keys other than arrows fall through to QWidget.
    if (step.isNull()) {
        QWidget::keyPressEvent(e);
        return;
    }
    // The cursor is clamped to the board. During a keyboard selection, each step is reported as a
    // move with the left button held.
    m_cursor = {std::clamp(m_cursor.x() + step.x(), 0, Columns - 1),
                std::clamp(m_cursor.y() + step.y(), 0, Rows - 1)};
    if (m_keyPressed)
        emit mouseMove(Qt::LeftButton, m_cursor);
    update();
}

void LetterGrid::focusInEvent(QFocusEvent *e)
{
    QWidget::focusInEvent(e);
    // Repaints so the cursor ring appears or disappears with the focus.
    update();
}

void LetterGrid::focusOutEvent(QFocusEvent *e)
{
    QWidget::focusOutEvent(e);
    update();
}

void LetterGrid::mousePressEvent(QMouseEvent *e)
{
    const QPoint cell = cellAt(e->position().toPoint());
    m_current = cell;
    // A click moves the keyboard cursor too, so keys continue from the clicked cell.
    m_cursor = cell;
    emit mouseDown(e->button(), cell);
}

void LetterGrid::mouseMoveEvent(QMouseEvent *e)
{
    emit mouseMove(e->buttons(), cellAt(e->position().toPoint()));
}

void LetterGrid::mouseReleaseEvent(QMouseEvent *e)
{
    // A mouse release also ends a keyboard selection.
    m_keyPressed = false; // the mouse has ended any selection
    emit mouseUp(e->button(), cellAt(e->position().toPoint()));
}

} // namespace wl
