/*
 * Lays out and paints the practice sheet, with a header on each page followed by one row per word.
 * rowCells is the one source of geometry: drawHeader, practiceWordCell and drawPracticeSheet all
 * take their rectangles from it, so a changed width or gap moves headings, boxes and word cells
 * together. All coordinates are points from the top left of the printable area that PageCanvas
 * describes. drawPracticeSheet splits the words into pages of practiceRowsPerPage rows and asks
 * the canvas for each further page, stopping when it refuses.
 */
#include "sheets/practicesheet.h"

#include <QPainter>

namespace wl::sheets
{

namespace
{
// The heading row sits at the bottom of the header, starting at kHeaderHeight - kHeadingRow; the
// first word row starts at kHeaderHeight.
constexpr qreal kHeaderHeight = 92;
constexpr qreal kHeadingRow = 26;
// Cells are kRowHeight - kGap tall, so kGap also separates consecutive rows.
constexpr qreal kRowHeight = 58;
constexpr qreal kTickWidth = 48;
constexpr qreal kGap = 8;

const QColor kInk(0x14, 0x31, 0x5e);

// The columns of a row: the word, three boxes, the tick.
QList<QRectF> rowCells(QSizeF page, qreal top)
{
    // Example on a 500-point-wide page: word 140, and each box (500 - 140 - 48 - 32) / 3 = 93.3;
    // the four gaps follow the word and each box, so the last box ends at 452 = 500 - kTickWidth.
    const qreal wordWidth = page.width() * 0.28;
    const qreal boxWidth = (page.width() - wordWidth - kTickWidth - 4 * kGap) / 3;
    QList<QRectF> cells;
    qreal x = 0;
    cells << QRectF(x, top, wordWidth, kRowHeight - kGap);
    x += wordWidth + kGap;
    for (int i = 0; i < 3; ++i) {
        cells << QRectF(x, top, boxWidth, kRowHeight - kGap);
        x += boxWidth + kGap;
    }
    // The tick is a 38-point square against the right edge; its top offset (50 - 38) / 2 = 6
    // centres it in the 50-point-tall row.
    cells << QRectF(page.width() - kTickWidth, top + (kRowHeight - kGap - kTickWidth + 10) / 2,
                    kTickWidth - 10, kTickWidth - 10);
    return cells;
}

void drawHeader(QPainter &p, QSizeF page, const QString &childName, int pageNumber, int pages)
{
    p.setPen(kInk);
    p.setFont(sheetFont(28, true));
    p.drawText(QRectF(0, 0, page.width(), 40), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("Look, say, cover, write, check"));
    p.setFont(sheetFont(14));
    // The line under the title holds the name, the page count, both with a spacer, or nothing for
    // a one-page sheet with no name.
    QString under = childName.isEmpty() ? QString() : QStringLiteral("Name: ") + childName;
    if (pages > 1)
        under += (under.isEmpty() ? QString() : QStringLiteral("      ")) +
                 QStringLiteral("Page %1 of %2").arg(pageNumber).arg(pages);
    p.drawText(QRectF(0, 42, page.width(), 20), Qt::AlignHCenter | Qt::AlignTop, under);

    // Headings use the same cells as the rows so that they line up with the columns; the five
    // headings match the five cells in order.
    const QList<QRectF> cells = rowCells(page, kHeaderHeight - kHeadingRow);
    const QStringList headings{QStringLiteral("Look and say"), QStringLiteral("Write"),
                               QStringLiteral("Write"), QStringLiteral("Write"),
                               QStringLiteral("Check")};
    p.setFont(sheetFont(13, true));
    for (int i = 0; i < int(cells.size()); ++i) {
        QRectF r = cells.at(i);
        r.setTop(kHeaderHeight - kHeadingRow);
        r.setHeight(kHeadingRow - 4);
        // The Check heading is wider than the 38-point tick cell, so its rectangle is widened by
        // 12 points on each side.
        if (i == 4)
            r.adjust(-12, 0, 12, 0);
        p.drawText(r, Qt::AlignCenter, headings.at(i));
    }
}

} // namespace

int practiceRowsPerPage(QSizeF page)
{
    // Example: a 700-point-tall area gives (700 - 92) / 58 = 10.5, so 10 rows; at least one row,
    // so a tiny page still holds a word.
    return std::max(1, int((page.height() - kHeaderHeight) / kRowHeight));
}

QRectF practiceWordCell(QSizeF page, int indexOnPage)
{
    // Uses the same row top as drawPracticeSheet, so the rectangle matches the painted word cell
    // (the text itself is inset by 8 points).
    return rowCells(page, kHeaderHeight + indexOnPage * kRowHeight).first();
}

void drawPracticeSheet(PageCanvas &canvas, const QStringList &words, const QString &childName)
{
    QPainter &p = canvas.painter;
    const QSizeF page = canvas.page;
    const int perPage = practiceRowsPerPage(page);
    // Rounds up: 23 words at 10 per page make 3 pages; no words still gives one page with only its
    // header.
    const int pages = std::max(1, int((words.size() + perPage - 1) / perPage));
    for (int pageIndex = 0; pageIndex < pages; ++pageIndex) {
        // The first page is open once the painter has begun, so newPage is called only between
        // pages; false ends the sheet early.
        if (pageIndex > 0 && !canvas.newPage())
            return;
        drawHeader(p, page, childName, pageIndex + 1, pages);
        for (int i = 0; i < perPage; ++i) {
            // Position of this row's word in the whole list; the last page stops at the end of the
            // list.
            const qsizetype at = qsizetype(pageIndex) * perPage + i;
            if (at >= words.size())
                break;
            const QList<QRectF> cells = rowCells(page, kHeaderHeight + i * kRowHeight);
            p.setPen(QPen(QColor(0x90, 0xca, 0xf9), 1.2));
            p.setBrush(QColor(0xe3, 0xf2, 0xfd));
            p.drawRoundedRect(cells.at(0), 8, 8);
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(kInk, 1.2));
            for (int b = 1; b <= 3; ++b) {
                p.drawRoundedRect(cells.at(b), 8, 8);
                // A dotted writing line across the middle of each box.
                p.save();
                p.setPen(QPen(QColor(0xb0, 0xbe, 0xc5), 0.8, Qt::DotLine));
                const QRectF r = cells.at(b);
                p.drawLine(QPointF(r.left() + 6, r.center().y() + 8),
                           QPointF(r.right() - 6, r.center().y() + 8));
                p.restore();
            }
            p.drawRoundedRect(cells.at(4), 6, 6);
            // The word as big as its box allows, never cut off.
            QFont f = sheetFont(30);
            const QRectF wordBox = cells.at(0).adjusted(8, 0, -8, 0);
            // Shrinks one pixel at a time until the word fits or the size reaches 10; a word still
            // too wide is elided when drawn below.
            while (f.pixelSize() > 10 &&
                   QFontMetricsF(f).horizontalAdvance(words.at(at)) > wordBox.width())
                f.setPixelSize(f.pixelSize() - 1);
            p.setFont(f);
            p.setPen(kInk);
            p.drawText(wordBox, Qt::AlignCenter | Qt::TextSingleLine,
                       QFontMetricsF(f).elidedText(words.at(at), Qt::ElideRight, wordBox.width()));
        }
    }
}

} // namespace wl::sheets
