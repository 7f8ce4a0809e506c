// The main window: layout of the screens, the window's placement, pictures, the toolbar, the
// option toggles, the on-screen keyboard and the commands that clear the screen or do not.
#include "app/frmmain.h"
#include "appfixture.h"
#include "characters/speechengine.h"
#include "common/appinfo.h"
#include "common/dates.h"
#include "mainpage.h"
#include "settings/programstate.h"
#include "settings/settingdefs.h"
#include "settings/settings.h"
#include "ui/editorlaunch.h"
#include "ui/helpviewer.h"
#include "ui/keyboardframe.h"

#include <QAction>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace wl;
using wl::testing::page;

namespace
{

// Reads the named value from the key of the child signed in now, as type "D" unless another type
// is given; the English choice uses "S". The empty QVariant passed as the default is what comes
// back for a value never written, which optionToggleStoresAtOnce relies on for the Help entry.
QVariant stored(const QString &name, const QString &type = QStringLiteral("D"))
{
    QVariant out;
    store::ReadSetting(QStringLiteral("HKLM"), userKey(ProgramState::instance().currentUser), name,
                       type, QVariant(), out);
    return out;
}

// Finds a descendant widget by object name, or returns null when there is none. Callers use the
// result at once, so each name in the data rows must be a real child of the window.
QWidget *control(frmMain &w, const QString &name)
{
    return w.findChild<QWidget *>(name);
}

// Shows the window and waits for the activate step, which puts the window back where it was:
// a size set after it stays.
void showActivated(frmMain &w)
{
    // The spy is made before show() so that an activated signal sent while the window is showing
    // is still counted.
    QSignalSpy activated(&w, &frmMain::activated);
    w.show();
    // QTRY_COMPARE keeps running the event loop until the signal has come once, so callers only
    // resize after the saved placement has been put back.
    QTRY_COMPARE(activated.count(), 1);
}

} // namespace

// Each private slot is one test. QtTest runs initTestCase once, then init before every test, and
// feeds each test that has a _data slot one row at a time.
class MainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void screensizeCentresTheControls_data();
    void screensizeCentresTheControls();
    void keyboardFrameToggles();
    void contentGrowsWithTheWindow();
    void toolbarCaptionsStayWholeWhenGrown();
    void fullScreenIsEachChildsOwn();
    void easyReadLettersAreEachChildsOwn();
    void englishIsEachChildsOwn();
    void headingSizesItselfToItsText();
    void placementDefaultsAndSaving();
    void resizeSnapsUnlessMinimised();
    void missingPictureLeavesOnlyItsButtonBare();
    void picturesShowTheWordsTheCharactersSay_data();
    void picturesShowTheWordsTheCharactersSay();
    void userValuesOnAnEmptyMachine();
    void toolbarHideAndShowStoreTheFlag();
    void toolbarValueTwoChangesNothing();
    void storedOptionFlagsSetTheMarks();
    void optionToggleStoresAtOnce();
    void keyboardKeys_data();
    void keyboardKeys();
    void toolbarCommandsClearTheScreenOrNot();
    void editCommandsOpenTheFilesInOrder();
    void wheelOverTheNameBoxKeepsTheChild();
    void terminalEditorsGetATerminalOfTheirOwn_data();
    void terminalEditorsGetATerminalOfTheirOwn();
    void aboutBoxHidesTheMainWindowUntilClosed();
    void activateStepRunsOnlyAfterAShow();
    void rightClickOpensThePopupOnlyWhenEnabled();
    void chooseCharactersHidesTheMainWindow();
};

void MainWindow::initTestCase()
{
    // Builds the "home" app folder that every test uses. missingPictureLeavesOnlyItsButtonBare
    // swaps it for another folder and builds "home" again afterwards.
    testing::makeAppFolder(QStringLiteral("home"));
}

void MainWindow::init()
{
    // Each test starts with a new child who has nothing stored, so stored flags and placements
    // from one test cannot reach the next.
    testing::freshChild();
}

void MainWindow::screensizeCentresTheControls_data()
{
    // "inner" is the size given to the central widget, "name" the object to check, and "pos" its
    // expected top-left corner after Screensize.
    QTest::addColumn<QSize>("inner");
    QTest::addColumn<bool>("keyboardOpen");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("pos");
    // Sizes in pixels: buttons 153 x 25, TESTWORD 449 x 90, frmkey 457 wide, UNText 225 x 21.
    const QSize big(800, 600), small(647, 409);
    // Worked example: UNText is 225 wide, so x = 800/2 − 225/2 = 400 − 112 = 288, with integer
    // halves. The other rows follow the same rule plus a fixed offset from the middle; CMDNEW
    // gives 400 − 76 − 85 = 239.
    QTest::newRow("800x600 UNText") << big << false << "UNText" << QPoint(288, 320);
    QTest::newRow("800x600 CMDNEW") << big << false << "CMDNEW" << QPoint(239, 363);
    // TESTWORD keeps x = 400 − 224 + 50 = 226 in both states. Its y is the vertical middle plus 5
    // (300 + 5 = 305) with the keyboard closed, and the middle minus 70 (230) with it open. That
    // is the same 75 px rise that keyboardFrameToggles checks.
    QTest::newRow("800x600 TESTWORD closed") << big << false << "TESTWORD" << QPoint(226, 305);
    QTest::newRow("800x600 frmkey closed") << big << false << "frmkey" << QPoint(222, 442);
    QTest::newRow("800x600 CMDRPT closed") << big << false << "CMDRPT" << QPoint(289, 413);
    QTest::newRow("800x600 TESTWORD open") << big << true << "TESTWORD" << QPoint(226, 230);
    QTest::newRow("800x600 frmkey open") << big << true << "frmkey" << QPoint(222, 375);
    QTest::newRow("800x600 CMDCON2 open") << big << true << "CMDCON2" << QPoint(459, 338);
    // At 647 × 409 the middle is (323, 204). The same offsets hold as at 800 × 600: CMDDONE is at
    // 323 − 76 + 85 = 332, and TESTWORD is at 209 = 204 + 5 with the keyboard closed.
    QTest::newRow("647x409 SENTEXT") << small << false << "SENTEXT" << QPoint(99, 312);
    QTest::newRow("647x409 CMDDONE") << small << false << "CMDDONE" << QPoint(332, 357);
    QTest::newRow("647x409 TESTWORD closed") << small << false << "TESTWORD" << QPoint(149, 209);
    QTest::newRow("647x409 frmkey closed") << small << false << "frmkey" << QPoint(145, 346);
    QTest::newRow("647x409 CMDCON2 closed") << small << false << "CMDCON2" << QPoint(382, 317);
    QTest::newRow("647x409 TESTWORD open") << small << true << "TESTWORD" << QPoint(149, 134);
    QTest::newRow("647x409 frmkey open") << small << true << "frmkey" << QPoint(145, 279);
    QTest::newRow("647x409 CMDRPT open") << small << true << "CMDRPT" << QPoint(212, 242);
}

void MainWindow::screensizeCentresTheControls()
{
    QFETCH(QSize, inner);
    QFETCH(bool, keyboardOpen);
    QFETCH(QString, name);
    QFETCH(QPoint, pos);
    frmMain w;
    // The layout places controls by the keyboard frame's current height, so a 120-px frame stands
    // for the open keyboard without clicking the toggle.
    if (keyboardOpen)
        w.frmkey()->resize(w.frmkey()->width(), 120);
    // Only the central widget is resized, and the window is never shown. Screensize is then called
    // by hand, so the positions come from exactly the given inner size.
    w.centralWidget()->resize(inner);
    w.Screensize();
    QCOMPARE(control(w, name)->pos(), pos);
}

void MainWindow::keyboardFrameToggles()
{
    frmMain w;
    testing::quiet(w);
    w.show();
    w.centralWidget()->resize(800, 600);
    w.Screensize();
    // 17 px is the closed keyboard frame at this size, and the caption offers to open it.
    QCOMPARE(w.frmkey()->height(), 17);
    QCOMPARE(w.frmkey()->caption(), QStringLiteral("Show Keyboard"));
    // The closed position is kept so that both toggles can be measured against it.
    const int closedTop = w.TESTWORD()->y();

    w.frmkey_Click();
    QCOMPARE(w.frmkey()->height(), 120);
    QCOMPARE(w.frmkey()->caption(), QStringLiteral("Hide Keyboard"));
    // Opening the keyboard lifts the test screen by 75 px, matching the closed and open data rows
    // (305 to 230).
    QCOMPARE(w.TESTWORD()->y(), closedTop - 75);
    // The toggle puts the test screen where the layout puts it for the open keyboard.
    const QList<QPoint> toggled = {w.CMDRPT()->pos(), w.CMDCON2()->pos(), w.TESTWORD()->pos(),
                                   w.frmkey()->pos()};
    // A fresh layout pass must give the same positions the toggle gave. Otherwise the next resize
    // would make the controls jump.
    w.Screensize();
    QCOMPARE((QList<QPoint>{w.CMDRPT()->pos(), w.CMDCON2()->pos(), w.TESTWORD()->pos(),
                            w.frmkey()->pos()}),
             toggled);

    w.frmkey_Click();
    QCOMPARE(w.frmkey()->height(), 17);
    QCOMPARE(w.frmkey()->caption(), QStringLiteral("Show Keyboard"));
    QCOMPARE(w.TESTWORD()->y(), closedTop);
}

void MainWindow::contentGrowsWithTheWindow()
{
    frmMain w;
    testing::quiet(w);
    // The window must have finished activating before the resize, because activating puts back the
    // saved size and would undo one set earlier.
    showActivated(w);
    // DrawImage puts the pictures on the buttons, so the icon checks below have something to find.
    w.DrawImage();
    const QSize button = w.CMDCON()->size();
    const QRect key = page(w).cmdalpha(0)->geometry();
    const double answerPoints = w.TESTWORD()->font().pointSizeF();

    // Resizing is handled through the event loop, so the scale is polled until it reaches 2.0
    // rather than read at once.
    w.resize(2 * layout::kDesignWidth, 2 * layout::kDesignHeight);
    QTRY_COMPARE(w.contentScale(), 2.0);
    QCOMPARE(w.CMDCON()->size(), button * 2);
    // A keyboard key doubles both its position and its size, so its whole rectangle scales about
    // the central widget's corner.
    QCOMPARE(page(w).cmdalpha(0)->geometry(), QRect(key.topLeft() * 2, key.size() * 2));
    QCOMPARE(w.TESTWORD()->font().pointSizeF(), answerPoints * 2);
    QCOMPARE(w.frmkey()->height(), 2 * layout::kKeyboardClosedHeight);
    // The offsets from the middle grow too: CMDNEW sits 170 px left of the middle.
    const QWidget *central = w.centralWidget();
    // At design size the same offset is 85 px, as in the data rows (239 = 400 − 76 − 85). At scale
    // 2 it becomes 170, while the button width doubles too.
    QCOMPARE(w.CMDNEW()->x(), central->width() / 2 - w.CMDNEW()->width() / 2 - 170);
    QVERIFY(!w.CMDCON()->icon().isNull());
    // The picture is drawn at the grown button size, not at its design size.
    QCOMPARE(w.CMDCON()->iconSize(), w.CMDCON()->size());
    // The characters grow with it, and stand as far from the middle as the controls do.
    QCOMPARE(page(w).agent()->contentScale(), 2.0);
    // fromCentre multiplies its offset by the scale: (−65, 50) becomes (−130, 100) at 2.0.
    QCOMPARE(w.fromCentre(-65, 50), w.centre() + QPoint(-130, 100));

    // The keyboard opens to its grown height and closes again.
    w.frmkey_Click();
    QVERIFY(w.keyboardOpen());
    QCOMPARE(w.frmkey()->height(), 2 * layout::kKeyboardOpenHeight);
    w.frmkey_Click();
    QCOMPARE(w.frmkey()->height(), 2 * layout::kKeyboardClosedHeight);

    // Back at the design size everything is exactly as it was.
    w.resize(layout::kDesignWidth, layout::kDesignHeight);
    QTRY_COMPARE(w.contentScale(), 1.0);
    QCOMPARE(w.CMDCON()->size(), button);
    QCOMPARE(page(w).cmdalpha(0)->geometry(), key);
    QCOMPARE(w.TESTWORD()->font().pointSizeF(), answerPoints);
    QCOMPARE(w.frmkey()->height(), layout::kKeyboardClosedHeight);
    QCOMPARE(page(w).agent()->contentScale(), 1.0);
    QCOMPARE(w.fromCentre(-65, 50), w.centre() + QPoint(-65, 50));
}

// Letters do not grow exactly in step with their size. A caption that just fits at the design
// size must take no larger share of its grown button than it did, or the style cuts out its
// middle ("Edit…ying" at full screen on a 1920 x 1200 screen).
void MainWindow::toolbarCaptionsStayWholeWhenGrown()
{
    frmMain w;
    testing::quiet(w);
    showActivated(w);
    // The share is the caption's text advance divided by its button's width. A larger share at a
    // grown size than at design size means the caption no longer fits as it did.
    const auto share = [](const QToolButton *b) {
        return QFontMetricsF(b->font()).horizontalAdvance(b->text()) / b->width();
    };
    // Keyed by caption text, so each toolbar caption must be distinct or one entry would overwrite
    // another.
    QHash<QString, double> design;
    for (const QToolButton *b : page(w).toolbar())
        design.insert(b->text(), share(b));
    // The fractional scales 2.5 and 2.75 are included because rounding of font and button sizes
    // differs most there.
    for (double s : {2.0, 2.5, 2.75, 3.0}) {
        // ceil keeps the window from being a pixel short of the scale. The contentScale check
        // still allows 0.07 either way.
        w.resize(int(std::ceil(layout::kDesignWidth * s)),
                 int(std::ceil(layout::kDesignHeight * s)));
        QTRY_VERIFY(std::abs(w.contentScale() - s) < 0.07);
        for (const QToolButton *b : page(w).toolbar())
            QVERIFY2(share(b) <= design.value(b->text()) + 0.005,
                     qPrintable(QStringLiteral("%1 at %2").arg(b->text()).arg(s)));
    }
}

void MainWindow::fullScreenIsEachChildsOwn()
{
    frmMain w;
    QVERIFY(!page(w).menu("mnufullscreen")->isChecked());
    QCOMPARE(page(w).menu("mnufullscreen")->shortcut(), QKeySequence(Qt::Key_F11));
    page(w).menu("mnufullscreen")->trigger();
    QVERIFY(w.isFullScreen());
    QCOMPARE(stored(QStringLiteral("FullScreen")).toInt(), 1);

    // Another child signs in: the window follows that child's choice.
    testing::freshChild();
    w.GetUserValues();
    QVERIFY(!w.isFullScreen());
    QVERIFY(!page(w).menu("mnufullscreen")->isChecked());
    // Writing straight into the new child's key stands for a choice that child made earlier; the
    // next GetUserValues must apply it.
    store::WriteSetting(QStringLiteral("HKLM"), userKey(ProgramState::instance().currentUser),
                        QStringLiteral("FullScreen"), QStringLiteral("D"), 1);
    w.GetUserValues();
    QVERIFY(w.isFullScreen());
    QVERIFY(page(w).menu("mnufullscreen")->isChecked());
    page(w).menu("mnufullscreen")->trigger();
    QVERIFY(!w.isFullScreen());
    QCOMPARE(stored(QStringLiteral("FullScreen")).toInt(), 0);
}

void MainWindow::easyReadLettersAreEachChildsOwn()
{
    frmMain w;
    testing::quiet(w);
    showActivated(w);
    // Takes only the first family name, or an empty string when the font lists none.
    const auto family = [](const QWidget *c) { return c->font().families().value(0); };
    const QString easy = QStringLiteral("OpenDyslexic");
    QVERIFY(!page(w).menu("mnueasyread")->isChecked());
    QVERIFY(family(w.TESTWORD()) != easy);
    // The window is grown before the toggle, so the later checks show that easy-read letters keep
    // the grown size and the layout.
    w.resize(2 * layout::kDesignWidth, 2 * layout::kDesignHeight);
    QTRY_COMPARE(w.contentScale(), 2.0);
    const QSize button = w.CMDCON()->size();

    page(w).menu("mnueasyread")->trigger();
    QVERIFY(page(w).menu("mnueasyread")->isChecked());
    QCOMPARE(stored(QStringLiteral("EasyRead")).toInt(), 1);
    // Keys 0 and 11 of the on-screen keyboard are checked along with the text fields, so the keys
    // change font as well.
    for (const QWidget *c :
         std::initializer_list<const QWidget *>{w.TESTWORD(), w.WORDTEXT(), w.SENTEXT(), w.Label1(),
                                                page(w).cmdalpha(0), page(w).cmdalpha(11)})
        QCOMPARE(family(c), easy);
    QVERIFY(w.WORDTEXT()->font().letterSpacing() > 100);
    // Still grown with the window, and the controls keep their places.
    QCOMPARE(w.WORDTEXT()->font().pointSizeF(), 24.0);
    QCOMPARE(w.CMDCON()->size(), button);

    // The next child has it off; coming back to this child turns it on again.
    const QString first = ProgramState::instance().currentUser;
    testing::freshChild();
    w.GetUserValues();
    QVERIFY(family(w.TESTWORD()) != easy);
    ProgramState::instance().currentUser = first;
    w.GetUserValues();
    QCOMPARE(family(w.TESTWORD()), easy);
    page(w).menu("mnueasyread")->trigger();
    QVERIFY(family(w.TESTWORD()) != easy);
    QCOMPARE(w.WORDTEXT()->font().pointSizeF(), 24.0);
}

void MainWindow::englishIsEachChildsOwn()
{
    frmMain w;
    // menuBox returns the submenu itself, while menu returns a single action by object name.
    QMenu *english = page(w).menuBox("mnuenglish");
    QVERIFY(page(w).menuBox("mnuopt")->actions().contains(english->menuAction()));
    QCOMPARE(english->title(), QStringLiteral("&English"));
    QCOMPARE(english->accessibleName(), QStringLiteral("English"));
    // The mark of each item, in menu order (American, British, Canadian, Australian).
    const auto marks = [&] {
        QString out;
        for (const char *code : {"en_US", "en_GB", "en_CA", "en_AU"})
            out += page(w).menu(qPrintable(QStringLiteral("mnuenglish(%1)").arg(code)))->isChecked()
                       ? QLatin1Char('x')
                       : QLatin1Char('-');
        return out;
    };
    // Nothing stored: the system's English, one mark only.
    const english::Variant system = english::fromLocale(QLocale::system().name());
    // Only the count is checked here, because which item is marked depends on the system locale.
    QCOMPARE(marks().count(QLatin1Char('x')), 1);
    QCOMPARE(SpeechEngine::englishVoice(), english::speechVoice(system));

    page(w).menu("mnuenglish(en_GB)")->trigger();
    QCOMPARE(marks(), QStringLiteral("-x--"));
    QCOMPARE(stored(QStringLiteral("English"), QStringLiteral("S")).toString(),
             QStringLiteral("en_GB"));
    // British English selects the speech voice "en"; Canadian selects "en-us", as checked further
    // down.
    QCOMPARE(SpeechEngine::englishVoice(), QStringLiteral("en"));
    // Choosing it again keeps it: the items work as one choice, never none.
    page(w).menu("mnuenglish(en_GB)")->trigger();
    QCOMPARE(marks(), QStringLiteral("-x--"));

    // Another child: that child's own choice, and the accent follows.
    const QString first = ProgramState::instance().currentUser;
    testing::freshChild();
    w.GetUserValues();
    QCOMPARE(marks().count(QLatin1Char('x')), 1);
    // A new child gets the system's English, not the previous child's choice.
    QCOMPARE(SpeechEngine::englishVoice(), english::speechVoice(system));
    store::WriteSetting(QStringLiteral("HKLM"), userKey(ProgramState::instance().currentUser),
                        QStringLiteral("English"), QStringLiteral("S"), QStringLiteral("en_CA"));
    w.GetUserValues();
    QCOMPARE(marks(), QStringLiteral("--x-"));
    QCOMPARE(SpeechEngine::englishVoice(), QStringLiteral("en-us"));
    // Switching back rereads the first child's stored "en_GB", which brings back both its mark and
    // its voice.
    ProgramState::instance().currentUser = first;
    w.GetUserValues();
    QCOMPARE(marks(), QStringLiteral("-x--"));
    QCOMPARE(SpeechEngine::englishVoice(), QStringLiteral("en"));
}

void MainWindow::headingSizesItselfToItsText()
{
    frmMain w;
    testing::quiet(w);
    w.show();
    // Label1 is shown on its own, so the test does not depend on which screen is up.
    w.Label1()->show();
    const int nameWidth = w.Label1()->width();
    w.Label1()->setText(QStringLiteral("ENTER SPELLING WORD NUMBER 12, AND ITS SENTENCE BELOW"));
    // The label resizes after its text changes, so its width is polled.
    QTRY_VERIFY(w.Label1()->width() > nameWidth);
    const int W = w.centralWidget()->width();
    // The heading stays centred at its new width, using integer halves as in the layout rows.
    QCOMPARE(w.Label1()->x(), W / 2 - w.Label1()->width() / 2);
    // ScreenClear always puts the name screen's heading back.
    w.ScreenClear();
    QCOMPARE(w.Label1()->text(), QStringLiteral("PLEASE ENTER OR SELECT YOUR NAME"));
    // Going back to the name heading also gives back the width that heading had.
    QCOMPARE(w.Label1()->width(), nameWidth);
}

void MainWindow::placementDefaultsAndSaving()
{
    // Pointing the configuration home at a temporary folder keeps this test's saved placement away
    // from the real settings and from other tests.
    QTemporaryDir config;
    qputenv("WORDLARK_CONFIG_HOME", config.path().toUtf8());
    // Reads the four saved placement values, giving "none" for any that is missing.
    const auto storedPlacement = [] {
        QStringList v;
        for (const char *k : {"MainLeft", "MainTop", "MainWidth", "MainHeight"})
            v << store::GetAppSetting(QStringLiteral("Wordlark"), QStringLiteral("Settings"),
                                      QString::fromLatin1(k), QStringLiteral("none"));
        return v;
    };
    {
        frmMain w;
        testing::quiet(w);
        w.show();
        // activateStep is called directly, so the placement is put in place before it is read.
        w.activateStep();
        // Nothing stored: 1000, 1000, and the stored default width 6500 snapped to 9700.
        const layout::Placement p = w.placementTwips();
        QCOMPARE(p.left, 1000.0);
        QCOMPARE(p.top, 1000.0);
        QCOMPARE(p.width, 9700.0);
        QCOMPARE(p.height, 6500.0);
        // Closing the window is what writes the placement, as the next check shows.
        w.close();
    }
    QCOMPARE(storedPlacement(), (QStringList{"1000", "1000", "9700", "6500"}));
    {
        frmMain w;
        testing::quiet(w);
        w.showMaximized();
        QTRY_VERIFY(w.isMaximized());
        // The values from the first window are still there after this close.
        w.close(); // a maximised window saves nothing
    }
    QCOMPARE(storedPlacement(), (QStringList{"1000", "1000", "9700", "6500"}));
    qunsetenv("WORDLARK_CONFIG_HOME");
}

void MainWindow::resizeSnapsUnlessMinimised()
{
    frmMain w;
    testing::quiet(w);
    w.show();
    // The placement is in twips: left, top, width, height. 9000 × 5000 comes out as 9700 × 6000,
    // which at 15 twips per pixel is 647 × 400 px (9700/15 ≈ 646.7).
    w.setPlacementTwips({1500, 1500, 9000, 5000});
    QTRY_COMPARE(w.placementTwips().width, 9700.0);
    QCOMPARE(w.placementTwips().height, 6000.0);
    QCOMPARE(w.width(), 647);
    QCOMPARE(w.height(), 400);

    w.showMinimized();
    QTRY_VERIFY(w.isMinimized());
    const QPoint before = w.TESTWORD()->pos();
    // While minimised, resizeStep must leave the controls where they are.
    w.resizeStep();
    QCOMPARE(w.TESTWORD()->pos(), before);
}

void MainWindow::missingPictureLeavesOnlyItsButtonBare()
{
    // Builds an app folder without images/new.gif, so only the CMDNEW picture is missing.
    testing::makeAppFolder(QStringLiteral("no-new"), {QStringLiteral("images/new.gif")});
    {
        frmMain w;
        w.DrawImage();
        QVERIFY(w.CMDNEW()->icon().isNull());
        // Every other button still gets its picture. The object name in the failure message shows
        // which one did not.
        for (QPushButton *b : {w.CMDCON(), w.CMDOLD(), w.CMDNEXT(), w.CMDDONE(), w.CMDRPT(),
                               w.CMDCON2(), w.cmdgame(0), w.cmdgame(1), w.cmdgame(2)})
            QVERIFY2(!b->icon().isNull(), qPrintable(b->objectName()));
    }
    // The shared "home" folder is built again so later tests find every picture.
    testing::makeAppFolder(QStringLiteral("home"));
}

void MainWindow::picturesShowTheWordsTheCharactersSay_data()
{
    QTest::addColumn<QString>("button");
    // "spoken" is a phrase a character says that names the button.
    QTest::addColumn<QString>("spoken"); // how a character names it
    QTest::newRow("continue") << "CMDCON"
                              << "press the continue button";
    QTest::newRow("new week") << "CMDNEW"
                              << "please Click on New Week";
    QTest::newRow("start test") << "CMDOLD"
                                << "click on the start test button";
    QTest::newRow("start") << "CMDDONE"
                           << "press start to begin the test";
    QTest::newRow("repeat") << "CMDRPT"
                            << "click on the I didn't hear you button";
    QTest::newRow("finished") << "CMDCON2"
                              << "press the finished button";
}

// The words on each picture (shown again as its tooltip) are the ones the characters use.
void MainWindow::picturesShowTheWordsTheCharactersSay()
{
    QFETCH(QString, button);
    QFETCH(QString, spoken);
    frmMain w;
    w.DrawImage();
    // The tooltip holds the words shown on the picture.
    const QString words = control(w, button)->toolTip();
    QVERIFY(!words.isEmpty());
    // Both strings are padded with spaces so only whole words match. "start test" matches inside "
    // click on the start test button ", but "art" would not match inside "start". The match
    // ignores case, so "New Week" matches "new week".
    const QString padded = QStringLiteral(" ") + spoken + QStringLiteral(" ");
    QVERIFY2(
        padded.contains(QStringLiteral(" ") + words + QStringLiteral(" "), Qt::CaseInsensitive),
        qPrintable(words));
}

void MainWindow::userValuesOnAnEmptyMachine()
{
    // Nothing is set up by hand, so every value below is a default applied to a child with nothing
    // stored.
    frmMain w; // its load step reads the values of a child with nothing stored
    const ProgramState &st = ProgramState::instance();
    QCOMPARE(st.toolbarFlag, qint16(0));
    QVERIFY(!page(w).tbar1(0)->isHidden());
    QVERIFY(!page(w).menu("mnuhide")->isChecked());
    QVERIFY(page(w).menu("mnujoke")->isChecked() && page(w).menu("mnucharhelp")->isChecked() &&
            page(w).menu("mnuintroon")->isChecked());
    // The four role names are joined in the order start, intro, ask, check.
    QCOMPARE(st.roles.start + st.roles.intro + st.roles.ask + st.roles.check,
             QStringLiteral("GenieRobbyMerlinPeedy"));
    QCOMPARE(st.firstVisit, QStringLiteral("true"));
    QCOMPARE(st.updateCheckDate, today());
    QCOMPARE(stored(QStringLiteral("Toolbar")).toInt(), 0); // written back by the show
    QCOMPARE(w.windowTitle(), QStringLiteral("Vantorel Inc's Wordlark, V4.15"));
}

void MainWindow::toolbarHideAndShowStoreTheFlag()
{
    frmMain w;
    // ShowMenu is needed first, because the toolbar starts disabled, as
    // rightClickOpensThePopupOnlyWhenEnabled shows.
    w.ShowMenu();
    page(w).menu("mnuhidetbar")->trigger(); // "Hide toolbar" from the right-click popup
    // The toolbar list can hold null entries; these are skipped.
    for (QToolButton *b : page(w).toolbar())
        if (b)
            QVERIFY(b->isHidden());
    QVERIFY(page(w).menu("mnuhide")->isChecked());
    // With the toolbar hidden, each picture moves up 56 px, from 56 to 0 and from 112 to 56.
    // Showing the toolbar puts them back.
    QCOMPARE(page(w).control("Image1")->y(), 0);
    QCOMPARE(page(w).control("Image2")->y(), 56);
    QCOMPARE(ProgramState::instance().toolbarFlag, qint16(1));
    QCOMPARE(stored(QStringLiteral("Toolbar")).toInt(), 1);

    page(w).menu("mnuhide")->trigger(); // Options > Hide toolbar again shows it
    for (QToolButton *b : page(w).toolbar())
        if (b)
            QVERIFY(!b->isHidden());
    QVERIFY(!page(w).menu("mnuhide")->isChecked());
    QCOMPARE(page(w).control("Image1")->y(), 56);
    QCOMPARE(page(w).control("Image2")->y(), 112);
    QCOMPARE(stored(QStringLiteral("Toolbar")).toInt(), 0);
}

void MainWindow::toolbarValueTwoChangesNothing()
{
    frmMain w;
    // The toolbar is hidden first. The stored value 2, which is neither 0 nor 1, must then leave
    // it hidden, keep the mark and write nothing back.
    w.HideToolbar();
    setting::writeFlag(setting::Toolbar, 2);
    w.GetUserValues();
    QVERIFY(page(w).tbar1(0)->isHidden());
    QVERIFY(page(w).menu("mnuhide")->isChecked());
    QCOMPARE(stored(QStringLiteral("Toolbar")).toInt(), 2); // nothing written back
}

void MainWindow::storedOptionFlagsSetTheMarks()
{
    frmMain w;
    setting::writeFlag(setting::Jokes, 0);
    // Help keeps its default mark (checked), because 5 matches neither case.
    setting::writeFlag(setting::Help, 5); // neither 0 nor 1: the mark stays as it is
    setting::writeFlag(setting::Intros, 1);
    // The mark is cleared by hand so that the stored 1 is seen to check it again.
    page(w).menu("mnuintroon")->setChecked(false);
    w.GetUserValues();
    QVERIFY(!page(w).menu("mnujoke")->isChecked());
    QVERIFY(page(w).menu("mnucharhelp")->isChecked());
    QVERIFY(page(w).menu("mnuintroon")->isChecked());
    QCOMPARE(ProgramState::instance().jokesFlag, qint16(0));
}

void MainWindow::optionToggleStoresAtOnce()
{
    frmMain w;
    QVERIFY(page(w).menu("mnujoke")->isChecked());
    // Each trigger flips the mark and writes the flag at once, with no separate save step.
    page(w).menu("mnujoke")->trigger();
    QVERIFY(!page(w).menu("mnujoke")->isChecked());
    QCOMPARE(ProgramState::instance().jokesFlag, qint16(0));
    QCOMPARE(stored(QStringLiteral("Jokes")).toInt(), 0);
    page(w).menu("mnujoke")->trigger();
    QVERIFY(page(w).menu("mnujoke")->isChecked());
    QCOMPARE(ProgramState::instance().jokesFlag, qint16(1));
    QCOMPARE(stored(QStringLiteral("Jokes")).toInt(), 1);
    page(w).menu("mnuintroon")->trigger();
    QCOMPARE(stored(QStringLiteral("Intros")).toInt(), 0);
    // Intros was toggled but Help was not, so Help still reads back as the empty default.
    QCOMPARE(stored(QStringLiteral("Help")), QVariant()); // untouched items store nothing
}

void MainWindow::keyboardKeys_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("finishEnabled");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("submitted");
    // "key" is the cmdalpha index, and the row name says which key it is. Delete on empty text
    // leaves it empty.
    QTest::newRow("Delete on empty") << "" << 22 << true << "" << 0;
    QTest::newRow("Delete on cat") << "cat" << 22 << true << "ca" << 0;
    QTest::newRow("letter q") << "ca" << 12 << true << "caq" << 0;
    QTest::newRow("colon") << "a" << 9 << true << "a:" << 0;
    QTest::newRow("apostrophe") << "don" << 10 << true << "don'" << 0;
    QTest::newRow("comma") << "a" << 30 << true << "a," << 0;
    QTest::newRow("full stop") << "a" << 31 << true << "a." << 0;
    QTest::newRow("slash") << "a" << 32 << true << "a/" << 0;
    QTest::newRow("question mark") << "a" << 33 << true << "a?" << 0;
    QTest::newRow("Clear") << "kitten" << 34 << true << "" << 0;
    // Enter (11) submits by clicking CMDCON2, and only while that button is enabled. The text
    // stays as typed either way.
    QTest::newRow("Enter while finish is disabled") << "cat" << 11 << false << "cat" << 0;
    QTest::newRow("Enter submits") << "cat" << 11 << true << "cat" << 1;
}

void MainWindow::keyboardKeys()
{
    QFETCH(QString, before);
    QFETCH(int, key);
    QFETCH(bool, finishEnabled);
    QFETCH(QString, after);
    QFETCH(int, submitted);
    frmMain w;
    w.TESTWORD()->setText(before);
    // Whether the finish button is enabled decides whether Enter counts as a click.
    w.CMDCON2()->setEnabled(finishEnabled);
    // The spy counts clicks on the finish button, which is how a submit is seen.
    QSignalSpy clicks(w.CMDCON2(), &QPushButton::clicked);
    page(w).cmdalpha(key)->click();
    QCOMPARE(w.TESTWORD()->text(), after);
    QCOMPARE(clicks.count(), submitted);
}

void MainWindow::toolbarCommandsClearTheScreenOrNot()
{
    frmMain w;
    testing::quiet(w);
    w.show();
    // The window must be active so that the F1 key later reaches it.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.ShowMenu();
    ProgramState &st = ProgramState::instance();

    // Help opens the help without touching the screen or the test.
    w.CMDCON()->show();
    // interrupt is cleared so that any rise in it can only come from the command.
    st.interrupt = 0;
    page(w).tbar1(7)->click();
    QVERIFY(!w.CMDCON()->isHidden());
    QCOMPARE(st.interrupt, 0);
    // openHelpViewer is non-null only while a help viewer is open.
    QVERIFY(openHelpViewer());
    QCOMPARE(openHelpViewer()->currentPage(), QStringLiteral("index.html"));

    // Games: the prelude (a running test is told to stop), then the games screen.
    st.helpTopic = 6;
    page(w).tbar1(8)->click();
    QVERIFY(w.CMDCON()->isHidden());
    QCOMPARE(st.interrupt, 1);
    QCOMPARE(st.helpTopic, 7);
    for (int i = 0; i < 3; ++i)
        QVERIFY(!w.cmdgame(i)->isHidden() && !w.Shape1(i)->isHidden());
    // Side by side, none over another.
    QVERIFY(w.cmdgame(0)->geometry().right() < w.cmdgame(1)->x());
    QVERIFY(w.cmdgame(1)->geometry().right() < w.cmdgame(2)->x());

    // F1 opens the window's own topic.
    openHelpViewer()->close();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // After Games, F1 opens games.html rather than the index that the Help button opened.
    QTest::keyClick(&w, Qt::Key_F1);
    QVERIFY(openHelpViewer());
    QCOMPARE(openHelpViewer()->currentPage(), QStringLiteral("games.html"));
    openHelpViewer()->close();

    // New Week: the prelude puts the help topic back to 1 and raises the interrupt flag.
    st.interrupt = 0;
    // tbar1(1) is New Week. Its prelude also hides the games screen.
    page(w).tbar1(1)->click();
    QCOMPARE(st.interrupt, 1);
    QCOMPARE(st.helpTopic, 1);
    QVERIFY(w.cmdgame(0)->isHidden());

    // Start Over also disables the toolbar.
    page(w).tbar1(0)->click();
    QVERIFY(!page(w).tbar1(10)->isEnabled());
}

void MainWindow::editCommandsOpenTheFilesInOrder()
{
    // Each entry is a program followed by its arguments.
    QList<QStringList> started;
    // The starter records the command instead of running it, and reports success so the command
    // goes on to the next file.
    setProcessStarterForTesting([&](const QString &program, const QStringList &args) {
        started << (QStringList{program} + args);
        return true;
    });
    // "%f" is replaced by the file path, so the path is the last argument of each recorded
    // command.
    setDefaultTextEditorForTesting(QStringLiteral("sh %f"), false);
    frmMain w;
    w.ShowMenu();
    w.CMDCON()->show();
    // cleanPath removes doubled or trailing separators before the paths are compared.
    const auto lastArgs = [&] {
        QStringList paths;
        for (const QStringList &cmd : started)
            paths << QDir::cleanPath(cmd.last());
        return paths;
    };
    const QString home = qEnvironmentVariable("WORDLARK_HOME");
    // A child's files live under Users/<name> inside the app home.
    const QString user =
        QDir(home).filePath(QStringLiteral("Users/") + ProgramState::instance().currentUser);
    page(w).tbar1(3)->click();
    QVERIFY(w.CMDCON()->isHidden()); // Edit Words clears the screen first
    // One editor is started per file, words before sentences.
    QCOMPARE(lastArgs(), (QStringList{user + "/words.dat", user + "/sens.dat"}));

    started.clear();
    page(w).tbar1(4)->click();
    // tbar1(4) opens the four shared list files, in this order.
    QCOMPARE(lastArgs(), (QStringList{home + "/data/quotes.lst", home + "/data/correct.lst",
                                      home + "/data/wrong.lst", home + "/data/intro.lst"}));
    // The hooks are put back so later tests start real programs and read the real editor setting.
    setProcessStarterForTesting({});
    setDefaultTextEditorForTesting(QString(), false);
}

void MainWindow::wheelOverTheNameBoxKeepsTheChild()
{
    frmMain w;
    testing::quiet(w);
    // Two names are added so a wheel step has another entry it could move to.
    w.UNText()->addItems({QStringLiteral("Ann"), QStringLiteral("Bob")});
    w.UNText()->setCurrentIndex(0);
    w.UNText()->show();
    w.show();
    for (QWidget *target :
         {static_cast<QWidget *>(w.UNText()), static_cast<QWidget *>(w.UNText()->lineEdit())}) {
        const QPointF at(5, 5);
        // A delta of −120 is one notch of the wheel downwards.
        QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // The event goes to the combo box and to its line edit, so UNText must be editable for
        // lineEdit() to be non-null.
        QApplication::sendEvent(target, &wheel);
        // The wheel must not change the chosen child from either target.
        QCOMPARE(w.UNText()->currentIndex(), 0);
    }
}

void MainWindow::terminalEditorsGetATerminalOfTheirOwn_data()
{
    QTest::addColumn<bool>("terminal");
    QTest::addColumn<bool>("haveTerminalEmulator");
    QTest::addColumn<QStringList>("expected");
    const QString f = QStringLiteral("/tmp/w.dat");
    // A graphical editor is run directly with the file.
    QTest::newRow("graphical") << false << false << QStringList{QStringLiteral("vim"), f};
    QTest::newRow("in a terminal window")
        << true << true
        << QStringList{QStringLiteral("x-terminal-emulator"), QStringLiteral("-e"),
                       QStringLiteral("vim"), f};
    // Never started without a terminal, where it would take over the program's own.
    QTest::newRow("no terminal to run in") << true << false << QStringList{};
}

void MainWindow::terminalEditorsGetATerminalOfTheirOwn()
{
    QFETCH(bool, terminal);
    QFETCH(bool, haveTerminalEmulator);
    QFETCH(QStringList, expected);
    // The stub programs live in a temporary folder that becomes the whole PATH, so only they can
    // be found.
    QTemporaryDir bin;
    const auto addProgram = [&](const QString &name) {
        QFile p(bin.filePath(name));
        QVERIFY(p.open(QIODevice::WriteOnly));
        p.write("#!/bin/sh\n");
        p.close();
        // The owner-execute bit is what lets the PATH lookup accept the stub.
        p.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    addProgram(QStringLiteral("vim"));
    if (haveTerminalEmulator)
        addProgram(QStringLiteral("x-terminal-emulator"));
    const QByteArray oldPath = qgetenv("PATH");
    const QByteArray oldVisual = qgetenv("VISUAL");
    const QByteArray oldEditor = qgetenv("EDITOR");
    qputenv("PATH", bin.path().toLocal8Bit());
    // VISUAL and EDITOR are cleared so the default editor set below decides the command.
    qunsetenv("VISUAL");
    qunsetenv("EDITOR");
    // "%F" is replaced by the path, and the flag marks the editor as one that needs a terminal.
    setDefaultTextEditorForTesting(QStringLiteral("vim %F"), terminal);
    const QStringList cmd = editorCommand(QStringLiteral("/tmp/w.dat"));
    setDefaultTextEditorForTesting(QString(), false);
    // The environment is put back before the comparison, so a failed comparison cannot leave PATH
    // changed.
    qputenv("PATH", oldPath);
    qputenv("VISUAL", oldVisual);
    qputenv("EDITOR", oldEditor);
    QCOMPARE(cmd, expected);
}

void MainWindow::aboutBoxHidesTheMainWindowUntilClosed()
{
    frmMain w;
    testing::quiet(w);
    w.show();
    page(w).menu("mnuabout")->trigger();
    // Opening the about box hides the main window until the box closes.
    QVERIFY(!w.isVisible());
    auto *about = w.findChild<QDialog *>(QStringLiteral("frmAbout"));
    QVERIFY(about && about->isVisible());
    // The version reads V4.15 in the title and 4.1.5 in the label.
    QCOMPARE(about->windowTitle(), QStringLiteral("About Vantorel Inc's Wordlark, V4.15"));
    QCOMPARE(about->findChild<QLabel *>(QStringLiteral("lblVersion"))->text(),
             QStringLiteral("Version 4.1.5"));
    QTest::keyClick(about, Qt::Key_Escape); // OK is also the cancel button
    QVERIFY(w.isVisible());
}

void MainWindow::activateStepRunsOnlyAfterAShow()
{
    // The activate step makes "Visit Us" visible again, which shows whether it ran.
    frmMain w;
    testing::quiet(w);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // The wait lets the activate step from the first show finish before Visit Us is hidden;
    // otherwise that step could show it again.
    QTest::qWait(400);
    page(w).tbar1(10)->hide();

    // Activated without being shown again (back from another program, a message box closed).
    QEvent activate(QEvent::WindowActivate);
    // A bare WindowActivate stands for coming back from another program without a new show.
    QApplication::sendEvent(&w, &activate);
    // The wait gives a step that might run time to do so before the check.
    QTest::qWait(400);
    QVERIFY(page(w).tbar1(10)->isHidden());

    // Shown again after another of our windows: the step runs.
    w.hide();
    w.show();
    // A real hide and show runs the step, which shows Visit Us again.
    QTRY_VERIFY(!page(w).tbar1(10)->isHidden());

    // With the toolbar hidden, Visit Us stays hidden with the rest of it.
    w.HideToolbar();
    QVERIFY(page(w).tbar1(10)->isHidden());
    w.hide();
    w.show();
    QTest::qWait(500);
    QVERIFY(page(w).tbar1(10)->isHidden());
    // The toolbar is shown again so the window ends in its usual state.
    w.ShowToolbar();
}

void MainWindow::rightClickOpensThePopupOnlyWhenEnabled()
{
    frmMain w;
    testing::quiet(w);
    w.show();
    // tbar1(4) is used here because the toolbar is still disabled and must not open the popup.
    QTest::mouseClick(page(w).tbar1(4), Qt::RightButton);
    QVERIFY(!page(w).menuBox("mnupop")->isVisible()); // the toolbar starts disabled
    w.ShowMenu();
    QTest::mouseClick(page(w).tbar1(4), Qt::RightButton);
    QTRY_VERIFY(page(w).menuBox("mnupop")->isVisible());
    // The popup holds only the Hide toolbar item.
    QCOMPARE(page(w).menuBox("mnupop")->actions(), QList<QAction *>{page(w).menu("mnuhidetbar")});
    // The popup is closed so it does not stay open after the test.
    page(w).menuBox("mnupop")->hide();
}

void MainWindow::chooseCharactersHidesTheMainWindow()
{
    frmMain w;
    testing::quiet(w);
    w.show();
    w.CMDCON()->show();
    w.ShowMenu();
    // Options clears the screen, hides the main window and sets help topic 8 before the options
    // dialog opens.
    page(w).tbar1(5)->click(); // Options
    QVERIFY(!w.isVisible());
    QVERIFY(w.CMDCON()->isHidden());
    QCOMPARE(ProgramState::instance().helpTopic, 8);
    auto *dialog = w.findChild<QDialog *>(QStringLiteral("frmOptions"));
    QVERIFY(dialog && dialog->isVisible());
    // Closing the dialog brings the main window back.
    dialog->close();
    QVERIFY(w.isVisible());
}

// QTEST_MAIN creates the application object and runs these tests. The .moc include is needed
// because a Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(MainWindow)
#include "tst_mainwindow.moc"
