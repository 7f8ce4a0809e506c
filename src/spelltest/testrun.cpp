/*
 * Runs one spelling test from start to score. mnuspelltest_Click or startPractice leads through
 * startTest to STARTQUIZ, which draws the items and lets the introduction character speak.
 * BEGINWORD then brings on the asking and checking characters, and ASKWORD dictates the word at
 * the test position. CMDCON2_Click judges the answer, counts it and calls ASKWORD again, until
 * finishTest emits the result signals. After every processPendingEvents a step checks its run
 * number against m_run, because a command handled meanwhile may have raised interrupt, started a
 * newer run or cleared the screen. The test position is 1-based: position p is m_items[p-1].
 */
#include "spelltest/testrun.h"

#include "characters/characterref.h"
#include "characters/rolecharacters.h"
#include "characters/sayings.h"
#include "common/appinfo.h"
#include "common/dates.h"
#include "common/waits.h"
#include "settings/programstate.h"
#include "settings/session.h"
#include "settings/settingdefs.h"
#include "spelltest/characterwaits.h"
#include "ui/keyboardframe.h"
#include "ui/mainscreen.h"
#include "ui/msgbox.h"
#include "words/openwords.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>
#include <utility>

namespace wl
{

namespace
{
ProgramState &state()
{
    return ProgramState::instance();
}

QString number(int n)
{
    return QString::number(n);
}
} // namespace

// The draw source reads the time of day afresh for each number, so two tests started at different
// moments get different orders.
TestRun::TestRun(MainScreen &screen, RoleCharacters &roles, Session &session, QObject *parent)
    : QObject(parent), m_screen(screen), m_roles(roles), m_session(session),
      m_random(testrules::clockSeededSource(
          [] { return qint64(QTime::currentTime().msecsSinceStartOfDay()); }))
{
    connect(m_screen.CMDOLD(), &QPushButton::clicked, this, &TestRun::CMDOLD_Click);
    connect(m_screen.CMDCON2(), &QPushButton::clicked, this, &TestRun::CMDCON2_Click);
    connect(m_screen.CMDRPT(), &QPushButton::clicked, this, &TestRun::CMDRPT_Click);
    m_window = m_screen.screenWindow();
    m_answerBox = m_screen.TESTWORD();
    // The same filter watches the answer box and the main window: clicks and Enter in the box, and
    // close and show of the window.
    m_screen.TESTWORD()->installEventFilter(this);
    m_screen.screenWindow()->installEventFilter(this);
}

bool TestRun::eventFilter(QObject *watched, QEvent *event)
{
    // Compared with the pointers kept here: while the window is being destroyed its members
    // must not be read.
    if (watched == m_window) {
        // A window that closes stops the test and the parade at their next step.
        if (event->type() == QEvent::Close) {
            // Raising interrupt and dropping m_awaiting makes every waiting procedure fail goesOn
            // when it resumes, and makes the finished and repeat buttons do nothing.
            m_closing = true;
            m_awaiting = false;
            state().interrupt = 1;
        } else if (event->type() == QEvent::Show) {
            // Only m_closing is cleared on show; interrupt stays up until the next test start
            // lowers it.
            m_closing = false;
        }
        return false;
    }
    if (watched == m_answerBox) {
        if (event->type() == QEvent::MouseButtonPress) {
            // The press is not consumed (the filter returns false), so the box still takes the
            // click and the focus after it has been cleared.
            TESTWORD_Click();
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Return and keypad Enter are consumed so the line edit never acts on them; they count
            // as the finished button only while it is enabled.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                TESTWORD_KeyPress(13);
                return true;
            }
        }
    }
    return false;
}

bool TestRun::goesOn(int run) const
{
    // For example, a procedure that captured run 5 stops once a newer start has raised m_run to 6,
    // even if nothing else changed.
    return run == m_run && !m_closing && state().interrupt == 0;
}

bool TestRun::testScreenUp() const
{
    // The screen clearing of any other command hides the answer box.
    return !m_screen.TESTWORD()->isHidden();
}

void TestRun::setAnswerButtons(bool enabled)
{
    m_screen.CMDCON2()->setEnabled(enabled);
    m_screen.CMDRPT()->setEnabled(enabled);
}

bool TestRun::openBank()
{
    QString problem;
    // On failure the reason OpenWords writes into `problem` becomes the warning text.
    if (OpenWords(m_session, &problem))
        return true;
    msgBox(m_screen.screenWindow(), QStringLiteral("Words cannot be read"), problem,
           QMessageBox::Ok, QMessageBox::Warning);
    return false;
}

void TestRun::mnuspelltest_Click()
{
    m_roles.UnloadChars();
    m_screen.ScreenClear();
    processPendingEvents();
    if (!openBank())
        return;
    // Raising interrupt here stops any older procedure still waiting in the event queue; startTest
    // lowers it again once the screen is set up.
    state().interrupt = 1;
    if (m_session.savedWordCount > 0)
        CMDOLD_Click();
    else
        emit wordsWanted();
}

void TestRun::CMDOLD_Click()
{
    m_nextIsPractice = false;
    startTest();
}

void TestRun::startPractice(const QList<testrules::TestItem> &words)
{
    m_practiceWords = words;
    m_nextIsPractice = true;
    startTest();
}

void TestRun::startTest()
{
    // A start handled during these pending events raises m_run again; this start then gives up and
    // drops its practice request so that request cannot carry into a later start.
    const int run = ++m_run;
    m_roles.UnloadChars();
    processPendingEvents();
    if (run != m_run || m_closing) {
        m_nextIsPractice = false;
        return;
    }
    m_screen.Screensize();
    state().interrupt = 0;
    processPendingEvents();
    if (!goesOn(run)) {
        m_nextIsPractice = false;
        return;
    }
    state().helpTopic = 6;
    STARTQUIZ();
}

void TestRun::STARTQUIZ()
{
    // STARTQUIZ raises m_run again, so it runs under its own number rather than the one startTest
    // checked.
    const int run = ++m_run;
    m_awaiting = false;
    // Taking the request and clearing it in one step means the practice flag covers this test
    // only.
    m_practice = std::exchange(m_nextIsPractice, false);
    m_answers.clear();
    RoleCharacters &r = m_roles;
    r.LoadIntroChar();
    m_screen.ShowMenu();
    state().interrupt = 0;
    // The scores are zeroed before any pending event can run, so the accessors never show the
    // previous test's counts for this run.
    m_session.test.correct = 0;
    m_session.test.wrong = 0;
    processPendingEvents();
    if (!goesOn(run))
        return;
    m_screen.CMDOLD()->hide();
    m_screen.CMDOLD()->setEnabled(false);
    m_screen.CMDNEW()->hide();
    m_screen.Label1()->hide();
    m_screen.Label2()->hide();
    processPendingEvents();
    if (!goesOn(run))
        return;

    // The test takes its own copy of the bank: editing the files during the test changes
    // nothing until the next test.
    if (!openBank()) {
        r.UnloadChars();
        m_screen.CMDNEW()->show();
        m_screen.CMDOLD()->show();
        return;
    }
    // The practice items are split into two parallel lists so that drawTest pairs word and
    // sentence by position, just as it does for the bank.
    if (m_practice) {
        QStringList words, sentences;
        for (const testrules::TestItem &item : std::as_const(m_practiceWords)) {
            words << item.word;
            sentences << item.sentence;
        }
        m_items = testrules::drawTest(words, sentences, m_random);
    } else {
        m_items = testrules::drawTest(m_session.words, m_session.sentences, m_random);
    }
    m_count = int(m_items.size());
    // The position starts at 1 and is advanced only by CMDCON2_Click after a judged answer.
    m_session.test.position = 1;

    r.introChar.MoveTo(m_screen.fromCentre(-65, 50));
    r.introChar.Show();
    if (m_count < 1) {
        // Let the line be heard before the new-week entry takes the character away.
        r.introChar.Speak(
            QStringLiteral("There are no words saved in the computer bank, please enter them now"));
        // Only the run and the closing flag are checked before the signal; a raised interrupt
        // alone does not keep the words entry from starting.
        waitUntilHidden(r.introChar, r.introChar.Hide());
        if (run == m_run && !m_closing)
            emit wordsWanted();
        return;
    }
    // The joke is queued before the introduction; only the introduction's request becomes
    // lastRequest, which the asking character waits for in BEGINWORD.
    if (state().jokesFlag == 1) {
        const QString joke = pickSaying(SayingsList::Jokes);
        if (!joke.isEmpty())
            r.introChar.Speak(joke);
    }
    const QString intro = pickSaying(SayingsList::Introductions);
    if (!intro.isEmpty())
        r.lastRequest = r.introChar.Speak(intro);
    // The last-seen date and the first-visit flag are written while the introduction is still
    // being spoken.
    writeLastSeen();
    waitUntilHidden(r.introChar, r.introChar.Hide());
    if (run != m_run || m_closing)
        return;
    BEGINWORD();
}

void TestRun::writeLastSeen()
{
    ProgramState &s = state();
    s.firstVisit = QStringLiteral("false");
    s.lastSeenDate = today();
    s.lastSeenText = dateToText(s.lastSeenDate);
    setting::writeText(setting::Ldate, s.lastSeenText, s.currentUser);
    setting::writeText(setting::First, s.firstVisit, s.currentUser);
}

void TestRun::BEGINWORD()
{
    // BEGINWORD does not raise m_run: it continues the run STARTQUIZ began.
    const int run = m_run;
    RoleCharacters &r = m_roles;
    r.UnloadChars();
    processPendingEvents();
    // A toolbar command chosen just now has built its own screen: leave it as it is.
    if (!goesOn(run))
        return;
    r.LoadAskChar();
    r.LoadCheckChar();
    // Resetting m_checkHide keeps ASKWORD from waiting on a Hide request left from an earlier
    // test.
    m_checkHide = AgentRequest();
    r.askChar.MoveTo(m_screen.fromCentre(-300, 50));
    r.askChar.Wait(r.lastRequest);
    r.askChar.Show();

    m_screen.TESTWORD()->clear();
    // The buttons stay disabled until ASKWORD has queued the dictation and the checking character
    // has gone.
    setAnswerButtons(false);
    m_screen.TESTWORD()->show();
    m_screen.CMDCON2()->show();
    m_screen.CMDRPT()->show();
    m_screen.frmkey()->show();
    m_screen.TESTWORD()->setFocus();

    if (state().helpFlag == 1) {
        const QString name = state().currentUser;
        r.askChar.Play(QStringLiteral("Wave"));
        r.askChar.Speak(QStringLiteral("Hello, ") + name + QStringLiteral(", I'm ") +
                        state().roles.ask);
        r.askChar.Play(QStringLiteral("RestPose"));
        r.askChar.Speak(QStringLiteral("I will be here to ask you your spelling words"));
        processPendingEvents();
        if (!goesOn(run) || !testScreenUp())
            return;
        r.askChar.Speak(
            QStringLiteral("When you finish typing in the word, press the finished button."));
        r.lastRequest = r.askChar.Speak(QStringLiteral(
            "If you had trouble hearing me, just click on the I didn't hear you button."));

        // The checking character appears only after the asking character's last help line. Its
        // Hide becomes lastRequest, so the first dictation in ASKWORD is queued after it.
        r.checkChar.Wait(r.lastRequest);
        r.checkChar.MoveTo(m_screen.fromCentre(-65, 50));
        const AgentRequest shown = r.checkChar.Show();
        r.checkChar.Speak(QStringLiteral("Hey ") + name + QStringLiteral(", I'm ") +
                          state().roles.check +
                          QStringLiteral(", And I'll be here to check your spelling and let you "
                                         "know how your doing, good luck kid!"));
        r.lastRequest = m_checkHide = r.checkChar.Hide();
        waitUntilShown(r.checkChar, shown);
    }
    if (goesOn(run) && testScreenUp())
        ASKWORD();
}

void TestRun::ASKWORD()
{
    const int run = m_run;
    if (!goesOn(run) || !testScreenUp())
        return;
    RoleCharacters &r = m_roles;
    r.askChar.Wait(r.lastRequest);
    r.askChar.SetBalloonStyle(0);

    // A word without its sentence (or an empty word) cannot be dictated: it leaves the test
    // and the score is given against the words that were asked.
    bool skipped = false;
    // For example, with m_count 3 at position 2 and items 2 and 3 unaskable, both are removed:
    // m_count becomes 1, the position 2 is past it, and the test ends scored out of 1.
    while (m_session.test.position <= m_count &&
           testrules::cannotAsk(m_items.at(m_session.test.position - 1))) {
        m_items.removeAt(m_session.test.position - 1);
        --m_count;
        skipped = true;
    }
    if (m_session.test.position > m_count) {
        // The checking character was hidden after the last judged word; it comes back only when at
        // least one word was asked, so the result has it on screen.
        if (skipped && m_count > 0) {
            r.checkChar.MoveTo(m_screen.fromCentre(-65, 50));
            r.checkChar.Show();
        }
        finishTest();
        return;
    }

    const testrules::TestItem &item = m_items.at(m_session.test.position - 1);
    r.askChar.Play(QStringLiteral("Announce"));
    r.askChar.Speak(QStringLiteral("Here is word number ") + number(m_session.test.position));
    r.askChar.Play(QStringLiteral("RestPose"));
    r.askChar.Speak(item.word);
    r.askChar.Speak(item.sentence);
    // The answer buttons are enabled only once the checking character's latest Hide has finished.
    waitUntilHidden(r.checkChar, m_checkHide);
    if (!goesOn(run) || !testScreenUp())
        return;
    m_awaiting = true;
    setAnswerButtons(true);
    m_screen.TESTWORD()->setFocus();
}

void TestRun::CMDCON2_Click()
{
    // The guards ignore clicks during dictation, after the last word, or once another command has
    // cleared the screen.
    if (!m_awaiting || m_session.test.position > m_count || !testScreenUp())
        return;
    const int run = m_run;
    RoleCharacters &r = m_roles;
    // The box shows the lower-cased answer, and that text is what is judged and recorded.
    m_screen.TESTWORD()->setText(testrules::shownAnswer(m_screen.TESTWORD()->text()));
    r.askChar.StopAll();
    r.askChar.Play(QStringLiteral("Restpose"));
    m_screen.Screensize();
    state().interrupt = 0;
    setAnswerButtons(false);

    const QPoint checkAt = m_screen.fromCentre(-65, 50);
    // An empty answer counts as neither right nor wrong: the position stays put and m_awaiting
    // stays true, so the same word is answered again.
    if (m_screen.TESTWORD()->text().isEmpty()) {
        r.checkChar.MoveTo(checkAt);
        r.checkChar.Show();
        r.checkChar.Speak(QStringLiteral("Hey, you have to enter the word first!"));
        m_checkHide = r.checkChar.Hide();
        setAnswerButtons(true);
        m_screen.TESTWORD()->setFocus(); // the child types on at once, whatever was clicked
        return;
    }

    // Clearing m_awaiting before any waiting makes a second click or Enter during the judgement do
    // nothing.
    m_awaiting = false;
    const QString word = m_items.at(m_session.test.position - 1).word;
    const bool right = testrules::isRightAnswer(m_screen.TESTWORD()->text(), word);
    m_answers.append({word, m_items.at(m_session.test.position - 1).sentence,
                      m_screen.TESTWORD()->text(), right});
    const QString animation = right ? QStringLiteral("Congratulate") : QStringLiteral("Decline");
    if (right)
        ++m_session.test.correct;
    else
        ++m_session.test.wrong;
    r.checkChar.MoveTo(checkAt);
    r.checkChar.Show();
    // Each character waits for the other's last request, so the checking animation plays first,
    // then the asking one, then the saying.
    r.lastRequest = r.checkChar.Play(animation);
    r.askChar.Wait(r.lastRequest);
    r.lastRequest = r.askChar.Play(animation);
    const QString saying = pickSaying(right ? SayingsList::Correct : SayingsList::Wrong);
    r.checkChar.Wait(r.lastRequest);
    if (!saying.isEmpty())
        r.checkChar.Speak(saying);
    // After a wrong answer the stored word is spelled out letter by letter, with a pause after
    // each.
    if (!right)
        r.checkChar.Speak(testrules::spelledOut(word));
    r.askChar.Play(QStringLiteral("Restpose"));
    r.checkChar.Play(QStringLiteral("Restpose"));

    ++m_session.test.position;
    m_screen.TESTWORD()->clear();
    if (m_session.test.position <= m_count) {
        r.checkChar.Play(QStringLiteral("RestPose"));
        r.lastRequest = m_checkHide = r.checkChar.Hide();
        // A later word is asked only after the checking character has hidden and pending events
        // have run.
        waitUntilHidden(r.checkChar, m_checkHide);
        // A command chosen meanwhile runs here and stops the test.
        processPendingEvents();
        if (goesOn(run) && testScreenUp())
            ASKWORD();
        return;
    }
    finishTest();
}

void TestRun::finishTest()
{
    m_awaiting = false;
    // The record is emitted before testFinished, so the progress record is stored before the
    // result step starts.
    if (m_count > 0) {
        progress::TestRecord record;
        record.when = QDateTime::currentDateTimeUtc();
        record.practice = m_practice;
        record.answers = m_answers;
        emit testRecorded(record);
        emit testFinished();
        return;
    }
    // Not one word could be asked: there is no score to give.
    m_roles.UnloadChars();
    m_screen.ScreenClear();
    emit noWordAsked();
}

void TestRun::CMDRPT_Click()
{
    if (!m_awaiting || m_session.test.position > m_count || !testScreenUp())
        return;
    state().interrupt = 0;
    RoleCharacters &r = m_roles;
    const testrules::TestItem &item = m_items.at(m_session.test.position - 1);
    // StopAll cuts off the dictation in progress so the repeat starts at once instead of queuing
    // behind it.
    r.askChar.StopAll();
    r.askChar.Speak(QStringLiteral("Word number ") + number(m_session.test.position) +
                    QStringLiteral(" is, ") + item.word);
    r.askChar.Speak(item.sentence);
    // The button took the focus when it was clicked; the answer is typed on in the box.
    m_screen.TESTWORD()->setFocus();
}

void TestRun::TESTWORD_Click()
{
    // Every press in the box clears it, so clicking into the box erases a half-typed answer.
    m_screen.TESTWORD()->clear();
}

void TestRun::TESTWORD_KeyPress(int keyAscii)
{
    // 13 is the code eventFilter passes for Return or Enter; while the finished button is disabled
    // during dictation, Enter does nothing.
    if (keyAscii == 13 && m_screen.CMDCON2()->isEnabled())
        CMDCON2_Click();
}

} // namespace wl
