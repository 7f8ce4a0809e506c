/*
 * Tests that frmMain opens the word search and word scramble games, both from the Games menu and
 * from the games screen's buttons. While a game is open the main window is hidden, and it comes
 * back when the game closes. With no saved words, choosing a game shows a message and opens
 * nothing. init builds a new GameFixture and main window for each test and cuts the main window's
 * greeting, start-over and name-screen connections. openGame finds the game window by object name
 * among the visible top-level widgets.
 */
#include "gamefixture.h"

#include "app/frmmain.h"
#include "app/screenflow.h"
#include "games/gameslauncher.h"
#include "mainpage.h"
#include "users/signin.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace wl;
using wl::testing::page;

namespace
{
// Returns the first visible top-level window named frmSearch or frmScramble, or null if there is
// none; a hidden game window does not count.
QWidget *openGame()
{
    for (QWidget *t : QApplication::topLevelWidgets())
        if ((t->objectName() == "frmSearch" || t->objectName() == "frmScramble") && t->isVisible())
            return t;
    return nullptr;
}
} // namespace

// The Games menu and the games screen's buttons open the games over the main window.
class GamesLauncherTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensTheGame_data();
    void opensTheGame();
    void withoutWordsStartsANewWeek();

private:
    // The fixture is created before the window and destroyed after it (see init and cleanup).
    std::unique_ptr<GameFixture> fx;
    std::unique_ptr<frmMain> w;
};

void GamesLauncherTest::init()
{
    fx = std::make_unique<GameFixture>();
    GameFixture::useTestGenie(false);
    ProgramState::instance().introsFlag = 0;
    w = std::make_unique<frmMain>();
    // The main window alone: no greeting, sign-in or news when it comes back.
    QObject::disconnect(w.get(), &frmMain::activated, nullptr, nullptr);
    QObject::disconnect(w.get(), &frmMain::startOverChosen, nullptr, nullptr);
    QObject::disconnect(&w->flow().signIn(), &SignIn::nameScreenShown, nullptr, nullptr);
    w->show();
}

void GamesLauncherTest::cleanup()
{
    // A game left open by a failed check is closed first. Then the window goes before the fixture
    // it was built over.
    if (QWidget *g = openGame())
        g->close();
    w.reset();
    fx.reset();
}

void GamesLauncherTest::opensTheGame_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("window");
    QTest::newRow("Games > Word search") << "mnusearch"
                                         << "frmSearch";
    QTest::newRow("Games > Word scramble") << "mnuscramble"
                                           << "frmScramble";
    QTest::newRow("word search button") << "cmdgame(0)"
                                        << "frmSearch";
    QTest::newRow("word scramble button") << "cmdgame(1)"
                                          << "frmScramble";
}

void GamesLauncherTest::opensTheGame()
{
    QFETCH(QString, entry);
    QFETCH(QString, window);
    // Two words are written so the game has something to play. The games screen's buttons are
    // shown so the test can check below that opening a game hides them again.
    fx->writeWords({"cat", "dog"});
    for (int i = 0; i < 2; ++i)
        w->cmdgame(i)->show();
    // For the buttons, the comparison gives the index: "cmdgame(1)" compares true, which is 1;
    // "cmdgame(0)" gives 0.
    if (entry.startsWith("cmdgame"))
        w->cmdgame(entry == "cmdgame(1)")->click();
    else
        (entry == "mnusearch" ? page(*w).menu("mnusearch") : page(*w).menu("mnuscramble"))
            ->trigger();

    // The check is retried until the game window shows up.
    QTRY_VERIFY(openGame());
    QCOMPARE(openGame()->objectName(), window);
    QVERIFY(!w->isVisible());
    // No message box may appear when words exist.
    QVERIFY(fx->boxes.isEmpty());
    if (entry.startsWith("cmdgame")) {
        // Help topic 7 is checked only for the buttons.
        QCOMPARE(ProgramState::instance().helpTopic, 7);
        QVERIFY(w->cmdgame(0)->isHidden() && w->cmdgame(1)->isHidden());
    }
    openGame()->close();
    // Closing the game must bring the main window back.
    QTRY_VERIFY(w->isVisible());
}

void GamesLauncherTest::withoutWordsStartsANewWeek()
{
    // With the word file removed, the scramble entry must show a single "No Words" box and start
    // no game, and the main window stays up.
    fx->removeWords();
    page(*w).menu("mnuscramble")->trigger();
    QCOMPARE(fx->boxes.size(), 1);
    QCOMPARE(fx->boxes.first().title, QStringLiteral("No Words"));
    QCOMPARE(fx->boxes.first().text,
             QStringLiteral("There are no words saved to this computer, please enter them first."));
    QVERIFY(!openGame());
    QVERIFY(w->isVisible());
    QVERIFY(w->WORDTEXT()->isVisible()); // the new-week entry asks for the first word
}

QTEST_MAIN(GamesLauncherTest)
#include "tst_launcher.moc"
