/*
 * Drives a real frmScramble window through a GameFixture. It drags tiles with mouse events built
 * by hand and moves the focused tile with the arrow keys. It submits answers and reads what the
 * Genie was asked to say from the fixture's transcript. It also checks the messages shown when
 * there is no word to play, repeated presses while the Genie speaks, and the placement stored on
 * exit. Each test starts with a new fixture and the single word "abcde". open() gives the window a
 * GameRandom seeded with 77 so the puzzle repeats from run to run. letterSlot maps each button
 * index to a slot.
 */
#include "focuswalk.h"
#include "gamefixture.h"

#include "games/gamerandom.h"
#include "games/scramble/frmscramble.h"
#include "games/scramble/letterbutton.h"
#include "games/scramble/scramblerules.h"
#include "settings/settings.h"

#include <QApplication>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace wl;

namespace
{

// Builds a mouse event at pos, in w's coordinates, with the matching screen position, and delivers
// it to w straight away, without the event queue.
void send(QWidget *w, QEvent::Type type, QPoint pos, Qt::MouseButton button,
          Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, buttons,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The button standing in a slot.
LetterButton *inSlot(frmScramble *w, int slot)
{
    // The position of the slot in letterSlot is the index of the button that stands there.
    return w->cmdlet[std::size_t(w->letterSlot.indexOf(slot))];
}

// Takes hold of the letter in slot `from` with the mouse and lets go over `to` (a point of
// Frame1).
void dragTo(frmScramble *w, int from, QPoint to)
{
    LetterButton *b = inSlot(w, from);
    // This point lies inside the tile at both tested sizes, 65 and 130 pixels square.
    const QPoint grip(30, 30);
    send(b, QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
    // Pressing lifts the tile, and the move and release that follow are what place it.
    QVERIFY(b->lifted());
    // Events go to the button the mouse took hold of, in its own (moving) coordinates.
    send(b, QEvent::MouseMove, b->mapFromParent(to), Qt::NoButton, Qt::LeftButton);
    send(b, QEvent::MouseButtonRelease, b->mapFromParent(to), Qt::LeftButton, Qt::NoButton);
}

// Tiles stand 64 pixels apart, starting at x 8 and y 24 in Frame1, and this returns the middle of
// a slot. For example, slot 3 gives (8 + 192 + 32, 56) = (232, 56).
QPoint slotMiddle(int slot)
{
    return QPoint(8 + 64 * slot + 32, 24 + 32);
}

} // namespace

class ScrambleWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup() { fx.reset(); }
    void draggingMovesLetters_data();
    void draggingMovesLetters();
    void arrowsMoveTheFocusedLetter_data();
    void arrowsMoveTheFocusedLetter();
    void answers_data();
    void answers();
    void introduction();
    void noWordToPlay_data();
    void noWordToPlay();
    void pressingAgainAndAgainWhileTheGenieSpeaks();
    void placementIsKept();

private:
    frmScramble *open(int intros);
    std::unique_ptr<GameFixture> fx;
};

void ScrambleWindowTest::init()
{
    fx = std::make_unique<GameFixture>();
    GameFixture::useTestGenie(false);
    fx->writeWords({"abcde"});
}

frmScramble *ScrambleWindowTest::open(int intros)
{
    // The introduction test passes 1 and expects the introduction to be spoken; the other tests
    // pass 0.
    ProgramState::instance().introsFlag = qint16(intros);
    auto *w = new frmScramble(&fx->mainWindow);
    // A fixed seed makes the scramble the same on every run.
    w->setRandomSourceForTesting(std::make_unique<GameRandom>(77));
    fx->mainWindow.hide();
    w->show();
    w->activateStep();
    return w;
}

void ScrambleWindowTest::draggingMovesLetters_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QString>("order"); // slots of the letters before, in their new order
    QTest::addColumn<double>("scale");  // of the window and `to`
    // "12304" means the new answer reads the old slots 1, 2, 3, 0 and 4, in that order.
    QTest::newRow("slot 0 onto slot 3") << 0 << slotMiddle(3) << "12304" << 1.0;
    QTest::newRow("slot 3 onto slot 0") << 3 << slotMiddle(0) << "30124" << 1.0;
    QTest::newRow("onto itself") << 2 << slotMiddle(2) + QPoint(5, 5) << "01234" << 1.0;
    QTest::newRow("outside the window") << 1 << QPoint(300, -200) << "01234" << 1.0;
    // There is no slot 8 among five letters, so the drop changes nothing.
    QTest::newRow("past the last letter") << 1 << slotMiddle(8) << "01234" << 1.0;
    QTest::newRow("twice as big: slot 0 onto slot 3") << 0 << slotMiddle(3) << "12304" << 2.0;
    QTest::newRow("twice as big: past the last letter") << 1 << slotMiddle(8) << "01234" << 2.0;
}

void ScrambleWindowTest::draggingMovesLetters()
{
    QFETCH(int, from);
    QFETCH(QPoint, to);
    QFETCH(QString, order);
    QFETCH(double, scale);
    QPointer<frmScramble> w = open(0);
    QTRY_VERIFY(w->cmdlet[4]->isVisible());
    const QSize design = w->size();
    if (scale != 1.0) {
        // The whole game grows with the window: the frame, its tiles and their letters.
        const int letters = w->cmdlet[0]->font().pixelSize();
        // The scale is polled until it takes effect after the resize. Then the frame's design size
        // (657 by 97), the tile size (65) and the letter size must all have grown by the same
        // factor.
        w->resize(design * scale);
        QTRY_COMPARE(w->contentScale(), scale);
        QCOMPARE(w->Frame1->size(), QSize(657, 97) * scale);
        QCOMPARE(w->cmdlet[0]->size(), QSize(65, 65) * scale);
        QCOMPARE(w->cmdlet[0]->font().pixelSize(), int(letters * scale));
        QCOMPARE(w->AG->contentScale(), scale);
    }
    const QString before = w->answer();
    QCOMPARE(before.size(), 5);
    // The drop point grows with the frame, so it stays over the same slot.
    dragTo(w, from, to * scale);
    QString expected;
    for (QChar c : order)
        expected += before.at(c.digitValue());
    QCOMPARE(w->answer(), expected);
    for (int i = 0; i < 5; ++i) // every tile settled in its slot
        QCOMPARE(w->cmdlet[i]->x(), int((8 + 64 * w->letterSlot.at(i)) * scale));
    // The tile now in slot 0 must not be left lifted.
    QVERIFY(!inSlot(w, 0)->lifted());
    w->close();
}

void ScrambleWindowTest::arrowsMoveTheFocusedLetter_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("order"); // as in draggingMovesLetters
    // An arrow key swaps the tile with its neighbour; at either end of the row it does nothing.
    QTest::newRow("first, right") << 0 << int(Qt::Key_Right) << "10234";
    QTest::newRow("middle, left") << 2 << int(Qt::Key_Left) << "02134";
    QTest::newRow("first stays first") << 0 << int(Qt::Key_Left) << "01234";
    QTest::newRow("last stays last") << 4 << int(Qt::Key_Right) << "01234";
}

void ScrambleWindowTest::arrowsMoveTheFocusedLetter()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(QString, order);
    QPointer<frmScramble> w = open(0);
    QTRY_VERIFY(w->cmdlet[4]->isVisible());
    w->activateWindow();
    // The window must be active before key presses reach the focused tile.
    QVERIFY(QTest::qWaitForWindowActive(w));
    QCOMPARE(w->focusWidget(), inSlot(w, 0)); // a new puzzle starts at its first letter
    const QString before = w->answer();
    LetterButton *moved = inSlot(w, from);
    moved->setFocus(Qt::TabFocusReason);
    QTest::keyClick(moved, Qt::Key(key));
    QString expected;
    for (QChar c : order)
        expected += before.at(c.digitValue());
    QCOMPARE(w->answer(), expected);
    QCOMPARE(QApplication::focusWidget(), moved); // the focus goes with the letter

    // Tab reads the tiles as they stand now, then the buttons; Enter works a button.
    QStringList names;
    for (int slot = 0; slot < 5; ++slot)
        names << inSlot(w, slot)->objectName();
    // The Tab order follows the tiles' current slots, then goes to Enter Word and then Exit Game.
    QVERIFY(testing::checkFocusOrder(w, names + QStringList{"cmdSubmit", "Command1"}));
    w->Command1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w->Command1, Qt::Key_Return);
    // Return on Exit Game closes and deletes the window, which makes the QPointer null.
    QTRY_VERIFY(!w);
}

void ScrambleWindowTest::answers_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("solve");
    QTest::newRow("right, word in mixed case") << "Cat" << true;
    QTest::newRow("wrong") << "Cat" << false;
    QTest::newRow("right, word with a space") << "ice tea" << true;
}

// The Genie judges what the letters spell; a right answer brings the next puzzle, a wrong one
// leaves the letters where they are.
void ScrambleWindowTest::answers()
{
    QFETCH(QString, word);
    QFETCH(bool, solve);
    fx->writeWords({word});
    QPointer<frmScramble> w = open(0);
    QTRY_VERIFY(w->cmdlet[0]->isVisible());
    const QString letters = scramble::puzzleLetters(word);
    if (solve) {
        // Put each letter in place by dropping it on the letter standing there.
        for (int s = 0; s < letters.size(); ++s) {
            int from = s;
            while (w->cmdlet[std::size_t(w->letterSlot.indexOf(from))]->text() != letters.at(s))
                ++from;
            if (from != s)
                w->cmdlet_DragDrop(int(w->letterSlot.indexOf(s)), int(w->letterSlot.indexOf(from)));
        }
        QCOMPARE(w->answer(), letters);
    }
    const QString before = w->answer();
    // The transcript starts right before submitting, so only this judgement's requests are
    // counted.
    fx->startTranscript();
    w->cmdSubmit->click();

    QStringList lines;
    // Any of the five replies for a right (or wrong) answer, each with the name "Sam", is
    // accepted.
    for (int k = 1; k <= 5; ++k)
        lines << (solve ? scramble::rightAnswerLine(k, "Sam")
                        : scramble::wrongAnswerLine(k, "Sam"));
    const QStringList said = fx->requests(QStringLiteral("frmScramble"));
    QStringList spoken;
    // A speak request has the form "Genie\tSpeak\t<text>", so the third tab-separated field is the
    // spoken text.
    for (const QString &r : said)
        if (r.startsWith(QLatin1String("Genie\tSpeak\t")))
            spoken << r.section(QLatin1Char('\t'), 2);
    QVERIFY2(!spoken.isEmpty() && lines.contains(spoken.first()), qPrintable(said.join('|')));
    if (solve) {
        QCOMPARE(spoken.size(), 2);
        QCOMPARE(spoken.at(1), QStringLiteral("Let's try another shall we?"));
        QVERIFY(w->answer() != letters); // the next puzzle, scrambled again
        QCOMPARE(w->currentWord, word);  // the only word comes back
    } else {
        QCOMPARE(spoken.size(), 1);
        QCOMPARE(w->answer(), before);
    }
    // The Genie is unloaded after either answer.
    QVERIFY(said.contains("Genie\tUnload\t"));
    w->close();
}

void ScrambleWindowTest::introduction()
{
    GameFixture::useTestGenie(true);
    fx->startTranscript();
    QPointer<frmScramble> w = open(1);
    // The check waits up to 20 seconds for the Genie to be unloaded. Then the lines spoken must be
    // exactly the introduction, in order, and the tiles must be showing.
    QTRY_VERIFY_WITH_TIMEOUT(
        fx->requests(QStringLiteral("frmScramble")).contains("Genie\tUnload\t"), 20000);
    QStringList spoken;
    for (const QString &r : fx->requests(QStringLiteral("frmScramble")))
        if (r.startsWith(QLatin1String("Genie\tSpeak\t")))
            spoken << r.section(QLatin1Char('\t'), 2);
    QCOMPARE(spoken, scramble::introductionLines());
    QVERIFY(w->cmdlet[0]->isVisible());
    w->close();
}

void ScrambleWindowTest::noWordToPlay_data()
{
    QTest::addColumn<QStringList>("words"); // none: no file at all
    QTest::addColumn<QString>("message");
    const QString none = QStringLiteral("There are no words saved in the computer memory");
    QTest::newRow("no word file") << QStringList{"<none>"} << none;
    QTest::newRow("only blank lines") << QStringList{"", " "} << none;
    // Words exist but none qualifies, which brings a different message from having no words at
    // all.
    QTest::newRow("only long and one-letter words")
        << QStringList{"extraordinary", "a", "zz"}
        << QStringLiteral("None of your words can be scrambled. A scramble word needs two "
                          "different letters or more and fewer than 10 letters.");
}

void ScrambleWindowTest::noWordToPlay()
{
    QFETCH(QStringList, words);
    QFETCH(QString, message);
    if (words == QStringList{"<none>"})
        fx->removeWords();
    else
        fx->writeWords(words);
    QPointer<frmScramble> w = open(0);
    // The window closes itself, shows one "No words" box and brings the main window back.
    QTRY_VERIFY(!w);
    QCOMPARE(fx->boxes.size(), 1);
    QCOMPARE(fx->boxes.first().title, QStringLiteral("No words"));
    QCOMPARE(fx->boxes.first().text, message);
    QVERIFY(fx->mainWindow.isVisible());
}

// Enter Word and Exit Game pressed over and over while the Genie is speaking: the game ends
// cleanly, with no second judgement running over the first.
void ScrambleWindowTest::pressingAgainAndAgainWhileTheGenieSpeaks()
{
    GameFixture::useTestGenie(true);
    QPointer<frmScramble> w = open(0);
    QTRY_VERIFY(w->cmdlet[0]->isVisible());
    fx->startTranscript();
    for (int ms : {5, 15, 25, 35})
        QTimer::singleShot(ms, w, [w] { w->cmdSubmit->click(); });
    QTimer::singleShot(60, w, [w] { w->Command1->click(); });
    QTimer::singleShot(70, w, [w] {
        if (w)
            w->Command1->click();
    });
    w->cmdSubmit->click();
    QTRY_VERIFY(!w);
    QVERIFY(fx->mainWindow.isVisible());
    int judged = 0;
    for (const QString &r : fx->requests(QStringLiteral("frmScramble")))
        judged += r.startsWith(QLatin1String("Genie\tShow"));
    // Only one "Genie\tShow" request may appear, meaning one judgement however often Enter Word
    // was pressed.
    QCOMPARE(judged, 1);
}

void ScrambleWindowTest::placementIsKept()
{
    QPointer<frmScramble> w = open(0);
    QTRY_VERIFY(w->cmdlet[0]->isVisible());
    w->setGeometry(QRect(QPoint(300, 120), w->size())); // placements are of the inner area
    w->Command1->click();
    QTRY_VERIFY(!w);
    // The stored values here are 15 times the pixel position: 300 gives 4500 and 120 gives 1800.
    QCOMPARE(store::GetAppSetting("Wordlark", "Settings", "ScrambleLeft", ""), "4500");
    QCOMPARE(store::GetAppSetting("Wordlark", "Settings", "ScrambleTop", ""), "1800");
    QVERIFY(fx->mainWindow.isVisible());
}

// Qt Test main with a full application, since the tests create widgets.
QTEST_MAIN(ScrambleWindowTest)
#include "tst_scramblewindow.moc"
