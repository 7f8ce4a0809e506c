/*
 * Draws a word search on printed pages through a PageCanvas. The first page holds a titled board
 * and the words to tick; the answer key follows only if the canvas starts another page. Every
 * position comes from searchSheetCell, so grid lines, letters, rings and the word list line up on
 * both pages.
 */
#include "games/search/searchsheet.h"

#include <QPainter>
#include <QPainterPath>

namespace wl::search
{

namespace
{
constexpr qreal kTitleHeight = 56;
constexpr qreal kMaxCell = 42;

qreal cellSize(QSizeF page)
{
    // The board takes at most the page's width and 60 percent of its height, with cells no larger
    // than 42 points: a 400 by 700 page gives min(400, 420) / 10 = 40.
    return std::min(kMaxCell, std::min(page.width(), page.height() * 0.6) / Columns);
}

void drawTitle(QPainter &p, QSizeF page, const QString &text)
{
    p.setPen(QColor(0x14, 0x31, 0x5e));
    p.setFont(sheets::sheetFont(26, true));
    p.drawText(QRectF(0, 0, page.width(), kTitleHeight), Qt::AlignHCenter | Qt::AlignTop, text);
}

void drawBoard(QPainter &p, QSizeF page, const Puzzle &puzzle, bool key)
{
    const qreal cell = cellSize(page);
    // The union of the first and last cells is the board's outline, and the eleven lines each way
    // are drawn a cell apart from its edges.
    const QRectF board =
        searchSheetCell(page, 0, 0).united(searchSheetCell(page, Columns - 1, Rows - 1));
    p.setPen(QPen(QColor(0x90, 0xa4, 0xae), 0.8));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i <= Columns; ++i)
        p.drawLine(QPointF(board.left() + i * cell, board.top()),
                   QPointF(board.left() + i * cell, board.bottom()));
    for (int i = 0; i <= Rows; ++i)
        p.drawLine(QPointF(board.left(), board.top() + i * cell),
                   QPointF(board.right(), board.top() + i * cell));
    if (key) {
        // Each placed word is ringed from its first letter to its last.
        p.setPen(QPen(QColor(0xe6, 0x51, 0x00), 2));
        p.setBrush(QColor(0xff, 0xeb, 0x3b, 150));
        for (const Placement &pl : puzzle.placements) {
            const int last = int(pl.word.size()) - 1;
            const QPoint a = cellOf(pl.column, pl.row, pl.direction, 0);
            const QPoint b = cellOf(pl.column, pl.row, pl.direction, last);
            // Joining the cells of the first and last letters covers the word in any direction.
            // The 3 point inset keeps neighbouring rings apart, and a radius of half the inset
            // cell rounds the ends.
            const QRectF ring = searchSheetCell(page, a.x(), a.y())
                                    .united(searchSheetCell(page, b.x(), b.y()))
                                    .adjusted(3, 3, -3, -3);
            p.drawRoundedRect(ring, cell / 2 - 3, cell / 2 - 3);
        }
    }
    p.setPen(QColor(0x14, 0x31, 0x5e));
    const QFont plain = sheets::sheetFont(int(cell * 0.6));
    const QFont bold = sheets::sheetFont(int(cell * 0.6), true);
    for (int c = 0; c < Columns; ++c)
        for (int r = 0; r < Rows; ++r) {
            // On the key, cells holding a placed word's letter are bold so they stand out from the
            // filler.
            p.setFont(key && puzzle.used[c][r] ? bold : plain);
            p.drawText(searchSheetCell(page, c, r), Qt::AlignCenter, QString(puzzle.at(c, r)));
        }
}

} // namespace

QRectF searchSheetCell(QSizeF page, int column, int row)
{
    const qreal cell = cellSize(page);
    const qreal left = (page.width() - Columns * cell) / 2;
    return QRectF(left + column * cell, kTitleHeight + row * cell, cell, cell);
}

void drawSearchSheet(sheets::PageCanvas &canvas, const Puzzle &puzzle, const QString &childName)
{
    QPainter &p = canvas.painter;
    const QSizeF page = canvas.page;
    drawTitle(p, page,
              childName.isEmpty() ? QStringLiteral("Word search")
                                  : QStringLiteral("Word search for ") + childName);
    drawBoard(p, page, puzzle, false);

    // The words to find, in two columns under the board, each with a box to tick.
    const qreal top = searchSheetCell(page, 0, Rows - 1).bottom() + 28;
    const qreal columnWidth = page.width() / 2;
    const qreal rowHeight = 30;
    p.setFont(sheets::sheetFont(20));
    for (int i = 0; i < int(puzzle.placements.size()); ++i) {
        // Even entries go on the left and odd ones on the right, and each pair shares a row: entry
        // 5 sits in the right column of the third row.
        const qreal x = (i % 2) * columnWidth + 24;
        const qreal y = top + (i / 2) * rowHeight;
        p.setPen(QPen(QColor(0x14, 0x31, 0x5e), 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(x, y + 6, 16, 16), 3, 3);
        p.drawText(QRectF(x + 26, y, columnWidth - 60, rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   puzzle.placements.at(i).word);
    }

    // If no second page is started, the answer key is not drawn.
    if (!canvas.newPage())
        return;
    drawTitle(p, page, QStringLiteral("Answer key"));
    drawBoard(p, page, puzzle, true);
}

} // namespace wl::search
