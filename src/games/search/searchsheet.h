#pragma once

#include "games/search/puzzle.h"
#include "sheets/sheetoutput.h"

#include <QRectF>

namespace wl::search
{

// The word search on paper: the first page holds the board and the words to find, the second
// the answer key with each placed word marked on the board.
void drawSearchSheet(sheets::PageCanvas &canvas, const Puzzle &puzzle, const QString &childName);

// Where a cell stands on both pages, in points from the printable area's top left.
QRectF searchSheetCell(QSizeF page, int column, int row);

} // namespace wl::search
