/*
 * Accessibility interface for one letter cell of the board. Each answer is read live from the
 * LetterGrid through a QPointer, so a grid that has gone yields empty values rather than stale
 * ones. Position, name and found state all come from the grid's own methods.
 */
#include "games/search/lettercellaccessible.h"

#include "games/search/lettergrid.h"

#include <QWidget>

namespace wl
{

LetterCellAccessible::LetterCellAccessible(LetterGrid *grid, int row, int column)
    : m_grid(grid), m_row(row), m_column(column)
{
}

QWindow *LetterCellAccessible::window() const
{
    // The cell's window is the native window of the grid's top-level widget.
    return m_grid ? m_grid->window()->windowHandle() : nullptr;
}

QAccessibleInterface *LetterCellAccessible::parent() const
{
    return m_grid ? QAccessible::queryAccessibleInterface(m_grid.data()) : nullptr;
}

QString LetterCellAccessible::text(QAccessible::Text t) const
{
    if (!m_grid)
        return {};
    switch (t) {
    case QAccessible::Name:
        return m_grid->text(m_column, m_row);
    case QAccessible::Description:
        // Only found letters get a description; others have an empty one.
        return m_grid->isFound(m_column, m_row) ? foundText() : QString();
    default:
        return {};
    }
}

QRect LetterCellAccessible::rect() const
{
    if (!m_grid)
        return {};
    // cellRect is in grid coordinates; assistive technology expects screen coordinates, so the top
    // left is mapped to global.
    const QRect r = m_grid->cellRect(m_column, m_row);
    return QRect(m_grid->mapToGlobal(r.topLeft()), r.size());
}

QAccessible::State LetterCellAccessible::state() const
{
    QAccessible::State s;
    if (!m_grid || !m_grid->isVisible())
        s.invisible = true;
    if (m_grid && !m_grid->isEnabled())
        s.disabled = true;
    return s;
}

void *LetterCellAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Only the table cell interface is offered, by casting this object to that base.
    if (type == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface *>(this);
    return nullptr;
}

} // namespace wl
