#pragma once

#include "sheets/sheetoutput.h"

#include <QRectF>
#include <QStringList>

namespace wl::sheets
{

// "Look, say, cover, write, check": a row per word, the word, three empty boxes to write it
// in, and a box to tick. As many pages as the words need.
void drawPracticeSheet(PageCanvas &canvas, const QStringList &words, const QString &childName);

// How many rows fit on one page, and where row `index` of a page shows its word, in points.
int practiceRowsPerPage(QSizeF page);
QRectF practiceWordCell(QSizeF page, int indexOnPage);

} // namespace wl::sheets
