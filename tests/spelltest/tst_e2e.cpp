// Whole spelling tests on the real main window, checked through the transcript.
#include "spelltestdriver.h"

#include "app/frmmain.h"
#include "app/screenflow.h"
#include "characters/rolecharacters.h"
#include "common/appinfo.h"
#include "common/dates.h"
#include "mainpage.h"
#include "settings/programstate.h"
#include "settings/settings.h"
#include "spelltest/testrules.h"
#include "spelltest/testrun.h"
#include "ui/keyboardframe.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <ctime>

using namespace wl;
using wl::testing::page;

namespace
{
// The bank each case starts from: word k pairs with sentence k, so
// kSentences.at(kWords.indexOf(word)) gives a word's own sentence in the checks below.
const QStringList kWords{"cat", "dog", "sun"};
const QStringList kSentences{"The cat sat on the mat.", "The dog ran home.", "The sun is hot."};

// Reads the current name of one character role from the program state through a pointer to member,
// e.g. role(&RoleNames::ask), so the checks follow whatever names the roles hold.
QString role(QString RoleNames::*which)
{
    return ProgramState::instance().roles.*which;
}

// True when any spoken line contains "Monotone"; the song lines checked in TestRules::song start
// with a Monotone voice tag, so this tells whether the parade song was sung at all.
bool hasSong(const QStringList &spoken)
{
    for (const QString &s : spoken)
        if (s.contains(QLatin1String("Monotone")))
            return true;
    return false;
}
} // namespace

// Each private slot is a Qt Test case: initTestCase runs once, init before every case,
// cleanupTestCase at the end, and all cases share the one driver and its main window.
class TestSpellTestE2E : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void perfectTestEndsWithTheParade();
    void wrongAnswerIsSpelledOut();
    void emptyAnswerAsksAgainThenTrailingSpaceIsWrong();
    void everyKeyAndButtonDuringDictationCountsNothing();
    void toolbarCommandDuringCheeringStopsTheTest();
    void toolbarCommandDuringParadeEndsIt();
    void missingSentencesAndBankEditedDuringTest();
    void windowClosedDuringTestAndDuringParade();

private:
    // w is taken from the driver once in initTestCase and reused by every case.
    std::unique_ptr<SpellTestDriver> d;
    frmMain *w = nullptr;
};

void TestSpellTestE2E::initTestCase()
{
    // Prepares a scratch folder from WORDLARK_TEST_SCRATCH, or the system temporary folder when it
    // is unset, with 0.01 as the time scale named in the perfect test's log line; this is done
    // before the driver is made.
    SpellTestDriver::prepare(qEnvironmentVariable("WORDLARK_TEST_SCRATCH", QDir::tempPath()), 0.01);
    d = std::make_unique<SpellTestDriver>();
    w = d->window();
}

void TestSpellTestE2E::cleanupTestCase()
{
    // Resetting the driver here ends it at the close of the run, before the test object itself
    // goes away.
    d.reset();
}

void TestSpellTestE2E::init()
{
    // Earlier cases change the bank and options, fill the transcript and may hide the window, so
    // each case restores the three-word bank, options 0 and 0, an empty transcript and a shown
    // window.
    d->writeBank(kWords, kSentences);
    d->setOptions(0, 0);
    d->clearTranscript();
    // windowClosedDuringTestAndDuringParade leaves the window hidden, which is why it is shown
    // again here.
    if (!w->isVisible())
        w->show();
}

void TestSpellTestE2E::perfectTestEndsWithTheParade()
{
    // With both options on, the joke and the two self-introductions checked below are said; the
    // wrong-answer case shows they are absent at 0 and 0.
    d->setOptions(1, 1);
    // Wall and processor time are measured only for the log line below; nothing is asserted on
    // them.
    QElapsedTimer wall;
    wall.start();
    const std::clock_t cpu = std::clock();

    d->beginTest();
    // Once begun, the run waits on the first of all three words, with the answer box, keyboard,
    // answer button and repeat button usable.
    QVERIFY(w->flow().testRun().awaitingAnswer());
    QCOMPARE(w->flow().testRun().wordCount(), 3);
    QVERIFY(!w->TESTWORD()->isHidden() && !w->frmkey()->isHidden());
    QVERIFY(w->CMDCON2()->isEnabled() && w->CMDRPT()->isEnabled());
    const QString ask = role(&RoleNames::ask);
    const QString check = role(&RoleNames::check);
    // Joke and introduction by the word-input character, then both self-introductions.
    QCOMPARE(d->spoken(role(&RoleNames::intro)),
             (QStringList{"Why did the cat sit on the computer? To keep an eye on the mouse.",
                          "Let's see what you know."}));
    QVERIFY(d->spoken(ask).contains("Hello, Ann, I'm " + ask));
    QVERIFY(d->spoken(check).first().startsWith("Hey Ann, I'm " + check + ", And I'll be"));

    // The repeat button says the word and its sentence again.
    const QString first = d->wordAsked();
    // A repeat adds two ask lines, "Word number 1 is, " with the word, then the word's sentence,
    // so only the last two are compared.
    w->CMDRPT()->click();
    const QStringList afterRepeat = d->spoken(ask);
    QCOMPARE(afterRepeat.mid(afterRepeat.size() - 2),
             (QStringList{"Word number 1 is, " + first, kSentences.at(kWords.indexOf(first))}));

    // Cat typed with a capital is shown in lower case and counted right; Enter answers too.
    d->answer(first.left(1).toUpper() + first.mid(1));
    QCOMPARE(w->flow().testRun().correctCount(), 1);
    d->answer(d->wordAsked(), true);
    d->answer(d->wordAsked());
    const qint64 wallMs = wall.elapsed();
    const double cpuSeconds = double(std::clock() - cpu) / CLOCKS_PER_SEC;
    qInfo("perfect three-word test at time scale 0.01: %lld ms wall, %.2f s processor", wallMs,
          cpuSeconds);

    QCOMPARE(w->flow().testRun().correctCount(), 3);
    QCOMPARE(w->flow().testRun().wrongCount(), 0);
    const QStringList asked = d->spoken(ask);
    QSet<QString> words;
    // In the ask transcript each "Here is word number k" is followed by the word and then its
    // sentence; the set of three words must equal the bank, so each word was asked once in
    // whatever order was drawn.
    for (int k = 1; k <= 3; ++k) {
        const int at = asked.indexOf("Here is word number " + QString::number(k));
        QVERIFY2(at >= 0, qPrintable(asked.join('|')));
        words.insert(asked.value(at + 1));
        QCOMPARE(asked.value(at + 2), kSentences.at(kWords.indexOf(asked.value(at + 1))));
    }
    QCOMPARE(words, QSet<QString>(kWords.begin(), kWords.end()));

    const QStringList all = d->spoken();
    const QStringList song = testrules::songLines("Ann");
    // The result line is found in the whole transcript: the praise comes just before it and the
    // ask character's agreement just after, as resultSpeech gives for the Perfect tier.
    const int results = all.indexOf("You Had, 3 Correct, out of 3");
    QVERIFY(results > 0);
    QCOMPARE(all.value(results - 1), "Excellent work, Ann. You mastered all the words.");
    QCOMPARE(all.value(results + 1), "I agree, Excellent work, Ann.");
    // The song after the result, in its order, the last line sung three times.
    const QStringList expectedTail{song[0],
                                   song[1],
                                   song[2],
                                   song[3],
                                   song[3],
                                   song[3],
                                   "Congratulations Ann",
                                   "Excellent work my friend.",
                                   "Here is to Ann"};
    QCOMPARE(all.mid(all.size() - expectedTail.size()), expectedTail);
    // Some transcript line must move the start character to 450,300 during the run.
    bool lined = false;
    for (const SpellTestDriver::Line &l : d->transcript())
        lined =
            lined || (l.id == role(&RoleNames::start) && l.op == "MoveTo" && l.arg == "450,300");
    QVERIFY(lined);

    // After a perfect run the study-again question is the only question, and the window is no
    // longer minimized; the parade cases below wait for it to be minimized to know the characters
    // are lining up.
    QCOMPARE(d->questions(), QStringList{"Would you like to study again ?"});
    QVERIFY(!w->isMinimized());
    QVERIFY(w->TESTWORD()->isHidden());

    // The finished test stores today's date as Ldate and "false" as First under Ann's user key,
    // both read back as strings.
    QVariant out;
    store::ReadSetting("HKLM", userKey("Ann"), "Ldate", "S", QString(), out);
    QCOMPARE(out.toString(), dateToText(today()));
    store::ReadSetting("HKLM", userKey("Ann"), "First", "S", QString(), out);
    QCOMPARE(out.toString(), "false");
}

void TestSpellTestE2E::wrongAnswerIsSpelledOut()
{
    d->beginTest();
    QVERIFY(w->flow().testRun().awaitingAnswer());
    const QString missed = d->wordAsked();
    // A long answer with a tab, an emoji and right-to-left text is simply wrong.
    d->answer(QString(1000, QLatin1Char('x')) + QString::fromUtf8("\t\U0001F431\u05E9\u05DC"));
    const QStringList checkSaid = d->spoken(role(&RoleNames::check));
    // The check character ends with "Nice try" and then the missed word spelled out, in the same
    // form spelledOut gives.
    QCOMPARE(checkSaid.mid(checkSaid.size() - 2),
             (QStringList{"Nice try", testrules::spelledOut(missed)}));
    // The two words left after the miss are answered right, giving 2 of 3.
    QCOMPARE(d->answerAllRight(), 2);

    // Two of three: pleased, and no parade.
    const QStringList all = d->spoken();
    QVERIFY(all.contains("Lets try to get them all next time."));
    QVERIFY(all.contains("You had, 2 correct, out of 3"));
    // Two of three is the Pleased tier, whose speech ends with the ask character's "There's always
    // next time!", as in the speech_data row for 2 of 3.
    QCOMPARE(all.last(), "There's always next time!");
    QVERIFY(!hasSong(all));
    // Jokes and help were off: no joke, no self-introductions.
    QCOMPARE(d->spoken(role(&RoleNames::intro)), QStringList{"Let's see what you know."});
    QVERIFY(!all.contains("Hello, Ann, I'm " + role(&RoleNames::ask)));
    QCOMPARE(d->questions(), QStringList{"Would you like to study again ?"});
    // After the result the answer box, the answer button and the keyboard are all hidden again.
    QVERIFY(w->TESTWORD()->isHidden() && w->CMDCON2()->isHidden() && w->frmkey()->isHidden());
}

void TestSpellTestE2E::emptyAnswerAsksAgainThenTrailingSpaceIsWrong()
{
    // A one-word bank makes a one-word test, so its result follows the "0 of 1" rows of the rule
    // tests.
    d->writeBank({"dog"}, {"The dog ran home."});
    page(*w).menu("mnuspelltest")->trigger(); // Games > Spelling test
    QVERIFY(w->flow().testRun().awaitingAnswer());
    // An empty answer is refused: nothing is scored, the position stays at 1, the answer button
    // stays enabled and the word is not asked a second time.
    d->answer("");
    QCOMPARE(d->spoken(role(&RoleNames::check)).last(), "Hey, you have to enter the word first!");
    QVERIFY(w->flow().testRun().awaitingAnswer());
    QCOMPARE(w->flow().testRun().position(), 1);
    QCOMPARE(w->flow().testRun().correctCount() + w->flow().testRun().wrongCount(), 0);
    QVERIFY(w->CMDCON2()->isEnabled());
    QCOMPARE(d->spoken(role(&RoleNames::ask)).count("Here is word number 1"), 1);

    // "Dog " is lower-cased but keeps its trailing space, so it does not match "dog" and is wrong.
    d->answer("Dog ", true);
    const QStringList all = d->spoken();
    // The spelled word has each letter followed by a 150 pause tag, matching the spelling rows in
    // TestRules.
    const QString spelled = QString::fromUtf8(R"(d\pau=150\o\pau=150\g\pau=150\)");
    QVERIFY(all.contains(spelled));
    const int close = all.indexOf("That was close, but you missed one.");
    QVERIFY(close > 0);
    // Think for 0 of 1: three check lines, then the ask character's "Let's do better next time
    // Ann", in this order.
    QCOMPARE(
        all.mid(close, 4),
        (QStringList{"That was close, but you missed one.", "You didn't get one correct, out of 1",
                     "You had, 0 correct, out of 1", "Let's do better next time Ann"}));
    QCOMPARE(d->questions(), QStringList{"Would you like to study again ?"});
}

void TestSpellTestE2E::everyKeyAndButtonDuringDictationCountsNothing()
{
    d->writeBank({"dog"}, {"The dog ran home."});
    d->beginTest();
    QVERIFY(w->flow().testRun().awaitingAnswer());
    // Every printable ASCII key from space to tilde, then editing and moving keys; Return and
    // Enter are not among them, so none of these may answer.
    for (char key = ' '; key <= '~'; ++key)
        QTest::keyClick(w->TESTWORD(), key);
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Tab, Qt::Key_Backspace, Qt::Key_Delete,
                        Qt::Key_Left, Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp, Qt::Key_Insert})
        QTest::keyClick(w->TESTWORD(), key);
    for (int i = 0; i < 3; ++i)
        w->CMDRPT()->click();
    // Every on-screen key except Enter is clicked as well.
    for (QPushButton *key : page(*w).keys())
        if (key->text() != "Enter")
            key->click();
    QTest::mouseClick(w->TESTWORD(), Qt::LeftButton); // a click empties the box
    QCOMPARE(w->TESTWORD()->text(), QString());
    QVERIFY(w->flow().testRun().awaitingAnswer());
    QCOMPARE(w->flow().testRun().position(), 1);
    QCOMPARE(w->flow().testRun().correctCount() + w->flow().testRun().wrongCount(), 0);
    // Each of the three repeat clicks says "Word number 1 is, dog" once; the first asking says
    // "Here is word number 1" instead, so the count is exactly three.
    QCOMPARE(d->spoken(role(&RoleNames::ask)).count("Word number 1 is, dog"), 3);
    // After a mouse click on the repeat button the keys still type into the answer box.
    QTest::mouseClick(w->CMDRPT(), Qt::LeftButton);
    QCOMPARE(w->focusWidget(), w->TESTWORD());

    // After all that input the one word can still be answered right.
    d->answer("dog");
    QCOMPARE(w->flow().testRun().correctCount(), 1);
    QVERIFY(d->spoken().contains("You Had, 1 Correct, out of 1"));
}

void TestSpellTestE2E::toolbarCommandDuringCheeringStopsTheTest()
{
    d->beginTest();
    QVERIFY(w->flow().testRun().awaitingAnswer());
    // The child presses the toolbar's Games button while the answer is being cheered.
    QTimer::singleShot(0, w, [this] { page(*w).tbar1(8)->click(); });
    d->answer(d->wordAsked());
    // The wait lets anything still queued run, so a second word would show in the transcript if
    // the run had gone on.
    QTest::qWait(300);
    const QStringList asked = d->spoken(role(&RoleNames::ask));
    QVERIFY(asked.contains("Here is word number 1"));
    QVERIFY(!asked.contains("Here is word number 2"));
    QVERIFY(!w->flow().testRun().awaitingAnswer());
    QVERIFY(w->TESTWORD()->isHidden());
    QVERIFY(!w->cmdgame(0)->isHidden()); // the games screen is up
    // A test stopped this way asks no study-again question.
    QVERIFY(d->questions().isEmpty());
}

void TestSpellTestE2E::toolbarCommandDuringParadeEndsIt()
{
    d->beginTest();
    QVERIFY(w->flow().testRun().awaitingAnswer());
    // While the characters line up, the child chooses New Week from the toolbar.
    QTimer chooser;
    // Polls every millisecond; the first time the window is minimized the parade is under way, so
    // the timer stops itself before restoring the window and clicking New Week, which keeps the
    // click from happening twice.
    QObject::connect(&chooser, &QTimer::timeout, w, [this, &chooser] {
        if (w->isMinimized()) {
            chooser.stop();
            w->showNormal();
            page(*w).tbar1(1)->click();
        }
    });
    chooser.start(1);
    d->answerAllRight();
    chooser.stop();
    QVERIFY(d->spoken().contains("You Had, 3 Correct, out of 3"));
    // The results are still said, but the song never starts.
    QVERIFY(!hasSong(d->spoken()));
    QVERIFY(d->questions().isEmpty()); // no study-again question over the new week
    QVERIFY(!w->isMinimized());
    QVERIFY(!w->WORDTEXT()->isHidden());     // the word entry screen stays
    QVERIFY(w->roles().introChar.IsValid()); // and keeps its character
}

void TestSpellTestE2E::missingSentencesAndBankEditedDuringTest()
{
    // sun has no sentence: it is not asked and not scored.
    d->writeBank(kWords, kSentences.mid(0, 2));
    d->beginTest();
    QVERIFY(w->flow().testRun().awaitingAnswer());
    // A parent edits the bank during the test: this test goes on with its own words.
    d->writeBank({"zebra"}, {"A zebra has stripes."});
    d->answer(d->wordAsked());
    QVERIFY(w->flow().testRun().awaitingAnswer());
    // position() counts from 1, so items().at(position() - 1) is the word now asked; it comes from
    // the bank as read when the test began, not the "zebra" bank written since.
    QVERIFY(w->flow().testRun().items().at(w->flow().testRun().position() - 1).word != "zebra");
    // A wrong second answer gives 1 of 2, the Study tier, whose last line is "You had, 1 correct,
    // out of 2".
    d->answer("wrong");

    const QStringList asked = d->spoken(role(&RoleNames::ask));
    QVERIFY(!asked.contains("sun"));
    QVERIFY(!asked.contains("Here is word number 3"));
    // Only the two words with sentences are counted.
    QCOMPARE(w->flow().testRun().wordCount(), 2);
    const QStringList all = d->spoken();
    QVERIFY(all.contains("Lets study a little harder next time."));
    QCOMPARE(all.last(), "You had, 1 correct, out of 2");
    QCOMPARE(d->questions(), QStringList{"Would you like to study again ?"});
}

void TestSpellTestE2E::windowClosedDuringTestAndDuringParade()
{
    d->beginTest();
    QVERIFY(w->flow().testRun().awaitingAnswer());
    // Closing the window during a question ends the wait for an answer.
    w->close();
    QVERIFY(!w->flow().testRun().awaitingAnswer());
    w->CMDCON2()->click(); // nothing happens on a closed window
    QVERIFY(d->questions().isEmpty());

    // Again, closed while the four characters line up for the song.
    w->show();
    d->clearTranscript();
    d->beginTest();
    QVERIFY(w->flow().testRun().awaitingAnswer());
    QTimer closer;
    // Closes the window as soon as the parade minimizes it; the timer keeps running until stopped
    // below, so later ticks may call close again.
    QObject::connect(&closer, &QTimer::timeout, w, [this] {
        if (w->isMinimized())
            w->close();
    });
    closer.start(1);
    d->answerAllRight();
    closer.stop();
    QVERIFY(d->spoken().contains("You Had, 3 Correct, out of 3"));
    QVERIFY(!hasSong(d->spoken()));
    QVERIFY(d->questions().isEmpty());
    // The window stays hidden after the run; init shows it again for any later case.
    QVERIFY(w->isHidden());
}

// QTEST_MAIN makes the application object the widgets need and runs every private slot as a case.
QTEST_MAIN(TestSpellTestE2E)
#include "tst_e2e.moc"
