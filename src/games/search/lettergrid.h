#pragma once

#include <QColor>
#include <QPoint>
#include <QWidget>
#include <array>

namespace wl
{

// The word search board: a 10 x 10 grid of letter cells, each with its own background, and a
// highlighted rectangle from an anchor cell to the cell under the pointer. Mouse presses, moves
// and releases are reported with the cell under the pointer, kept on the board when the pointer
// leaves it. From the keyboard, the arrows move a cursor cell, and Space or Enter starts a
// selection there and ends it where the cursor has gone (Escape lets it go), reported as the
// same presses, moves and releases.
class LetterGrid : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Columns = 10;
    static constexpr int Rows = 10;

    explicit LetterGrid(QWidget *parent = nullptr);

    static QColor faceColour();      // a cell's usual background
    static QColor highlightColour(); // the anchor of a drag
    static QColor foundColour();     // red: a cell of a found word, for the rest of the game

    void setText(int column, int row, const QString &text);
    QString text(int column, int row) const;
    void setCellBackground(int column, int row, const QColor &colour);
    QColor cellBackground(int column, int row) const;
    bool isFound(int column, int row) const { return cellBackground(column, row) == foundColour(); }
    void resetBackgrounds();

    // The highlighted rectangle between two cells; off when not shown.
    void setHighlight(QPoint anchor, QPoint end);
    void clearHighlight();
    bool highlightShown() const { return m_highlight; }

    QPoint currentCell() const { return m_current; }
    void setCurrentCell(QPoint cell) { m_current = cell; }

    // The cell under a point of the widget, kept on the board.
    QPoint cellAt(const QPoint &pos) const;
    QRect cellRect(int column, int row) const;

signals:
    void mouseDown(Qt::MouseButton button, QPoint cell);
    void mouseMove(Qt::MouseButtons buttons, QPoint cell);
    void mouseUp(Qt::MouseButton button, QPoint cell);

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    void cellChanged(int column, int row); // repaints and tells assistive technology
    std::array<std::array<QString, Rows>, Columns> m_text;
    std::array<std::array<QColor, Rows>, Columns> m_background;
    bool m_highlight = false;
    QPoint m_anchor;
    QPoint m_end;
    QPoint m_current;
    QPoint m_cursor;           // the keyboard's cell
    bool m_keyPressed = false; // a selection begun from the keyboard
    QPoint m_keyAnchor;
};

} // namespace wl
