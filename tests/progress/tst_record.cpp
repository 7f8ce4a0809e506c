/*
 * Tests the progress log, in which each TestRecord is one line of text. toLine and fromLine turn a
 * record into a line and back. parseRecords reads a whole byte stream and counts the lines it
 * cannot use, and readRecords does the same for a file, reading only the newest part when a size
 * cap is given. appendRecord adds one line to a file. The helpers record, right and wrong build
 * records and answers so each case reads as data. The last cases check the summaries missedWords
 * and mostMissed and the CSV export from toCsv.
 */
#include "progress/progressrecord.h"
#include "testfiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace wl;
using wl::testing::readAll;
using wl::testing::writeFile;
using namespace wl::progress;

namespace
{
// Parses the time as ISO 8601 and converts it to UTC. A time text that cannot be parsed gives an
// invalid date here instead of failing, which the damaged-line rows need.
TestRecord record(const QString &when, bool practice, const QList<Answer> &answers)
{
    TestRecord r;
    r.when = QDateTime::fromString(when, Qt::ISODate).toUTC();
    r.practice = practice;
    r.answers = answers;
    return r;
}

// An answer given right: the third field repeats the word, and the sentence has the form "The
// <word>.", the same form missedWords_data builds with its m helper.
Answer right(const QString &w)
{
    return {w, QStringLiteral("The ") + w + QStringLiteral("."), w, true};
}

// An answer given wrong, with "x" as the third field. Without a sentence it gets the same "The
// <word>." form as right, so misses compare equal to m(word).
Answer wrong(const QString &w, const QString &sentence = QString())
{
    return {w, sentence.isEmpty() ? QStringLiteral("The ") + w + QStringLiteral(".") : sentence,
            QStringLiteral("x"), false};
}

} // namespace

class TestProgressRecord : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    // A wrong answer whose texts hold a comma, quotes, a line end, an accented letter and a
    // character outside the basic plane, next to one right answer: 1 right of 2 gives the 50.0
    // below.
    void roundTripKeepsEveryField()
    {
        // Texts a child or a hand-edited bank can hold: commas, quotes, line ends, other
        // scripts, an emoji.
        const TestRecord r = record(
            "2026-03-02T17:05:09.250Z", true,
            {{"café", "Line\none, \"quoted\"", "caf\u00e9 \U0001F431", false}, right("dog")});
        // A raw line end inside the text would split one record into two lines of the log.
        const QByteArray line = toLine(r);
        QVERIFY(!line.contains('\n'));
        TestRecord back;
        QVERIFY(fromLine(line, &back));
        // Equality covers every field, the UTC time included, so the round trip loses nothing.
        QCOMPARE(back, r);
        QCOMPARE(back.correct(), 1);
        QCOMPARE(back.scorePercent(), 50.0);
    }

    // Each row is one bad line that must be rejected on its own, whatever else is in the file.
    void damagedLinesAreSkipped_data()
    {
        QTest::addColumn<QByteArray>("line");
        const QByteArray good = toLine(record("2026-01-05T10:00:00Z", false, {right("cat")}));
        // Half of a valid line, as a write stopped part-way would leave it.
        QTest::newRow("cut short by a crash") << good.left(good.size() / 2);
        QTest::newRow("not JSON") << QByteArray("hello world");
        // The length 5 is passed so that the zero bytes stay in the array instead of ending it.
        QTest::newRow("binary") << QByteArray("\x00\x01\xff{\x00", 5);
        QTest::newRow("invalid UTF-8 in a string")
            << QByteArray(R"({"when":"2026-01-05T10:00:00Z","kind":"test","answers":[{"word":")"
                          "\xc3\x28"
                          R"(","right":true}]})");
        QTest::newRow("no answers")
            << QByteArray(R"({"when":"2026-01-05T10:00:00Z","kind":"test","answers":[]})");
        QTest::newRow("answers not a list")
            << QByteArray(R"({"when":"2026-01-05T10:00:00Z","kind":"test","answers":3})");
        QTest::newRow("unknown kind")
            << QByteArray(R"({"when":"2026-01-05T10:00:00Z","kind":"quiz","answers":[)"
                          R"({"word":"cat","right":true}]})");
        QTest::newRow("bad date") << QByteArray(R"({"when":"yesterday","kind":"test","answers":[)"
                                                R"({"word":"cat","right":true}]})");
        QTest::newRow("right not a boolean")
            << QByteArray(R"({"when":"2026-01-05T10:00:00Z","kind":"test","answers":[)"
                          R"({"word":"cat","right":"yes"}]})");
        QTest::newRow("empty word")
            << QByteArray(R"({"when":"2026-01-05T10:00:00Z","kind":"test","answers":[)"
                          R"({"word":"","right":true}]})");
        // A hundred thousand open brackets must be refused as one skipped line, not stop the whole
        // read.
        QTest::newRow("deep nesting") << QByteArray(100000, '[');
        // One byte past kMaxLineBytes, so the limit is tried at its edge.
        QTest::newRow("overlong line") << QByteArray(kMaxLineBytes + 1, '{');
    }

    void damagedLinesAreSkipped()
    {
        QFETCH(QByteArray, line);
        const TestRecord a = record("2026-01-01T09:00:00Z", false, {right("sun")});
        const TestRecord b = record("2026-01-08T09:00:00Z", false, {wrong("moon")});
        // The bad line ends in CRLF and is followed by an empty line. skippedLines of 1 shows that
        // the trailing CR is dropped and that the empty line is not counted as skipped.
        const QByteArray file = toLine(a) + "\n" + line + "\r\n\n" + toLine(b) + "\n";
        const ReadResult r = parseRecords(file);
        QCOMPARE(r.records, (QList<TestRecord>{a, b}));
        QCOMPARE(r.skippedLines, 1);
    }

    void appendAfterACrashKeepsEveryWholeRecord()
    {
        const QString path = m_dir.filePath(QStringLiteral("crash.jsonl"));
        const TestRecord a = record("2026-01-01T09:00:00Z", false, {right("sun"), wrong("moon")});
        const TestRecord b = record("2026-01-08T09:00:00Z", true, {right("moon")});
        QVERIFY(appendRecord(path, a));
        // A crash in the middle of the next write left half a line without its line end.
        const QByteArray half = toLine(b).left(20);
        QFile f(path);
        QVERIFY(f.open(QIODevice::Append));
        f.write(half);
        f.close();
        QString error;
        QVERIFY2(appendRecord(path, b, &error), qPrintable(error));
        // appendRecord first ends the torn half with a line end, so b starts on a line of its own.
        // The half then reads as one skipped line, and b stays whole.
        QCOMPARE(readAll(path), toLine(a) + "\n" + half + "\n" + toLine(b) + "\n");
        const ReadResult r = readRecords(path);
        QCOMPARE(r.records, (QList<TestRecord>{a, b}));
        QCOMPARE(r.skippedLines, 1);
        // Skipped lines are not a problem: problem stays empty for a file that could be read.
        QVERIFY(r.problem.isEmpty());
    }

    void unwritableOrUnreadableFilesSayWhy()
    {
        // A folder where the file should be: neither read nor append works, and both say so.
        const QString path = m_dir.filePath(QStringLiteral("folder.jsonl"));
        QVERIFY(QDir().mkpath(path));
        // readRecords reports the failure in problem rather than returning a status.
        QVERIFY(!readRecords(path).problem.isEmpty());
        QString error;
        QVERIFY(!appendRecord(path, record("2026-01-01T09:00:00Z", false, {right("a")}), &error));
        QVERIFY(!error.isEmpty());
        // A missing file is simply no tests yet.
        const ReadResult none = readRecords(m_dir.filePath(QStringLiteral("none.jsonl")));
        QVERIFY(none.records.isEmpty() && none.problem.isEmpty());
    }

    void aFileOverTheCapIsReadFromItsNewestPart()
    {
        const QString path = m_dir.filePath(QStringLiteral("big.jsonl"));
        QByteArray file;
        QList<TestRecord> all;
        // 200 lines of nearly equal length; only the word w0 to w199 differs.
        for (int i = 0; i < 200; ++i) {
            all << record(QStringLiteral("2026-01-01T09:00:00Z"), false,
                          {right(QStringLiteral("w%1").arg(i))});
            file += toLine(all.last()) + "\n";
        }
        QVERIFY(writeFile(path, file));
        const qint64 cap = file.size() / 4;
        // A cap of a quarter of the file holds about the last 50 lines. The read starts mid-line
        // and drops that partial line, hence more than 40 and at most 50.
        const ReadResult r = readRecords(path, cap);
        // onlyNewest tells the caller that older records were left out.
        QVERIFY(r.onlyNewest);
        QVERIFY(r.records.size() > 40 && r.records.size() <= 50);
        // The newest record must come last, as it was written.
        QCOMPARE(r.records.last(), all.last());
        QCOMPARE(r.skippedLines, 0); // the partial first line is dropped, not counted
    }

    void missedWords_data()
    {
        QTest::addColumn<QList<TestRecord>>("records");
        QTest::addColumn<QList<MissedWord>>("expected");
        const auto m = [](const QString &w) {
            return MissedWord{w, QStringLiteral("The ") + w + QStringLiteral(".")};
        };
        QTest::newRow("none") << QList<TestRecord>{} << QList<MissedWord>{};
        // A word is listed once, at its first miss: cat is missed twice but appears only first.
        QTest::newRow("misses of all tests, oldest first")
            << QList<TestRecord>{record("2026-01-01T09:00:00Z", false,
                                        {wrong("cat"), right("dog"), wrong("sun")}),
                                 record("2026-01-08T09:00:00Z", false,
                                        {wrong("moon"), wrong("cat")})}
            << QList<MissedWord>{m("cat"), m("sun"), m("moon")};
        // Only a right answer in a practice clears a word. sun is right in a test and stays; cat
        // is right in a practice and leaves; sun, missed again there, is still listed once.
        QTest::newRow("right in a practice leaves, right in a test does not")
            << QList<TestRecord>{record("2026-01-01T09:00:00Z", false,
                                        {wrong("cat"), wrong("sun")}),
                                 record("2026-01-02T09:00:00Z", false, {right("sun")}),
                                 record("2026-01-03T09:00:00Z", true, {right("cat"), wrong("sun")})}
            << QList<MissedWord>{m("sun")};
        QTest::newRow("missed again after leaving comes back at the end")
            << QList<TestRecord>{record("2026-01-01T09:00:00Z", false,
                                        {wrong("cat"), wrong("sun")}),
                                 record("2026-01-02T09:00:00Z", true, {right("cat")}),
                                 record("2026-01-03T09:00:00Z", false, {wrong("cat")})}
            << QList<MissedWord>{m("sun"), m("cat")};
        // Each miss of a word replaces the sentence kept for it.
        QTest::newRow("newest sentence kept")
            << QList<TestRecord>{record("2026-01-01T09:00:00Z", false, {wrong("cat")}),
                                 record("2026-01-02T09:00:00Z", false,
                                        {wrong("cat", "A cat naps.")})}
            << QList<MissedWord>{{"cat", "A cat naps."}};
        QTest::newRow("case counts: Cat and cat are two words")
            << QList<TestRecord>{record("2026-01-01T09:00:00Z", false, {wrong("Cat")}),
                                 record("2026-01-02T09:00:00Z", true, {right("cat")})}
            << QList<MissedWord>{m("Cat")};
    }

    void missedWords()
    {
        QFETCH(QList<TestRecord>, records);
        QFETCH(QList<MissedWord>, expected);
        QCOMPARE(progress::missedWords(records), expected);
    }

    void mostMissedAndCsv()
    {
        const QList<TestRecord> rs{
            record("2026-01-01T09:00:00Z", false, {wrong("=cmd|x"), wrong("sun"), right("a")}),
            record("2026-01-08T09:00:00Z", true, {wrong("sun"), wrong("moon, stars")})};
        // sun is missed twice and ranks first; the limit of 2 keeps one of the two words missed
        // once, and the expected list fixes which one.
        QCOMPARE(mostMissed(rs, 2), (QList<MissCount>{{"sun", 2}, {"=cmd|x", 1}}));
        // Rows end in CRLF, so after splitting on \n each row keeps its \r.
        const QList<QByteArray> rows = toCsv(rs).split('\n');
        QCOMPARE(rows.size(), 4); // heading, two tests, the empty tail after the last line end
        QCOMPARE(rows[0], QByteArray("Date,Time,Kind,Words asked,Right,Score %,Missed words\r"));
        // A formula-like answer is kept as text; a comma inside a word is quoted.
        QVERIFY2(rows[1].endsWith(",test,3,1,33,'=cmd|x; sun\r"), rows[1].constData());
        // The practice row scores 0 of 2. Its missed-words field holds a comma, so the whole field
        // is put in double quotes.
        QVERIFY2(rows[2].endsWith(",practice,2,0,0,\"sun; moon, stars\"\r"), rows[2].constData());
    }
};

QTEST_GUILESS_MAIN(TestProgressRecord)
#include "tst_record.moc"
