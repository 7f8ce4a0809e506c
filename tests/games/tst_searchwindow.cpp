/*
 * Drives the word-search window frmSearch through a GameFixture: mouse drags and key presses on
 * the LetterGrid, finishing a board and playing again with or without the Genie, saving the window
 * position, what a screen reader sees, and scaling. Each test opens the window through open(). It
 * sets the intros flag, gives the window a GameRandom seeded 1234 so the board repeats, hides the
 * main window and calls activateStep. init writes four words and cleanup drops the fixture, so
 * every test starts fresh. Tests that need a known board overwrite it with loadBoard. A found word
 * shows as a " " entry in PlacedWords and a hidden label.
 */
#include "focuswalk.h"
#include "gamefixture.h"

#include "games/gamerandom.h"
#include "games/search/frmsearch.h"
#include "games/search/lettergrid.h"
#include "settings/settings.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace wl;

namespace
{

// Aims at the pixel centre of a cell, so a drag lands inside the cell at any board size.
QPoint middleOf(const LetterGrid *g, QPoint cell)
{
    return g->cellRect(cell.x(), cell.y()).center();
}

// sendEvent delivers the event at once, so the window's state can be checked as soon as the call
// returns. The global position comes from mapping the local one.
void send(QWidget *w, QEvent::Type type, QPoint pos, Qt::MouseButton button,
          Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, buttons,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Presses on one point of the board, moves to another and lets go there.
void dragOnBoard(LetterGrid *g, QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton)
{
    // The midpoint move gives the grid a move event with the button still held before the pointer
    // reaches the end. The release reports no buttons held.
    send(g, QEvent::MouseButtonPress, from, button, button);
    send(g, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, button);
    send(g, QEvent::MouseMove, to, Qt::NoButton, button);
    send(g, QEvent::MouseButtonRelease, to, button, Qt::NoButton);
}

void dragCells(LetterGrid *g, QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton)
{
    dragOnBoard(g, middleOf(g, from), middleOf(g, to), button);
}

// Counts the cells shown red over the 10 by 10 board.
int redCells(const LetterGrid *g)
{
    int n = 0;
    for (int c = 0; c < 10; ++c)
        for (int r = 0; r < 10; ++r)
            n += g->isFound(c, r);
    return n;
}

// Puts a known board and list in place of the drawn one.
void loadBoard(frmSearch *w, const QStringList &rows, const QStringList &listed)
{
    // Missing rows are filled with 'q'. Each letter goes to both the puzzle and the grid text, so
    // what is drawn matches what the window checks.
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c) {
            const QChar ch = r < rows.size() ? rows.at(r).at(c) : QLatin1Char('q');
            w->puzzle.letter[c][r] = ch;
            w->FlexGrid->setText(c, r, QString(ch));
        }
    w->PlacedWords = listed;
    // Only twelve labels are touched. A label past the end of the list is hidden so it cannot show
    // a word from the drawn board.
    for (int k = 0; k < 12; ++k) {
        w->findWord1[k]->setVisible(k < listed.size());
        if (k < listed.size())
            w->findWord1[k]->setText(listed.at(k));
    }
}

} // namespace

class SearchWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup() { fx.reset(); }
    void drags_data();
    void drags();
    void keysFindAWord_data();
    void keysFindAWord();
    void findingEveryWordAndPlayingAgain_data();
    void findingEveryWordAndPlayingAgain();
    void noWordsClosesTheGame();
    void introductionRevealsTheBoard_data();
    void introductionRevealsTheBoard();
    void placementIsKept();
    void exitWhilePlayAgainIsAsked();
    void boardAndWordsForAssistiveTechnology();
    void captionFitsTheWindow();
    void boardGrowsWithTheWindow_data();
    void boardGrowsWithTheWindow();

private:
    frmSearch *open(int intros);
    std::unique_ptr<GameFixture> fx;
};

void SearchWindowTest::init()
{
    // The test Genie is off unless a test turns it on itself.
    fx = std::make_unique<GameFixture>();
    GameFixture::useTestGenie(false);
    fx->writeWords({"cat", "dog", "sun", "moon"});
}

frmSearch *SearchWindowTest::open(int intros)
{
    ProgramState::instance().introsFlag = qint16(intros);
    auto *w = new frmSearch(&fx->mainWindow);
    // The seeded source goes in before activateStep, so the board built there comes from it.
    w->setRandomSourceForTesting(std::make_unique<GameRandom>(1234));
    fx->mainWindow.hide();
    w->show();
    w->activateStep();
    return w;
}

void SearchWindowTest::drags_data()
{
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QList<QLine>>("drags"); // cells: from (p1) to (p2)
    QTest::addColumn<int>("button");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("red");
    QTest::addColumn<QString>("clipboard");

    const QStringList four{"cat", "dog", "sun", "a"};
    const int left = Qt::LeftButton;
    // Each row lists the words, the drags in cells, the button, the list afterwards, the count of
    // red cells and the text left on the clipboard.
    QTest::newRow("left to right") << four << QList<QLine>{{0, 0, 2, 0}} << left
                                   << QStringList{" ", "dog", "sun", "a"} << 3 << "c\ta\tt";
    QTest::newRow("backwards over a forward word")
        << four << QList<QLine>{{2, 0, 0, 0}} << left << four << 0 << "c\ta\tt";
    QTest::newRow("right to left word") << four << QList<QLine>{{2, 1, 0, 1}} << left
                                        << QStringList{"cat", " ", "sun", "a"} << 3 << "g\to\td";
    QTest::newRow("downwards") << four << QList<QLine>{{9, 0, 9, 2}} << left
                               << QStringList{"cat", "dog", " ", "a"} << 3 << "s\ru\rn";
    QTest::newRow("upwards over a downward word")
        << four << QList<QLine>{{9, 2, 9, 0}} << left << four << 0 << "s\ru\rn";
    // The one-letter word is found but turns no cell red.
    QTest::newRow("one letter") << four << QList<QLine>{{1, 0, 1, 0}} << left
                                << QStringList{"cat", "dog", "sun", " "} << 0 << "a";
    // The right button finds nothing and copies nothing, so the clipboard stays empty.
    QTest::newRow("right button") << four << QList<QLine>{{0, 0, 2, 0}} << int(Qt::RightButton)
                                  << four << 0 << "";
    // Found from the 2 by 2 block, with no red cells, as in the rules test.
    QTest::newRow("diagonal that matches") << QStringList{"cago"} << QList<QLine>{{0, 0, 1, 1}}
                                           << left << QStringList{" "} << 0 << "c\ta\rg\to";
    // The second drag over "cat" finds nothing new, and the red count stays at 3.
    QTest::newRow("a word found a second time")
        << QStringList{"cat", "dog"} << QList<QLine>{{0, 0, 2, 0}, {0, 0, 2, 0}} << left
        << QStringList{" ", "dog"} << 3 << "c\ta\tt";
    // The second drag clears the second copy. Both copies use the same three cells, so red stays
    // at 3.
    QTest::newRow("listed twice") << QStringList{"cat", "cat", "dog"}
                                  << QList<QLine>{{0, 0, 2, 0}, {0, 0, 2, 0}} << left
                                  << QStringList{" ", " ", "dog"} << 3 << "c\ta\tt";
    // A drag down one column, then a 4 by 4 block, find nothing and leave the red cells alone. The
    // clipboard holds the last drag's block.
    QTest::newRow("a red cell stays red")
        << four << QList<QLine>{{0, 0, 2, 0}, {0, 0, 0, 1}, {0, 0, 3, 3}} << left
        << QStringList{" ", "dog", "sun", "a"} << 3
        << "c\ta\tt\tq\rg\to\td\tq\rq\tq\tq\tq\rC\ta\tt\tq";
    // A pointer that leaves the board (x -1: left of it) ends the drag on the nearest cell.
    QTest::newRow("dragged off the board") << four << QList<QLine>{{2, 1, -1, 1}} << left
                                           << QStringList{"cat", " ", "sun", "a"} << 3 << "g\to\td";
    // Even with the letters matching exactly, a capitalised listed word is not found.
    QTest::newRow("capitalised word") << QStringList{"Cat"} << QList<QLine>{{0, 3, 2, 3}} << left
                                      << QStringList{"Cat"} << 0 << "C\ta\tt";
}

void SearchWindowTest::drags()
{
    QFETCH(QStringList, listed);
    QFETCH(QList<QLine>, drags);
    QFETCH(int, button);
    QFETCH(QStringList, after);
    QFETCH(int, red);
    QFETCH(QString, clipboard);

    QPointer<frmSearch> w = open(0);
    QTRY_VERIFY(w->FlexGrid->isVisible());
    loadBoard(w, {"catqqqqqqs", "godqqqqqqu", "qqqqqqqqqn", "Catqqqqqqq"}, listed);
    // The clipboard is cleared so a drag that copies nothing leaves it empty.
    QGuiApplication::clipboard()->clear();
    for (const QLine &d : drags) {
        const QPoint from = middleOf(w->FlexGrid, d.p1());
        // A negative end column puts the pointer at x -40 on the start's row, left of the grid.
        const QPoint to = d.x2() < 0 ? QPoint(-40, from.y()) : middleOf(w->FlexGrid, d.p2());
        dragOnBoard(w->FlexGrid, from, to, Qt::MouseButton(button));
    }

    QCOMPARE(w->PlacedWords, after);
    QCOMPARE(redCells(w->FlexGrid), red);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    // A label is hidden exactly where its entry has become " ".
    for (int k = 0; k < after.size(); ++k)
        QCOMPARE(w->findWord1[k]->isVisible(), after.at(k) != QLatin1String(" "));
    // After the release nothing is left highlighted and no drag is in progress.
    QVERIFY(!w->FlexGrid->highlightShown());
    QVERIFY(!w->Dragging);
    if (red > 0) // a straight find leaves its cells red and the anchor red
        QVERIFY(w->FlexGrid->isFound(drags.first().x1(), drags.first().y1()));
    w->close();
}

void SearchWindowTest::keysFindAWord_data()
{
    QTest::addColumn<QString>("keys"); // > < ^ v arrows, space, ! Enter, x Escape
    QTest::addColumn<QStringList>("after");
    const QStringList four{"cat", "dog", "sun", "a"};
    // The cursor starts at (0,0). A space sets the anchor, two rights reach (2,0) and a space ends
    // the selection on "cat".
    QTest::newRow("across") << " >> " << QStringList{" ", "dog", "sun", "a"};
    // Nine rights reach column 9, and two downs then Enter select "sun".
    QTest::newRow("down, ended with Enter")
        << ">>>>>>>>> vv!" << QStringList{"cat", "dog", " ", "a"};
    // Left and up at (0,0) do not move the cursor, so "cat" is still found.
    QTest::newRow("the cursor stops at the edge")
        << "<<^^ >> " << QStringList{" ", "dog", "sun", "a"};
    QTest::newRow("Escape lets go") << " >>x" << four;
    // The expected result needs Escape to put the cursor back on the anchor at (0,1). Up then
    // right then reaches (1,0), where two spaces pick the one-letter word "a".
    QTest::newRow("a new start after Escape")
        << "v >>x^>  " << QStringList{"cat", "dog", "sun", " "};
}

void SearchWindowTest::keysFindAWord()
{
    QFETCH(QString, keys);
    QFETCH(QStringList, after);
    QPointer<frmSearch> w = open(0);
    QTRY_VERIFY(w->FlexGrid->isVisible());
    loadBoard(w, {"catqqqqqqs", "godqqqqqqu", "qqqqqqqqqn", "Catqqqqqqq"},
              {"cat", "dog", "sun", "a"});
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    // The tab order must run from the board to Exit to the print button before the keys are sent.
    QVERIFY(testing::checkFocusOrder(w, {"FlexGrid", "OKButton", "cmdPrint"}));
    w->FlexGrid->setFocus(Qt::TabFocusReason);
    for (QChar c : keys) {
        const Qt::Key key = c == QLatin1Char('>')   ? Qt::Key_Right
                            : c == QLatin1Char('<') ? Qt::Key_Left
                            : c == QLatin1Char('^') ? Qt::Key_Up
                            : c == QLatin1Char('v') ? Qt::Key_Down
                            : c == QLatin1Char('!') ? Qt::Key_Return
                            : c == QLatin1Char('x') ? Qt::Key_Escape
                                                    : Qt::Key_Space;
        QTest::keyClick(w->FlexGrid, key);
    }
    QCOMPARE(w->PlacedWords, after);
    QVERIFY(!w->Dragging);
    QVERIFY(!w->FlexGrid->highlightShown());
    w->close();
}

void SearchWindowTest::noWordsClosesTheGame()
{
    // An empty word and a blank one count as no words, so the game closes after one message box.
    fx->writeWords({"", " "});
    QPointer<frmSearch> w = open(0);
    QTRY_VERIFY(!w || !w->isVisible());
    QCOMPARE(fx->boxes.size(), 1);
    QCOMPARE(fx->boxes.first().title, QStringLiteral("No words"));
    QCOMPARE(fx->boxes.first().text,
             QStringLiteral("There are no words saved in the computer memory"));
    QVERIFY(fx->mainWindow.isVisible());
}

void SearchWindowTest::findingEveryWordAndPlayingAgain_data()
{
    QTest::addColumn<int>("intros");
    QTest::newRow("intros off: no Genie, the question at once") << 0;
    QTest::newRow("intros on: the Genie praises, then the question") << 1;
}

void SearchWindowTest::findingEveryWordAndPlayingAgain()
{
    QFETCH(int, intros);
    GameFixture::useTestGenie(true);
    QPointer<frmSearch> w = open(intros);
    // The long timeout leaves room for the introduction and the Genie before the board opens.
    QTRY_VERIFY_WITH_TIMEOUT(w->FlexGrid->isVisible() && w->FlexGrid->isEnabled(), 20000);
    QCOMPARE(w->PlacedWords.size(), 4);

    // The placements are copied first, so the loop does not walk a list the window may replace
    // when a new game starts. Each word is dragged from its first cell to its last. A new
    // transcript each round keeps the requests to this game.
    auto findAll = [&] {
        fx->startTranscript();
        const QList<search::Placement> placements = w->puzzle.placements;
        for (const search::Placement &p : placements)
            dragCells(w->FlexGrid, {p.column, p.row},
                      search::cellOf(p.column, p.row, p.direction, int(p.word.size()) - 1));
    };

    // The queued Yes answers the play-again question.
    fx->answers = {QMessageBox::Yes};
    findAll();
    QTRY_COMPARE_WITH_TIMEOUT(fx->boxes.size(), 1, 20000);
    QCOMPARE(fx->boxes.first().title, QStringLiteral("Play again"));
    QCOMPARE(fx->boxes.first().text, QStringLiteral("Would you like to play again?"));
    const QStringList said = fx->requests(QStringLiteral("frmSearch"));
    if (intros) {
        // Three plain congratulations come before the last word. The question follows the praise,
        // which comes one request after Congratulate_2.
        QCOMPARE(said.count("Genie\tPlay\tCongratulate"), 3);
        const qsizetype asked = said.indexOf("Genie\tSpeak\tWould you like to play again?");
        QVERIFY(asked > 0);
        QVERIFY(said.at(asked - 2).startsWith("Genie\tSpeak\t")); // the praise
        QVERIFY(said.at(asked - 3) == "Genie\tPlay\tCongratulate_2");
    } else {
        // With intros off, the Genie is asked for nothing at all.
        QVERIFY(said.isEmpty());
    }

    // A fresh board: nothing red, every word listed again, the board open for the mouse.
    QCOMPARE(redCells(w->FlexGrid), 0);
    QCOMPARE(w->PlacedWords.size(), 4);
    QVERIFY(w->FlexGrid->isVisible() && w->FlexGrid->isEnabled());
    // Four words fill labels 0 to 3, and label 4 stays hidden.
    QCOMPARE(w->findWord1[3]->isVisible(), true);
    QCOMPARE(w->findWord1[4]->isVisible(), false);

    // The word file goes away before the next game: the child is told and the game closes.
    fx->removeWords();
    fx->answers = {QMessageBox::Yes};
    findAll();
    QTRY_COMPARE_WITH_TIMEOUT(fx->boxes.size(), 2, 20000);
    QCOMPARE(fx->boxes.last().title, QStringLiteral("No words"));
    QTRY_VERIFY(!w || !w->isVisible());
    QVERIFY(fx->mainWindow.isVisible());
}

void SearchWindowTest::introductionRevealsTheBoard_data()
{
    QTest::addColumn<bool>("genie");
    QTest::newRow("with the Genie") << true;
    QTest::newRow("no Genie to be had") << false;
}

void SearchWindowTest::introductionRevealsTheBoard()
{
    QFETCH(bool, genie);
    // The introduction's requests are recorded either way, but its closing line is awaited only
    // with the Genie.
    GameFixture::useTestGenie(genie);
    fx->startTranscript();
    QPointer<frmSearch> w = open(1);
    QTRY_VERIFY_WITH_TIMEOUT(w->FlexGrid->isVisible(), 20000);
    QVERIFY(w->FlexGrid->isEnabled());
    QVERIFY(w->findWord1[0]->isVisible());
    QCOMPARE(w->focusWidget(), w->FlexGrid); // not Exit, the one control up before the board
    const QStringList said = fx->requests(QStringLiteral("frmSearch"));
    QVERIFY(said.contains("Genie\tSpeak\tSo you want to have a little fun?"));
    QVERIFY(said.contains("Genie\tPlay\tDoMagic2"));
    if (genie)
        QTRY_VERIFY(fx->requests(QStringLiteral("frmSearch"))
                        .contains("Genie\tSpeak\tWell that's it, have fun and good luck!"));
    w->close();
}

void SearchWindowTest::placementIsKept()
{
    QPointer<frmSearch> w = open(0);
    QTRY_VERIFY(w->FlexGrid->isVisible());
    w->setGeometry(QRect(QPoint(200, 150), w->size())); // placements are of the inner area
    w->OKButton->click();
    QTRY_VERIFY(!w);
    QVERIFY(fx->mainWindow.isVisible());
    // The position is stored at 15 times its pixel value: 200 becomes 3000 and 150 becomes 2250.
    QCOMPARE(store::GetAppSetting("Wordlark", "Settings", "SearchLeft", ""), "3000");
    QCOMPARE(store::GetAppSetting("Wordlark", "Settings", "SearchTop", ""), "2250");
    QPointer<frmSearch> again = open(0);
    QTRY_VERIFY(again->FlexGrid->isVisible());
    // A new window reads the stored position back, at the same inner top left.
    QCOMPARE(again->geometry().topLeft(), QPoint(200, 150));
    again->close();
}

// A screen reader presses Exit while the "Play again" box is open (modality does not stop it):
// the window closes and goes away once the box's loop has returned, never under it.
void SearchWindowTest::exitWhilePlayAgainIsAsked()
{
    QPointer<frmSearch> w = open(0);
    QTRY_VERIFY(w->FlexGrid->isVisible());
    // With the answerer cleared, askPlayAgain shows a real modal box that runs its own event loop.
    setMessageBoxAnswererForTesting({}); // a real box with its own event loop
    // Once the box is up, Exit is pressed the way a screen reader presses it.
    QPointer<QMessageBox> box;
    QTimer poll;
    // Every 10 ms, looks for a visible message box under the window. Once one is up, it stops
    // polling and presses Exit through the button's accessible action, as a screen reader would.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        box = w ? w->findChild<QMessageBox *>() : nullptr;
        if (!box || !box->isVisible())
            return;
        poll.stop();
        QAccessibleInterface *exit = QAccessible::queryAccessibleInterface(w->OKButton);
        QVERIFY(exit && exit->actionInterface());
        exit->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    });
    poll.start(10);
    // Blocks in the box's loop until the Exit press ends it.
    w->askPlayAgain();
    QVERIFY(!poll.isActive());     // the box was up when Exit was pressed
    QVERIFY(w && !w->isVisible()); // closed, and the box went with it
    QVERIFY(fx->mainWindow.isVisible());
    // The window is deleted only after the box's loop has returned, and the box is deleted with
    // it.
    QTRY_VERIFY(!w);
    QVERIFY(!box);
}

// A screen reader finds the board as a table of cells, each named by its letter and saying
// whether it belongs to a found word, and each listed word by the word itself.
void SearchWindowTest::boardAndWordsForAssistiveTechnology()
{
    QPointer<frmSearch> w = open(0);
    QTRY_VERIFY(w->FlexGrid->isVisible());
    // The board must look like a 10 by 10 table of 100 cells. Each cell is named by its letter,
    // has an empty description until it is found, and sits at index row * 10 + column.
    QAccessibleInterface *board = QAccessible::queryAccessibleInterface(w->FlexGrid);
    QVERIFY(board);
    QCOMPARE(board->role(), QAccessible::Table);
    QAccessibleTableInterface *table = board->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 10);
    QCOMPARE(table->columnCount(), 10);
    QCOMPARE(board->childCount(), 100);
    for (int r = 0; r < 10; ++r) {
        for (int c = 0; c < 10; ++c) {
            // cellAt takes the row first, so y comes before x.
            QAccessibleInterface *cell = table->cellAt(r, c);
            QVERIFY(cell && cell->tableCellInterface());
            QCOMPARE(cell->role(), QAccessible::Cell);
            QCOMPARE(cell->text(QAccessible::Name), QString(w->puzzle.at(c, r)));
            QCOMPARE(cell->text(QAccessible::Description), QString());
            QCOMPARE(board->indexOfChild(cell), r * 10 + c);
            QCOMPARE(cell->parent(), board);
        }
    }
    for (int k = 0; k < w->PlacedWords.size(); ++k)
        QCOMPARE(QAccessible::queryAccessibleInterface(w->findWord1[k])->text(QAccessible::Name),
                 w->PlacedWords.at(k));

    // Dragging the first placement from end to end finds it. Every cell it marks must then
    // describe itself as "found", and the red count must equal the word's length.
    const search::Placement p = w->puzzle.placements.first();
    const QPoint last = search::cellOf(p.column, p.row, p.direction, int(p.word.size()) - 1);
    dragCells(w->FlexGrid, {p.column, p.row}, last);
    for (const QPoint &c : search::cellsToMark({p.column, p.row}, last))
        QCOMPARE(table->cellAt(c.y(), c.x())->text(QAccessible::Description),
                 QStringLiteral("found"));
    QCOMPARE(redCells(w->FlexGrid), int(p.word.size()));
    w->close();
}

// The title bar shows the whole caption (a bold face of about the program's size, beside the
// window manager's icon and buttons), and the board and the list stay in the middle.
void SearchWindowTest::captionFitsTheWindow()
{
    // Built without open() and never shown, so the layout is checked at the design size. The
    // unique_ptr deletes it when the test ends.
    const auto w = std::make_unique<frmSearch>(&fx->mainWindow);
    QFont bold = QGuiApplication::font();
    bold.setBold(true);
    // Allows 100 pixels beyond the bold title's width for the icon and buttons beside it.
    QVERIFY(w->width() >= QFontMetrics(bold).horizontalAdvance(w->windowTitle()) + 100);
    // Board and Exit must each be centred to within 3 pixels.
    QVERIFY(qAbs(w->FlexGrid->geometry().center().x() - w->width() / 2) <= 3);
    QVERIFY(qAbs(w->OKButton->geometry().center().x() - w->width() / 2) <= 3);
    QVERIFY(w->cmdPrint->x() > w->OKButton->geometry().right()); // beside Exit, not over it
}

void SearchWindowTest::boardGrowsWithTheWindow_data()
{
    QTest::addColumn<QSizeF>("size"); // in design sizes
    QTest::addColumn<double>("scale");
    // The scale is the smaller of the width and height ratios: (2,2) gives 2, (2,1) gives 1 and
    // (3,2) gives 2.
    QTest::newRow("twice") << QSizeF(2, 2) << 2.0;
    QTest::newRow("only wider: as designed, in the middle") << QSizeF(2, 1) << 1.0;
    QTest::newRow("wider than twice as high") << QSizeF(3, 2) << 2.0;
}

// The content grows by the smaller ratio and stays in the middle; a word is still found by
// dragging over the grown board; back at the design size everything is as it was.
void SearchWindowTest::boardGrowsWithTheWindow()
{
    QFETCH(QSizeF, size);
    QFETCH(double, scale);
    QPointer<frmSearch> w = open(0);
    QTRY_VERIFY(w->FlexGrid->isVisible());
    const QSize design = w->size();
    const QRect board = w->FlexGrid->geometry();
    const QRect exit = w->OKButton->geometry();
    const int letters = w->findWord1[0]->font().pixelSize();

    w->resize(int(design.width() * size.width()), int(design.height() * size.height()));
    QTRY_COMPARE(w->size(),
                 QSize(int(design.width() * size.width()), int(design.height() * size.height())));
    QCOMPARE(w->contentScale(), scale);
    // The scaled design sits in the middle. Example: at three design widths with scale 2, the left
    // margin is half a design width.
    const QPoint corner((w->width() - int(design.width() * scale)) / 2,
                        (w->height() - int(design.height() * scale)) / 2);
    QCOMPARE(w->FlexGrid->geometry(),
             QRect(corner + board.topLeft() * scale, board.size() * scale));
    QCOMPARE(w->OKButton->geometry(), QRect(corner + exit.topLeft() * scale, exit.size() * scale));
    // Label letters grow by the same scale, cut down to whole pixels.
    QCOMPARE(w->findWord1[0]->font().pixelSize(), int(letters * scale));
    QCOMPARE(w->AG->contentScale(), scale);

    // A board loaded after growing must still turn pointer positions into cells, so dragging "cat"
    // clears its entry.
    loadBoard(w, {"catqqqqqqq"}, {"cat", "dog"});
    dragOnBoard(w->FlexGrid, middleOf(w->FlexGrid, {0, 0}), middleOf(w->FlexGrid, {2, 0}),
                Qt::LeftButton);
    QCOMPARE(w->PlacedWords, (QStringList{" ", "dog"}));

    // Back at the design size, the scale returns to 1, and geometry and font size match what was
    // saved before the resize.
    w->resize(design);
    QTRY_COMPARE(w->contentScale(), 1.0);
    QCOMPARE(w->FlexGrid->geometry(), board);
    QCOMPARE(w->OKButton->geometry(), exit);
    QCOMPARE(w->findWord1[0]->font().pixelSize(), letters);
    w->close();
}

QTEST_MAIN(SearchWindowTest)
#include "tst_searchwindow.moc"
