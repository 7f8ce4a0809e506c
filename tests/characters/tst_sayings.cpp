/*
 * Tests the sayings lists: how parseSayings splits a file's bytes into items, how pickIndex turns
 * a random draw into an index, how often single picks land on each item, and when the pick loop
 * gives up. Each test writes its list into a fresh numbered file in a temporary folder through
 * list(), so rows never share a file. FixedRandom counts its draws, which lets a test check how
 * many times the loop asked for a number. The last test reads the installed lists and runs only
 * when an assets folder is named in the environment.
 */
#include "characters/sayings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

using namespace wl;

namespace
{
// Always the same draw.
class FixedRandom : public RandomSource
{
public:
    // Returns the same value on every draw; draws counts the calls so a test can check how often
    // the pick loop drew.
    explicit FixedRandom(float r) : m_r(r) {}
    float next() override
    {
        ++draws;
        return m_r;
    }
    int draws = 0;

private:
    float m_r;
};
} // namespace

class TestSayings : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    // Names files list0.lst, list1.lst and so on in the temporary folder. If the file cannot be
    // opened the path is still returned, and the test then sees a missing file.
    QString list(const QByteArray &content)
    {
        const QString path = m_dir.filePath(QStringLiteral("list%1.lst").arg(m_count++));
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(content);
        return path;
    }
    // Also used by loopEndsWhenNothingCanBePicked to name its special files, so those never clash
    // with list files.
    int m_count = 0;

private slots:
    void parse_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("one saying per line")
            << QByteArray("Great job\r\nWell done\r\n") << QStringList{"Great job", "Well done"};
        QTest::newRow("comma splits a line")
            << QByteArray("Great job, you got it!\r\n") << QStringList{"Great job", "you got it!"};
        QTest::newRow("quoted saying keeps its commas")
            << QByteArray("\"Great job, you got it!\"\r\n")
            << QStringList{"Great job, you got it!"};
        QTest::newRow("leading spaces skipped, quoted too")
            << QByteArray("   Hi,   \"Yes, sir\"  ,x\r\n") << QStringList{"Hi", "Yes, sir", "x"};
        // An empty line gives one empty item, and so does nothing between two commas; a line end
        // at the very end of the text adds no item, as the first row shows.
        QTest::newRow("empty line and empty item count")
            << QByteArray("a\r\n\r\nb,,c") << QStringList{"a", "", "b", "", "c"};
        // A comma at the end of a line does add an empty item.
        QTest::newRow("comma at the end of a line")
            << QByteArray("a,\r\nb,") << QStringList{"a", "", "b", ""};
        QTest::newRow("speech tags pass through")
            << QByteArray("Wait \\pau=100\\ what?") << QStringList{"Wait \\pau=100\\ what?"};
        QTest::newRow("LF and CR line ends") << QByteArray("a\nb\rc") << QStringList{"a", "b", "c"};
        QTest::newRow("unclosed quote ends at its line")
            << QByteArray("\"Oh, no\r\nnext") << QStringList{"Oh, no", "next"};
        // After a closing quote, the text up to the next comma is dropped.
        QTest::newRow("text after a closing quote is dropped")
            << QByteArray("\"one\" two, three") << QStringList{"one", "three"};
        QTest::newRow("empty file has no items") << QByteArray() << QStringList{};
        QTest::newRow("UTF-8") << QByteArray("Tr\xc3\xa8s bien")
                               << QStringList{QString::fromUtf8("Tr\xc3\xa8s bien")};
    }

    void parse()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, items);
        QCOMPARE(parseSayings(text), items);
    }

    void pickIndex_data()
    {
        // The rows show that the index is r times n rounded with halves to even: 0.75 × 2 = 1.5
        // gives 2, 0.625 × 4 = 2.5 gives 2, 0.9999 × 3 is about 3. Index 0 is the empty element
        // and index n is the last item.
        QTest::addColumn<float>("r");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("k");
        QTest::newRow("below a half is the empty element") << 0.49f << 1 << 0;
        QTest::newRow("0.5 rounds to even 0") << 0.5f << 1 << 0;
        QTest::newRow("1.5 rounds to even 2") << 0.75f << 2 << 2;
        QTest::newRow("2.5 rounds to even 2") << 0.625f << 4 << 2;
        QTest::newRow("near 1 is the last item") << 0.9999f << 3 << 3;
        QTest::newRow("zero") << 0.0f << 5 << 0;
    }

    void pickIndex()
    {
        QFETCH(float, r);
        QFETCH(int, n);
        QFETCH(int, k);
        QCOMPARE(wl::pickIndex(r, n), k);
    }

    // Items 1..N-1 come up with 1/N each, the last item and the empty result with 1/(2N).
    void pickChances()
    {
        // With four items, r × 4 rounds to 0 only for r up to 1/8, to 4 only above 7/8, and to
        // each of 1, 2 and 3 over a span of 1/4, which gives the expected shares. The fixed seed
        // makes the run repeatable.
        const QString path = list("one\r\ntwo\r\nthree\r\nfour\r\n");
        SeededRandom rng(12345);
        const int draws = 80000;
        QMap<QString, int> seen;
        for (int i = 0; i < draws; ++i)
            ++seen[*pickOnce(path, rng)];
        const QMap<QString, double> expected{{"", 1.0 / 8},
                                             {"one", 1.0 / 4},
                                             {"two", 1.0 / 4},
                                             {"three", 1.0 / 4},
                                             {"four", 1.0 / 8}};
        // Comparing the key sets fails on any item that should never come up.
        QCOMPARE(seen.keys(), expected.keys());
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            const double share = seen[it.key()] / double(draws);
            // Five standard deviations of a share near 1/4 over 80000 draws is about 0.008.
            QVERIFY2(qAbs(share - it.value()) < 0.008,
                     qPrintable(QStringLiteral("%1: %2").arg(it.key()).arg(share)));
        }
    }

    void loopRetriesEmptyResults()
    {
        // Two sayings: the first twice as often as the second; never an empty saying.
        const QString path = list("Great job\r\nWell done\r\n");
        // With two items, index 1 covers half the draws and index 2 a quarter; the empty quarter
        // is drawn again, so the ratio is 2 to 1.
        SeededRandom rng(7);
        int great = 0, well = 0;
        for (int i = 0; i < 30000; ++i) {
            const QString s = pickSayingFromFile(path, rng);
            great += s == QLatin1String("Great job");
            well += s == QLatin1String("Well done");
        }
        // Every call returned one of the two sayings, so no empty result got through.
        QCOMPARE(great + well, 30000);
        QVERIFY2(qAbs(great / double(well) - 2.0) < 0.1,
                 qPrintable(QString::number(great / double(well))));

        // A single item with no line end: half of the draws land on it and the rest are retried,
        // so every call must return it.
        const QString one = list("Only me");
        for (int i = 0; i < 50; ++i)
            QCOMPARE(pickSayingFromFile(one, rng), QStringLiteral("Only me"));
    }

    void loopEndsWhenNothingCanBePicked_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("missing");
        QTest::addColumn<int>("maxDraws");
        // Each of these rows expects an empty result with no draw at all; only the last row draws,
        // kMaxPickTries times.
        QTest::newRow("missing file") << QByteArray() << true << 0;
        QTest::newRow("named pipe in the file's place") << QByteArray("<fifo>") << true << 0;
        QTest::newRow("link to an endless device") << QByteArray("<zero>") << true << 0;
        QTest::newRow("empty file") << QByteArray() << false << 0;
        QTest::newRow("first item empty") << QByteArray("\r\nHello\r\n") << false << 0;
        // A draw that always lands on the empty element: the loop gives up.
        QTest::newRow("always the empty element") << QByteArray("Hello") << false << kMaxPickTries;
    }

    void loopEndsWhenNothingCanBePicked()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, missing);
        QFETCH(int, maxDraws);
        // The fifo and zero rows set missing, so no list file is written for them; the path is
        // then replaced with the special file.
        QString path = missing ? m_dir.filePath(QStringLiteral("none.lst")) : list(text);
        if (text == "<fifo>" || text == "<zero>") {
            path = m_dir.filePath(QStringLiteral("special%1.lst").arg(m_count++));
            // The expected result is an empty string with zero draws, so the pick has to return
            // without reading the pipe, which has no writer, or the endless device.
            QVERIFY(text == "<zero>" ? QFile::link(QStringLiteral("/dev/zero"), path)
                                     : ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        }
        FixedRandom rng(0.1f);
        QCOMPARE(pickSayingFromFile(path, rng), QString());
        QCOMPARE(rng.draws, maxDraws);
    }

    void installedListsHaveEnoughSayings()
    {
        // Each of the four lists must open, hold at least 15 items and contain no empty item.
        const QString assets = qEnvironmentVariable("WORDLARK_ASSETS");
        if (assets.isEmpty())
            QSKIP("no assets folder given");
        for (SayingsList which : {SayingsList::Jokes, SayingsList::Introductions,
                                  SayingsList::Correct, SayingsList::Wrong}) {
            QFile f(QDir(assets).filePath(sayingsRelativePath(which)));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QStringList items = parseSayings(f.readAll());
            QVERIFY(items.size() >= 15);
            QVERIFY(!items.contains(QString()));
        }
    }
};

QTEST_GUILESS_MAIN(TestSayings)
#include "tst_sayings.moc"
