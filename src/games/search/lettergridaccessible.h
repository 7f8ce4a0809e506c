#pragma once

#include <QAccessibleWidget>
#include <QHash>

namespace wl
{

class LetterGrid;

// The letter board as assistive technology sees it: a table of 10 x 10 cells, each named by its
// letter and saying whether it belongs to a word already found.
class LetterGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit LetterGridAccessible(LetterGrid *grid);
    ~LetterGridAccessible() override;

    // Makes the board's interface the one Qt hands out for a LetterGrid (once per program).
    static void install();

    LetterGrid *grid() const;
    // The cell's interface, kept (and owned by Qt's registry) for as long as the board lives.
    QAccessibleInterface *cell(int row, int column) const;
    // Tells assistive technology that a cell's found state changed.
    void notifyCellChanged(int row, int column);

    // QAccessibleInterface
    QAccessible::Role role() const override { return QAccessible::Table; }
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTableInterface
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override;
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface *> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override {}

private:
    mutable QHash<int, QAccessible::Id> m_cells; // row * columns + column -> registered cell
};

} // namespace wl
