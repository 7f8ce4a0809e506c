// The main window from the keyboard alone: on every screen Tab goes round the controls in the
// order they read (top down, left to right) and reaches every one that can be used, Shift+Tab
// goes back the same way, and Enter and Space work the focused button.
#include "spelltestdriver.h"

#include "focuswalk.h"

#include "app/frmabout.h"
#include "app/frmmain.h"
#include "app/screenflow.h"
#include "characters/charactersheet.h"
#include "characters/frmoptions.h"
#include "progress/frmprogress.h"
#include "spelltest/testrun.h"
#include "ui/helpviewer.h"
#include "ui/keyboardframe.h"
#include "update/frmupdate.h"
#include "words/importpreview.h"
#include "words/spellcheckdialog.h"
#include "words/spellchecker.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <functional>

using namespace wl;

namespace
{

// The toolbar's Tab stops, which every screen's order begins with. tbar1(8), which reach() presses
// for the games screen, sits between tbar1(2) and tbar1(3).
const QStringList kToolbar{
    "tbar1(0)", "tbar1(1)", "tbar1(2)", "tbar1(8)", "tbar1(3)",
    "tbar1(4)", "tbar1(5)", "tbar1(6)", "tbar1(7)", "tbar1(10)",
};

// The on-screen keys, each index from 0 to 34 once, in the order Tab should visit them: 12 to 22,
// then 0 to 11, then 23 to 34.
const QStringList kKeys = [] {
    QStringList out;
    for (int i : {12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 0,  1,  2,  3,  4,  5, 6,
                  7,  8,  9,  10, 11, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34})
        out << QStringLiteral("cmdalpha(%1)").arg(i);
    return out;
}();

// A spell checker where only "teh" is wrong, always with the same two suggestions, and added words
// are dropped. This gives the spelling check dialog a known mistake and suggestion list.
class DoubtsTeh : public SpellChecker
{
public:
    bool isCorrect(const QString &word) override { return word != QLatin1String("teh"); }
    QStringList suggestions(const QString &) override { return {"the", "ten"}; }
    void addWord(const QString &) override {}
};

using WindowMaker = std::function<QWidget *(QWidget *main)>;

} // namespace

// Registering the type lets std::function serve as a QTest data column.
Q_DECLARE_METATYPE(WindowMaker)

class TestFocus : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void tabFollowsTheScreen_data();
    void tabFollowsTheScreen();
    void enterAndSpaceWorkTheFocusedControl_data();
    void enterAndSpaceWorkTheFocusedControl();
    void windowsReadInOrder_data();
    void windowsReadInOrder();

private:
    void reach(const QString &screen);

    // The driver owns the main window; cleanupTestCase resets it.
    std::unique_ptr<SpellTestDriver> d;
    frmMain *w = nullptr;
};

void TestFocus::initTestCase()
{
    // The scratch folder comes from WORDLARK_TEST_SCRATCH when it is set, else from the system
    // temp folder.
    SpellTestDriver::prepare(qEnvironmentVariable("WORDLARK_TEST_SCRATCH", QDir::tempPath()), 0.01);
    d = std::make_unique<SpellTestDriver>();
    w = d->window();
    d->setOptions(0, 0);
    // Two pairs in the bank give the test screen words to ask.
    d->writeBank({"cat", "dog"}, {"The cat sat.", "The dog ran."});
    QVERIFY(QTest::qWaitForWindowActive(w));
}

void TestFocus::cleanupTestCase()
{
    d.reset();
}

// Brings the window back to the front: a character's window shown on the way may have taken
// the activation.
static void activate(QWidget *win)
{
    // Up to 100 tries, 20 ms apart, which is about two seconds, before the check fails.
    for (int i = 0; i < 100 && !win->isActiveWindow(); ++i) {
        win->activateWindow();
        QTest::qWait(20);
    }
    QVERIFY(win->isActiveWindow());
}

// Tabs to a control and presses `key` on it.
static void press(QWidget *control, Qt::Key key = Qt::Key_Return)
{
    activate(control->window());
    // TabFocusReason gives the control focus as if Tab had reached it, before the key goes to it.
    control->setFocus(Qt::TabFocusReason);
    QTest::keyClick(control, key);
}

// Brings up a screen the way a child gets there, from the keyboard.
void TestFocus::reach(const QString &screen)
{
    auto p = d->page();
    // Every screen is reached from the menu.
    w->ShowMenu();
    if (screen == QLatin1String("name")) {
        press(p.tbar1(0)); // Start Over
        QTRY_VERIFY(w->CMDCON()->isVisible() && w->UNText()->isVisible());
    } else if (screen == QLatin1String("choice")) {
        // "choice" first reaches "name", then signs in as Ann from the keyboard.
        reach(QStringLiteral("name"));
        w->UNText()->setFocus(Qt::TabFocusReason);
        // The editable combo box is emptied so earlier text cannot join the typed name.
        w->UNText()->clearEditText();
        QTest::keyClicks(w->UNText(), QStringLiteral("Ann"));
        QTest::keyClick(w->UNText(), Qt::Key_Return);
        QTRY_VERIFY(w->CMDNEW()->isVisible() && w->CMDOLD()->isEnabled());
    } else if (screen == QLatin1String("new week")) {
        press(p.tbar1(1));
        QTRY_VERIFY(w->CMDNEXT()->isVisible() && w->CMDNEXT()->isEnabled());
    } else if (screen.startsWith(QLatin1String("test"))) {
        press(p.tbar1(2));
        QTRY_VERIFY(w->flow().testRun().awaitingAnswer() && w->CMDCON2()->isEnabled());
        if (screen.endsWith(QLatin1String("keyboard open")))
            press(w->frmkey(), Qt::Key_Space);
    } else if (screen == QLatin1String("games")) {
        press(p.tbar1(8));
        QTRY_VERIFY(w->cmdgame(2)->isVisible());
    } else {
        QFAIL("no such screen");
    }
    // A character's window opened on the way may have taken the activation.
    activate(w);
}

void TestFocus::tabFollowsTheScreen_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("focused"); // where the screen puts the focus
    QTest::addColumn<QStringList>("order");
    QTest::newRow("name") << "name"
                          << "CMDCON" << QStringList{"UNText", "CMDCON"};
    QTest::newRow("choice") << "choice"
                            << "CMDNEW" << QStringList{"CMDNEW", "CMDOLD"};
    QTest::newRow("new week") << "new week"
                              << "WORDTEXT"
                              << QStringList{"cmdPaste", "WORDTEXT", "cmdImport", "SENTEXT",
                                             "CMDNEXT"};
    QTest::newRow("test") << "test"
                          << "TESTWORD" << QStringList{"TESTWORD", "CMDRPT", "CMDCON2", "frmkey"};
    QTest::newRow("test, keyboard open")
        << "test, keyboard open"
        << "frmkey" << (QStringList{"TESTWORD", "CMDRPT", "CMDCON2", "frmkey"} + kKeys);
    QTest::newRow("games") << "games"
                           << "cmdgame(0)" << QStringList{"cmdgame(0)", "cmdgame(1)", "cmdgame(2)"};
}

void TestFocus::tabFollowsTheScreen()
{
    QFETCH(QString, screen);
    QFETCH(QString, focused);
    QFETCH(QStringList, order);
    reach(screen);
    // The window's own focus: a character's window may be in front for a moment.
    QTRY_COMPARE(testing::focusName(w->focusWidget()), focused);
    activate(w);
    const QStringList expected = kToolbar + order; // every screen has the toolbar on

    // The whole cycle is compared: the toolbar, then the screen's own controls.
    QVERIFY(testing::checkFocusOrder(w, expected));
}

void TestFocus::enterAndSpaceWorkTheFocusedControl_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("answerAfter");
    // Every control is tried with Return, keypad Enter and Space. A null answerAfter means the
    // answer box is not checked.
    for (const auto &[key, label] :
         {std::pair{int(Qt::Key_Return), "Enter"}, std::pair{int(Qt::Key_Enter), "keypad Enter"},
          std::pair{int(Qt::Key_Space), "Space"}}) {
        const QString k = QString::fromLatin1(label);
        QTest::newRow(qPrintable("picture button, " + k)) << "choice"
                                                          << "CMDOLD" << key << QString();
        QTest::newRow(qPrintable("toolbar, " + k)) << "test"
                                                   << "tbar1(8)" << key << QString();
        QTest::newRow(qPrintable("keyboard frame, " + k)) << "test"
                                                          << "frmkey" << key << QString();
        // cmdalpha(12) types q into the empty answer, and cmdalpha(22) takes the last letter off
        // "cat", leaving "ca".
        QTest::newRow(qPrintable("key, " + k)) << "test, keyboard open"
                                               << "cmdalpha(12)" << key << "q";
        QTest::newRow(qPrintable("wide key, " + k)) << "test, keyboard open"
                                                    << "cmdalpha(22)" << key << "ca";
    }
}

void TestFocus::enterAndSpaceWorkTheFocusedControl()
{
    QFETCH(QString, screen);
    QFETCH(QString, name);
    QFETCH(int, key);
    QFETCH(QString, answerAfter);
    reach(screen);
    QWidget *target = d->page().control(qPrintable(name));
    if (name == QLatin1String("cmdalpha(22)")) // Delete takes the last letter off
        w->TESTWORD()->setText(QStringLiteral("cat"));
    target->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), target);

    std::unique_ptr<QSignalSpy> clicks;
    // KeyboardFrame is no button, so its own clicked signal is spied; every other target is cast
    // to QAbstractButton.
    if (auto *frame = qobject_cast<KeyboardFrame *>(target))
        clicks = std::make_unique<QSignalSpy>(frame, &KeyboardFrame::clicked);
    else
        clicks = std::make_unique<QSignalSpy>(qobject_cast<QAbstractButton *>(target),
                                              &QAbstractButton::clicked);
    QTest::keyClick(target, Qt::Key(key));
    // Exactly one click for one key press.
    QCOMPARE(clicks->count(), 1);
    // isNull, not isEmpty, separates rows that skip the answer check from rows that expect a text.
    if (!answerAfter.isNull())
        QCOMPARE(w->TESTWORD()->text(), answerAfter);
}

void TestFocus::windowsReadInOrder_data()
{
    QTest::addColumn<WindowMaker>("make");
    QTest::addColumn<QStringList>("order"); // the last closes the window
    // Static, so the checker outlives the row that hands its address to the dialog.
    static DoubtsTeh checker;
    QTest::newRow("about") << WindowMaker([](QWidget *m) { return new frmAbout(m); })
                           << QStringList{"cmdOK"};
    // A group of choices is one stop, at its chosen one; the arrows move within it.
    QTest::newRow("roles") << WindowMaker([](QWidget *m) { return new frmOptions(m); })
                           << QStringList{"Check1(0)",  "Check1(7)", "Check1(11)",
                                          "Check1(12)", "OKButton",  "CancelButton"};
    QTest::newRow("character sheet")
        << WindowMaker([](QWidget *m) { return new CharacterSheet(m); })
        << QStringList{"chkSpeech",      "sldVolume", "sldSpeed", "sldSize",
                       "spnBalloonFont", "cmdUsual",  "cmdKeep",  "cmdLeave"};
    QTest::newRow("spelling check") << WindowMaker([](QWidget *m) {
        return new SpellCheckDialog(QStringLiteral("I saw teh cat."), &checker, m);
    }) << QStringList{"txtSentence", "txtChangeTo", "lstSuggestions", "cmdChange",
                      "cmdIgnore",   "cmdAdd",      "cmdClose"};
    // Tab leaves a table instead of going from cell to cell.
    QTest::newRow("import preview") << WindowMaker([](QWidget *m) {
        wordimport::ImportResult r;
        r.pairs = {{"cat", "The cat sat.", 1}, {"dog", "The dog ran.", 2}};
        // One rejected line makes the rejected table a Tab stop too.
        r.rejectedLines = {{3, "x", "no sentence"}};
        return new ImportPreview(r, 10, m);
    }) << QStringList{"lstPairs", "lstRejected", "cmdAddPairs", "cmdCancelImport"};
    QTest::newRow("progress") << WindowMaker([](QWidget *m) { return new frmProgress(m); })
                              << QStringList{"cboChild", "chtScores", "lstMissed", "cmdClose"};
    QTest::newRow("help") << WindowMaker([](QWidget *m) { return new HelpViewer(m); })
                          << QStringList{"helpBrowser", "helpContents", "helpClose"};
}

void TestFocus::windowsReadInOrder()
{
    QFETCH(WindowMaker, make);
    QFETCH(QStringList, order);
    // The main window is hidden, so the new window is the only one to take activation.
    w->hide(); // as the program does while another of its windows is up
    // A QPointer turns null if closing the window deletes it, which the later check and delete
    // allow for.
    QPointer<QWidget> win = make(w);
    win->show();
    // The main window's characters may still be finishing a line and take the activation.
    for (int i = 0; i < 100 && !win->isActiveWindow(); ++i) {
        win->activateWindow();
        QTest::qWait(20);
    }
    QVERIFY(win->isActiveWindow());

    QVERIFY(testing::checkFocusOrder(win, order));
    QWidget *last = win->findChild<QWidget *>(order.last());
    last->setFocus(Qt::TabFocusReason);
    // Enter on the last control in order must close the window. The check passes once the window
    // is deleted or hidden, and deleting a null pointer does nothing.
    QTest::keyClick(last, Qt::Key_Return);
    QTRY_VERIFY(!win || !win->isVisible());
    delete win.data();
}

// QTEST_MAIN creates the QApplication and runs initTestCase, each test with its data rows, then
// cleanupTestCase.
QTEST_MAIN(TestFocus)
#include "tst_focus.moc"
