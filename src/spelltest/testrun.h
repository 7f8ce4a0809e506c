#pragma once

#include "characters/agentrequest.h"
#include "progress/progressrecord.h"
#include "settings/session.h"
#include "spelltest/testrules.h"

#include <QList>
#include <QObject>

namespace wl
{

class MainScreen;
class RoleCharacters;

// The spelling test: dictation, answers, repeats.
//
// The test is driven by events on the one user-interface thread: ASKWORD queues the dictation
// and returns; the finished button (or Enter) judges the answer and asks the next word. Where
// pending events run, a command the child chose meanwhile may start another activity: the test
// then stops quietly. It stops when the interrupt flag is up, when a newer test has begun, when
// its screen has been cleared away, or when the main window is closing.
class TestRun : public QObject
{
    Q_OBJECT
public:
    TestRun(MainScreen &screen, RoleCharacters &roles, Session &session, QObject *parent);

    void mnuspelltest_Click();
    void CMDOLD_Click();
    // A practice: the test as the start-test button runs it, on these words instead of the bank.
    void startPractice(const QList<wl::testrules::TestItem> &words);
    bool isPractice() const { return m_practice; }
    void STARTQUIZ();
    void BEGINWORD();
    void ASKWORD();
    void CMDCON2_Click();
    void CMDRPT_Click();
    void TESTWORD_Click();
    void TESTWORD_KeyPress(int keyAscii);

    // The finished test, for the results step.
    int correctCount() const { return m_session.test.correct; }
    int wrongCount() const { return m_session.test.wrong; }
    // The words asked: at most 99, unaskable ones left out.
    int wordCount() const { return m_count; }
    int position() const { return m_session.test.position; }
    bool awaitingAnswer() const { return m_awaiting; }
    const QList<testrules::TestItem> &items() const { return m_items; }

    // Whether a procedure begun under `run` (a value of currentRun()) may go on.
    bool goesOn(int run) const;
    int currentRun() const { return m_run; }
    // True from the main window's close until it is shown again.
    bool windowClosing() const { return m_closing; }

signals:
    // The child has no words to be tested on: they are entered first.
    void wordsWanted();
    // The last word is judged: every answer, for the child's progress record. Comes just
    // before testFinished.
    void testRecorded(const wl::progress::TestRecord &record);
    // The last word is judged and the test has a score (correctCount() of wordCount()).
    void testFinished();
    // Not one word could be asked; the screen is cleared.
    void noWordAsked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool testScreenUp() const;
    // Loads the bank into the session; false, after telling the parent, when its files cannot
    // be read.
    bool openBank();
    void finishTest();
    void setAnswerButtons(bool enabled);
    void writeLastSeen();
    void startTest();

    MainScreen &m_screen;
    RoleCharacters &m_roles;
    Session &m_session;
    const QObject *m_window = nullptr;
    const QObject *m_answerBox = nullptr;
    QList<testrules::TestItem> m_items; // the test words and sentences in drawn order
    int m_count = 0;                    // words in this test
    int m_run = 0;                      // raised by every test start; an older procedure then stops
    bool m_awaiting = false;            // an answer to the word at the test position is awaited
    bool m_closing = false;
    AgentRequest m_checkHide; // the congratulating character's latest Hide
    testrules::DrawSource m_random;
    QList<progress::Answer> m_answers;          // every judged answer of this test
    QList<testrules::TestItem> m_practiceWords; // the words of the practice about to start
    bool m_nextIsPractice = false;
    bool m_practice = false; // the running test is a practice
};

} // namespace wl
