// The progress record and the practice of missed words, on the real main window.
#include "spelltestdriver.h"

#include "app/frmmain.h"
#include "app/screenflow.h"
#include "progress/progressrecord.h"
#include "settings/programstate.h"
#include "spelltest/testrun.h"

#include <QAction>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace wl;
using wl::testing::page;

namespace
{
// The same bank as the end-to-end cases, word k paired with sentence k.
const QStringList kWords{"cat", "dog", "sun"};
const QStringList kSentences{"The cat sat on the mat.", "The dog ran home.", "The sun is hot."};

// The progress log is a JSON Lines file, one record per line, in the driver's user folder.
QString progressFile()
{
    return SpellTestDriver::userFolder() + QStringLiteral("/progress.jsonl");
}

progress::ReadResult records()
{
    return progress::readRecords(progressFile());
}

// Lists the words of the missed list worked out from every readable record, in the order
// missedWords gives them.
QStringList missed()
{
    QStringList out;
    for (const progress::MissedWord &m : progress::missedWords(records().records))
        out << m.word;
    return out;
}
} // namespace

// Both cases share one driver and main window; init restores the bank, options, transcript and a
// shown window before each.
class TestPracticeE2E : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void testIsRecordedAndMissesArePractised();
    void noMissesIsSaidKindly();

private:
    std::unique_ptr<SpellTestDriver> d;
    frmMain *w = nullptr;
};

void TestPracticeE2E::initTestCase()
{
    SpellTestDriver::prepare(qEnvironmentVariable("WORDLARK_TEST_SCRATCH", QDir::tempPath()), 0.01);
    d = std::make_unique<SpellTestDriver>();
    w = d->window();
}

void TestPracticeE2E::cleanupTestCase()
{
    d.reset();
}

void TestPracticeE2E::init()
{
    d->writeBank(kWords, kSentences);
    d->setOptions(0, 0);
    d->clearTranscript();
    if (!w->isVisible())
        w->show();
}

void TestPracticeE2E::testIsRecordedAndMissesArePractised()
{
    // Starts from no log, then leaves a truncated record with no line end, so the reader must skip
    // it and still read the record appended after it.
    QFile::remove(progressFile());
    // A damaged line from an earlier crash, without its line end.
    QFile f(progressFile());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("{\"when\":\"2026-01-0");
    f.close();

    d->beginTest();
    QVERIFY(w->flow().testRun().awaitingAnswer());
    const QString first = d->wordAsked();
    d->answer(QStringLiteral("Wrong"));
    QCOMPARE(d->answerAllRight(), 2);

    progress::ReadResult read = records();
    // The broken line counts as one skipped line, and the test just run is the only record.
    QCOMPARE(read.skippedLines, 1);
    QCOMPARE(read.records.size(), 1);
    const progress::TestRecord test = read.records.first();
    QVERIFY(!test.practice);
    QCOMPARE(test.asked(), 3);
    QCOMPARE(test.correct(), 2);
    QCOMPARE(test.answers.first().word, first);
    // The answer is stored as shownAnswer gives it, lower-cased from the typed "Wrong".
    QCOMPARE(test.answers.first().answer, QStringLiteral("wrong")); // as the box showed it
    QVERIFY(!test.answers.first().right);
    // The record's time is in UTC and must lie within two minutes of now.
    QVERIFY(qAbs(test.when.secsTo(QDateTime::currentDateTimeUtc())) < 120);
    QCOMPARE(missed(), QStringList{first});

    // The games screen's third button: the test on the missed word only, with the same lines.
    d->clearTranscript();
    // tbar1(8) opens the games screen, whose cmdgame(2) is the practice button.
    page(*w).tbar1(8)->click();
    QVERIFY(!w->cmdgame(2)->isHidden());
    QCOMPARE(w->cmdgame(2)->accessibleName(), QStringLiteral("Practise missed words"));
    w->cmdgame(2)->click();
    QVERIFY(w->flow().testRun().awaitingAnswer());
    QVERIFY(w->flow().testRun().isPractice());
    QCOMPARE(w->flow().testRun().wordCount(), 1);
    QCOMPARE(d->wordAsked(), first);
    // The practice run says the word's own sentence and the same introduction line as a full test.
    QVERIFY(d->spoken().contains(kSentences.at(kWords.indexOf(first))));
    QVERIFY(d->spoken().contains(QStringLiteral("Let's see what you know.")));
    d->answer(QStringLiteral("still wrong"));
    QCOMPARE(missed(), QStringList{first}); // missed again: it stays

    // From the Games menu, right this time: the word leaves the list.
    d->clearTranscript();
    page(*w).menu("mnumissed")->trigger();
    QVERIFY(w->flow().testRun().awaitingAnswer());
    d->answer(first);
    QVERIFY(d->spoken().contains(QStringLiteral("You Had, 1 Correct, out of 1")));
    read = records();
    // Three records now: the first test and the two practice runs, the last one marked as
    // practice; its right answer takes the word off the missed list.
    QCOMPARE(read.records.size(), 3);
    QVERIFY(read.records.last().practice);
    QCOMPARE(missed(), QStringList{});

    // A regular test afterwards is a regular test again.
    d->beginTest();
    // The practice flag does not carry over into the next test started by beginTest.
    QVERIFY(!w->flow().testRun().isPractice());
    QCOMPARE(w->flow().testRun().wordCount(), 3);
    d->answerAllRight();
}

void TestPracticeE2E::noMissesIsSaidKindly()
{
    // With no log there is nothing to practise, so the menu item starts no test and the start
    // character says so.
    QFile::remove(progressFile());
    // The start role's name is read once and used for both checks below.
    const QString start = ProgramState::instance().roles.start;
    page(*w).menu("mnumissed")->trigger();
    QVERIFY(!w->flow().testRun().awaitingAnswer());
    QVERIFY(!w->cmdgame(0)->isHidden()); // the games stay on offer
    QVERIFY2(
        d->spoken(start).last().startsWith(QStringLiteral("There are no missed words yet, Ann")),
        qPrintable(d->spoken().join('|')));

    // Every test right: nothing to practise either.
    d->beginTest();
    d->answerAllRight();
    // Clearing after the perfect test leaves only the reply to the practice button as the start
    // character's last line.
    d->clearTranscript();
    page(*w).tbar1(8)->click();
    w->cmdgame(2)->click();
    QVERIFY(!w->flow().testRun().awaitingAnswer());
    QVERIFY(d->spoken(start).last().startsWith(
        QStringLiteral("Good news, Ann! You have no missed words to practise.")));
    // Either no question or one is accepted, since the perfect test just before may leave its
    // study-again question.
    QVERIFY(d->questions().isEmpty() || d->questions().size() == 1);
}

QTEST_MAIN(TestPracticeE2E)
#include "tst_practice.moc"
