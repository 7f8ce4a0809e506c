#include "app/screenflow.h"

#include "app/frmmain.h"
#include "characters/sayingscommands.h"
#include "common/waits.h"
#include "games/gameslauncher.h"
#include "sheets/sheetcommands.h"
#include "spelltest/parade.h"
#include "spelltest/practice.h"
#include "spelltest/testrun.h"
#include "update/newsfetch.h"
#include "update/updatecheck.h"
#include "users/greeting.h"
#include "users/signin.h"
#include "words/newweek.h"
#include "words/wordlistimporter.h"

namespace wl
{

ScreenFlow::ScreenFlow(frmMain &window, RoleCharacters &roles, Session &session, QObject *parent)
    : QObject(parent), m_signIn(new SignIn(window, roles, session, this)),
      m_greeting(new Greeting(window, roles, session, this)),
      m_newWeek(new NewWeek(window, roles, session, this)),
      m_testRun(new TestRun(window, roles, session, this)),
      m_parade(new Parade(window, roles, *m_testRun, this)),
      m_games(new GamesLauncher(window, roles, session, this)),
      m_updateCheck(new UpdateCheck(window, roles, this)), m_news(new NewsFetch(session, this)),
      m_sayings(new SayingsCommands(window, roles, this)),
      m_practice(new Practice(window, roles, this)), m_sheets(new SheetCommands(window, this)),
      m_wordListImport(new WordListImporter(window, *m_newWeek, this))
{
    wire(window);
}

void ScreenFlow::wire(frmMain &window)
{
    // Shown or back from another window: news for the child, the list of children, a greeting.
    connect(&window, &frmMain::activated, this, [this] {
        m_news->GetNews();
        m_signIn->GetUsers();
        m_greeting->InitSpell();
    });
    connect(&window, &frmMain::startOverChosen, m_signIn, &SignIn::mnunew_Click);
    connect(&window, &frmMain::newWeekChosen, m_newWeek, &NewWeek::CMDNEW_Click);
    connect(&window, &frmMain::beginTestChosen, m_testRun, &TestRun::mnuspelltest_Click);

    // The name screen and the greeting.
    connect(m_signIn, &SignIn::childChanged, this, [this, &window] {
        m_news->GetNews();
        processPendingEvents();
        window.toolbarClick(0); // Start Over: greets the child just picked
    });
    connect(m_signIn, &SignIn::nameScreenShown, m_greeting, &Greeting::InitSpell);
    connect(m_greeting, &Greeting::updateCheckChosen, m_updateCheck, &UpdateCheck::mnuchk_Click);
    connect(m_updateCheck, &UpdateCheck::checkDone, m_signIn, &SignIn::mnunew_Click);

    // Words, the test, its results, and the question whether to study again.
    connect(m_testRun, &TestRun::wordsWanted, m_newWeek, &NewWeek::CMDNEW_Click);
    connect(m_games, &GamesLauncher::wordsWanted, m_newWeek, &NewWeek::CMDNEW_Click);
    connect(m_newWeek, &NewWeek::wordsSaved, m_testRun, &TestRun::STARTQUIZ);
    connect(m_testRun, &TestRun::testFinished, m_parade, &Parade::Results);
    connect(m_testRun, &TestRun::noWordAsked, m_signIn, &SignIn::STARTOVER);
    connect(m_parade, &Parade::done, m_signIn, &SignIn::STARTOVER);

    // Every finished test goes into the child's progress record; the missed words come back
    // as a practice.
    connect(m_testRun, &TestRun::testRecorded, m_practice, &Practice::recordTest);
    connect(m_practice, &Practice::practiceWanted, m_testRun, &TestRun::startPractice);
}

} // namespace wl
