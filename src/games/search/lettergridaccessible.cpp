/*
 * Presents a LetterGrid to assistive technology as a 10 x 10 table whose children are per-cell
 * interfaces. Qt reaches the board's interface through the factory that install() registers. Cells
 * are created on first request, whether by child index, by screen position or by row and column.
 * Each new cell is registered with Qt and remembered by its id, so later lookups return the same
 * interface. The board's interface releases every remembered cell when it is destroyed.
 */
#include "games/search/lettergridaccessible.h"

#include "games/search/lettercellaccessible.h"
#include "games/search/lettergrid.h"

namespace wl
{

namespace
{
// Returning null for any other object lets Qt go on to its other factories.
QAccessibleInterface *factory(const QString &, QObject *object)
{
    if (auto *grid = qobject_cast<LetterGrid *>(object))
        return new LetterGridAccessible(grid);
    return nullptr;
}
} // namespace

LetterGridAccessible::LetterGridAccessible(LetterGrid *grid)
    : QAccessibleWidget(grid, QAccessible::Table)
{
}

LetterGridAccessible::~LetterGridAccessible()
{
    for (const QAccessible::Id id : std::as_const(m_cells))
        QAccessible::deleteAccessibleInterface(id);
}

void LetterGridAccessible::install()
{
    // A function-local static is initialised only once, so repeated calls register the factory a
    // single time.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

LetterGrid *LetterGridAccessible::grid() const
{
    return static_cast<LetterGrid *>(widget());
}

QAccessibleInterface *LetterGridAccessible::cell(int row, int column) const
{
    if (row < 0 || row >= LetterGrid::Rows || column < 0 || column >= LetterGrid::Columns)
        return nullptr;
    // Row 2, column 3 gives key 23, the same number that child() takes as an index.
    const int key = row * LetterGrid::Columns + column;
    if (const auto it = m_cells.constFind(key); it != m_cells.cend())
        return QAccessible::accessibleInterface(*it);
    auto *c = new LetterCellAccessible(grid(), row, column);
    m_cells.insert(key, QAccessible::registerAccessibleInterface(c));
    return c;
}

void LetterGridAccessible::notifyCellChanged(int row, int column)
{
    if (QAccessibleInterface *c = cell(row, column)) {
        QAccessibleEvent e(c, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&e);
    }
}

int LetterGridAccessible::childCount() const
{
    return LetterGrid::Rows * LetterGrid::Columns;
}

QAccessibleInterface *LetterGridAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // Index 23 splits into row 2 and column 3, matching the key used by cell().
    return cell(index / LetterGrid::Columns, index % LetterGrid::Columns);
}

int LetterGridAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const auto *c =
        child ? const_cast<QAccessibleInterface *>(child)->tableCellInterface() : nullptr;
    // Only a table cell whose parent is this board gets an index; anything else gives -1.
    if (!c || child->parent() != this)
        return -1;
    return c->rowIndex() * LetterGrid::Columns + c->columnIndex();
}

QAccessibleInterface *LetterGridAccessible::childAt(int x, int y) const
{
    const QPoint local = grid()->mapFromGlobal(QPoint(x, y));
    // This test comes first because cellAt keeps points on the board, so a point outside the
    // widget would otherwise still name an edge cell.
    if (!grid()->rect().contains(local))
        return nullptr;
    const QPoint c = grid()->cellAt(local);
    // cellAt returns (column, row), so y is passed as the row.
    return cell(c.y(), c.x());
}

void *LetterGridAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessibleInterface *LetterGridAccessible::cellAt(int row, int column) const
{
    return cell(row, column);
}

QString LetterGridAccessible::columnDescription(int column) const
{
    // Numbering starts at 1 for listeners, so column 0 reads as "Column 1".
    return QStringLiteral("Column %1").arg(column + 1);
}

QString LetterGridAccessible::rowDescription(int row) const
{
    return QStringLiteral("Row %1").arg(row + 1);
}

int LetterGridAccessible::columnCount() const
{
    return LetterGrid::Columns;
}

int LetterGridAccessible::rowCount() const
{
    return LetterGrid::Rows;
}

} // namespace wl
