/*
 * Declares the accessible view of one board cell, acting both as a plain accessible element and as
 * a table cell of the grid's table. It holds only a guarded grid pointer and its row and column,
 * and has no children.
 */
#pragma once

#include <QAccessibleInterface>
#include <QPointer>

namespace wl
{

class LetterGrid;

// One cell of the letter board for assistive technology: its name is the letter, its
// description says whether the letter belongs to a word already found.
class LetterCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface
{
public:
    // Row comes before column here, while LetterGrid's methods take column first.
    LetterCellAccessible(LetterGrid *grid, int row, int column);

    // The description text() returns for a cell whose letter is found.
    static QString foundText() { return QStringLiteral("found"); }

    // QAccessibleInterface
    bool isValid() const override { return !m_grid.isNull(); }
    // The cell has no QObject of its own; it is identified through its grid.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    // The text is read-only: the letters change only through the grid.
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTableCellInterface
    bool isSelected() const override { return false; }
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    // The grid itself acts as the table.
    QAccessibleInterface *table() const override { return parent(); }

private:
    // Guarded, so a deleted grid makes the cell invalid instead of dangling.
    QPointer<LetterGrid> m_grid;
    int m_row;
    int m_column;
};

} // namespace wl
