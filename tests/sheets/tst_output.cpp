// Printed sheets, checked by reading the PDF back: the words must stand where they belong.
#include "games/search/searchsheet.h"
#include "pdftext.h"
#include "sheets/practicesheet.h"
#include "sheets/sheetoutput.h"
#include "ui/msgbox.h"

#include <QPrinter>
#include <QtTest>

using namespace wl;

namespace
{
// The printable area starts at the 15 mm margin.
constexpr qreal kMargin = 15 * 72 / 25.4;

// A board with three words placed by hand: cat along row 0, dog up column 9, sun backwards
// along row 5; every other cell a letter that spells none of them.
search::Puzzle handBoard()
{
    // Every cell starts as 'x', which occurs in none of the placed words.
    search::Puzzle p;
    for (int c = 0; c < search::Columns; ++c)
        for (int r = 0; r < search::Rows; ++r)
            p.letter[c][r] = QLatin1Char('x');
    // Writes the word one letter per cell along the cell sequence that cellOf gives for the
    // direction, marks those cells as used, and records the word in both placedWords and
    // placements.
    const auto place = [&p](const QString &word, int c, int r, search::Direction d) {
        for (int k = 0; k < int(word.size()); ++k) {
            const QPoint cell = search::cellOf(c, r, d, k);
            p.letter[cell.x()][cell.y()] = word.at(k);
            p.used[cell.x()][cell.y()] = true;
        }
        p.placedWords << word;
        p.placements.append({word, c, r, d});
    };
    place(QStringLiteral("cat"), 0, 0, search::Direction::LeftToRight);
    // Going up from (9,9), dog covers (9,9), (9,8) and (9,7); the key test below expects (9,8) to
    // be marked.
    place(QStringLiteral("dog"), 9, 9, search::Direction::BottomToTop);
    // Going left from (6,5), sun covers (6,5), (5,5) and (4,5).
    place(QStringLiteral("sun"), 6, 5, search::Direction::RightToLeft);
    return p;
}

// Comparing the box centre rather than the whole box tolerates glyph boxes that overlap a cell
// border.
bool inside(const QRectF &box, const QRectF &cell)
{
    return cell.contains(box.center());
}
} // namespace

// m_dir holds the PDFs written by every test and is removed along with the object.
class TestSheets : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void searchSheet_data()
    {
        QTest::addColumn<int>("paper");
        QTest::addColumn<QSizeF>("points");
        // Page sizes in points; each PDF page must match within 1 point.
        QTest::newRow("A4") << int(QPageSize::A4) << QSizeF(595.3, 841.9);
        QTest::newRow("Letter") << int(QPageSize::Letter) << QSizeF(612, 792);
    }

    void searchSheet()
    {
        QFETCH(int, paper);
        QFETCH(QSizeF, points);
        const search::Puzzle board = handBoard();
        const QString pdf = m_dir.filePath(QStringLiteral("search%1.pdf").arg(paper));
        // writePdf returns an empty string on success and an error text on failure.
        QCOMPARE(sheets::writePdf(pdf, QPageSize(QPageSize::PageSizeId(paper)),
                                  [&](sheets::PageCanvas &c) {
                                      search::drawSearchSheet(c, board, QStringLiteral("Ann"));
                                  }),
                 QString());
        const QList<PdfPage> pages = readPdf(pdf);
        // Page one is the puzzle, page two the answer key.
        QCOMPARE(pages.size(), 2);
        // Cell rectangles are computed within the printable area and then shifted by the margin;
        // for A4 the printable width is about 595.3 − 85.0 = 510.3 points.
        const QSizeF printable(points.width() - 2 * kMargin, points.height() - 2 * kMargin);
        for (const PdfPage &page : pages) {
            QVERIFY(qAbs(page.size.width() - points.width()) < 1);
            QVERIFY(qAbs(page.size.height() - points.height()) < 1);
        }
        const PdfPage &puzzle = pages.at(0);
        QVERIFY(puzzle.has(QStringLiteral("search")) && puzzle.has(QStringLiteral("Ann")));
        // Every letter of the board in its own cell, on both pages.
        for (const PdfPage &page : pages)
            for (int c = 0; c < search::Columns; ++c)
                for (int r = 0; r < search::Rows; ++r) {
                    const QRectF cell =
                        search::searchSheetCell(printable, c, r).translated(kMargin, kMargin);
                    bool found = false;
                    // Each letter is searched for as a one-letter word; any hit whose centre falls
                    // in the cell counts, since most cells hold the same 'x'.
                    for (const PdfWord &w : page.find(QString(board.at(c, r))))
                        found = found || inside(w.box, cell);
                    QVERIFY2(found, qPrintable(QStringLiteral("cell %1,%2").arg(c).arg(r)));
                }
        // The words to find, under the board.
        const qreal boardBottom =
            search::searchSheetCell(printable, 0, 9).translated(kMargin, kMargin).bottom();
        // Each placed word appears exactly once on the puzzle page and below the bottom of row 9,
        // the last row of the board.
        for (const QString &word : board.placedWords) {
            const QList<PdfWord> hits = puzzle.find(word);
            QCOMPARE(hits.size(), 1);
            QVERIFY(hits.first().box.top() > boardBottom);
        }
        QVERIFY(pages.at(1).has(QStringLiteral("Answer")) &&
                pages.at(1).has(QStringLiteral("key")));
        QVERIFY(!pages.at(1).has(QStringLiteral("cat"))); // no list on the key

        // On the key the placed words' cells are marked, the others are not; the puzzle page
        // marks nothing.
        const QImage key = renderPdfPage(pdf, 2);
        const QImage plain = renderPdfPage(pdf, 1);
        QVERIFY(!key.isNull() && !plain.isNull());
        // Samples the cell 6 units in from its left edge at mid-height, clear of the letter glyph.
        const auto shade = [&](const QImage &img, int c, int r) {
            const QRectF cell =
                search::searchSheetCell(printable, c, r).translated(kMargin, kMargin);
            // Beside the letter, inside the ring.
            return img.pixelColor(QPoint(int(cell.left() + 6), int(cell.center().y())));
        };
        // A mark counts as reddish: white fails the blue test and black fails the red test.
        const auto marked = [](const QColor &c) { return c.blue() < 200 && c.red() > 200; };
        // The two ends of cat, the second letter of dog and the middle of sun.
        for (const QPoint cell : {QPoint(0, 0), QPoint(2, 0), QPoint(9, 8), QPoint(5, 5)}) {
            QVERIFY2(marked(shade(key, cell.x(), cell.y())),
                     qPrintable(shade(key, cell.x(), cell.y()).name()));
            QVERIFY(!marked(shade(plain, cell.x(), cell.y())));
        }
        // A cell just past cat, another on row 0 and an unused corner: none may be marked.
        for (const QPoint cell : {QPoint(3, 0), QPoint(5, 0), QPoint(0, 9)})
            QVERIFY(!marked(shade(key, cell.x(), cell.y())));
    }

    void practiceSheet_data()
    {
        QTest::addColumn<int>("paper");
        QTest::newRow("A4") << int(QPageSize::A4);
        QTest::newRow("Letter") << int(QPageSize::Letter);
    }

    void practiceSheet()
    {
        QFETCH(int, paper);
        QStringList words;
        // 25 short words plus one long word make 26.
        for (int i = 1; i <= 25; ++i)
            words << QStringLiteral("word%1").arg(i);
        words << QStringLiteral("extraordinarily"); // a long word still fits its box
        const QString pdf = m_dir.filePath(QStringLiteral("practice%1.pdf").arg(paper));
        const QPageSize size{QPageSize::PageSizeId(paper)};
        QCOMPARE(sheets::writePdf(pdf, size,
                                  [&](sheets::PageCanvas &c) {
                                      sheets::drawPracticeSheet(c, words, QStringLiteral("Ann"));
                                  }),
                 QString());
        const QSizeF points = size.size(QPageSize::Point);
        const QSizeF printable(points.width() - 2 * kMargin, points.height() - 2 * kMargin);
        const int perPage = sheets::practiceRowsPerPage(printable);
        QVERIFY(perPage >= 8); // large print, yet a week's list on one or two pages
        const QList<PdfPage> pages = readPdf(pdf);
        // A ceiling division: with 10 rows per page, (26 + 9) / 10 gives 3 pages.
        QCOMPARE(int(pages.size()), int((words.size() + perPage - 1) / perPage));
        for (const PdfPage &page : pages) {
            QVERIFY(page.has(QStringLiteral("Look,")) && page.has(QStringLiteral("check")));
            QVERIFY(page.has(QStringLiteral("Write")));
        }
        for (int i = 0; i < int(words.size()); ++i) {
            // Word i lands on page i / perPage, in row i % perPage of that page.
            const PdfPage &page = pages.at(i / perPage);
            const QRectF cell =
                sheets::practiceWordCell(printable, i % perPage).translated(kMargin, kMargin);
            const QList<PdfWord> hits = page.find(words.at(i));
            QCOMPARE(hits.size(), 1);
            QVERIFY2(inside(hits.first().box, cell), qPrintable(words.at(i)));
            QVERIFY(hits.first().box.width() <= cell.width());
            // The large-print height is checked only for the short words; the long word need only
            // fit its cell's width.
            if (i < 25)
                QVERIFY(hits.first().box.height() > 20); // large print
        }
    }

    void aFailingPrinterIsReported()
    {
        QStringList told;
        // Message box texts are collected here instead of a dialog being shown, and each one is
        // answered with Ok.
        setMessageBoxAnswererForTesting(
            [&told](const QString &, const QString &text, QMessageBox::StandardButtons) {
                told << text;
                return QMessageBox::Ok;
            });
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        // The output folder does not exist, so printing cannot open its file.
        printer.setOutputFileName(m_dir.filePath(QStringLiteral("no/such/folder/sheet.pdf")));
        const auto draw = [](sheets::PageCanvas &c) {
            sheets::drawPracticeSheet(c, {QStringLiteral("cat")}, QString());
        };
        // printWith reports the failure through exactly one message and returns false.
        QVERIFY(!sheets::printWith(nullptr, printer, draw));
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().contains(QStringLiteral("could not")), qPrintable(told.first()));
        QVERIFY(!sheets::writePdf(m_dir.filePath(QStringLiteral("no/such/x.pdf")),
                                  QPageSize(QPageSize::A4), draw)
                     .isEmpty());
        // Clears the answerer so that later tests show real message boxes again.
        setMessageBoxAnswererForTesting({});
    }
};

QTEST_MAIN(TestSheets)
#include "tst_output.moc"
