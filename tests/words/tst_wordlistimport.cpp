/*
 * Checks the word-list import from two sides. Table rows feed raw file bytes to
 * parseWordListImport and state which word and sentence pairs it must yield, and which lines it
 * must reject with what reason. Whole-file rows check the single problem text and how many pairs
 * still come out. A last test goes through readWordListFile with real paths. Rejected lines are
 * numbered from 1 over the file's lines, rejected ones included. Reasons and problems are matched
 * by their start, so only the opening words of each message are fixed here.
 */
#include "words/wordlistimport.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace wl::wordimport;

namespace
{
using Pairs = QList<QPair<QString, QString>>;
using Rejects = QList<QPair<int, QString>>; // line and the start of its reason

// Encodes each UTF-16 code unit of text low byte first, with no byte order mark; 'c' (0x0063)
// appends 0x63, then 0x00. A character beyond the basic plane comes out as its two surrogate
// units, since a QString is iterated unit by unit.
QByteArray utf16le(const QString &text)
{
    QByteArray out;
    for (QChar c : text) {
        out += char(c.unicode() & 0xff);
        out += char(c.unicode() >> 8);
    }
    return out;
}

// Flattens the result to plain (word, sentence) pairs in the parser's order, so a whole list can
// be compared with one QCOMPARE.
Pairs pairsOf(const ImportResult &r)
{
    Pairs out;
    for (const ImportPair &p : r.pairs)
        out.append({p.word, p.sentence});
    return out;
}
} // namespace

class TestWordListImport : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void lines_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<Pairs>("pairs");
        QTest::addColumn<Rejects>("rejected");

        // Line ends \r\n, \n and a lone \r all separate lines. Spaces around each field are
        // trimmed, as the last line shows; that line also has no line end.
        QTest::newRow("comma and tab, any line ends, blank lines passed over")
            << QByteArray("cat, The cat sat.\r\n\r\ndog\tThe dog ran.\nsun,The sun is hot.\r"
                          "moon , The moon is round. ")
            << Pairs{{"cat", "The cat sat."},
                     {"dog", "The dog ran."},
                     {"sun", "The sun is hot."},
                     {"moon", "The moon is round."}}
            << Rejects{};
        // Each of the four bad lines is reported under its own number, and the good line after
        // them is still taken.
        QTest::newRow("a word without a sentence is not understood")
            << QByteArray("cat\ndog,\nsun,   \n,The sentence alone.\nfish,A fish swims.")
            << Pairs{{"fish", "A fish swims."}}
            << Rejects{{1, "There is a word but no sentence"},
                       {2, "There is a word but no sentence"},
                       {3, "There is a word but no sentence"},
                       {4, "There is no word"}};
        // The first comma separates only when the line has no tab; with a tab, the comma stays in
        // the word.
        QTest::newRow("commas inside the sentence stay; tab wins over comma")
            << QByteArray("cat,The cat, the hat, and me.\nice, cream\tI like ice, cream.")
            << Pairs{{"cat", "The cat, the hat, and me."}, {"ice, cream", "I like ice, cream."}}
            << Rejects{};
        QTest::newRow("quoted fields as spreadsheets write them")
            << QByteArray("\"cat\",\"The \"\"big\"\" cat, sat.\"\n\"dog\" , \"A dog.\",,\n"
                          "\"sun,The sun.\n\"moon\"x,The moon.\nstar,\"A star.\" twinkles")
            << Pairs{{"cat", "The \"big\" cat, sat."}, {"dog", "A dog."}}
            << Rejects{{3, "A quote is opened"},
                       {4, "There is text between"},
                       {5, "There is text after"}};
        QTest::newRow("empty columns at the end of a row")
            << QByteArray("cat,The cat sat.,,,\ndog\tThe dog ran.\t\t")
            << Pairs{{"cat", "The cat sat."}, {"dog", "The dog ran."}} << Rejects{};
        // A first line that reads as column names is reported as rejected, yet the rows below it
        // are still read.
        QTest::newRow("heading row")
            << QByteArray("Word,Sentence\ncat,The cat sat.") << Pairs{{"cat", "The cat sat."}}
            << Rejects{{1, "This looks like a heading"}};
        // The UTF-8 byte order mark is dropped before the first word, so the word is café and not
        // the mark plus café.
        QTest::newRow("UTF-8 with its mark, other scripts and accents kept")
            << QByteArray(
                   "\xef\xbb\xbf"
                   "caf\xc3\xa9,Un caf\xc3\xa9 noir.\n"
                   "\xe7\x8c\xab,\xe7\x8c\xab\xe3\x81\x8c\xe5\xaf\x9d\xe3\x82\x8b\xe3\x80\x82")
            << Pairs{{QString::fromUtf8("café"), QString::fromUtf8("Un café noir.")},
                     {QString::fromUtf8("猫"), QString::fromUtf8("猫が寝る。")}}
            << Rejects{};
        // Bytes that are not UTF-8 cost only their own line; the rest of the file is still read as
        // UTF-8.
        QTest::newRow("a line not in UTF-8 is rejected alone")
            << QByteArray("caf\xe9,Un caf\xe9.\ncat,The cat sat.") << Pairs{{"cat", "The cat sat."}}
            << Rejects{{1, "Some letters could not be read"}};
        QTest::newRow("control characters")
            << QByteArray("c\x01t,The cat.\ncat,The cat sat.") << Pairs{{"cat", "The cat sat."}}
            << Rejects{{1, "This line holds characters"}};
        // A 101-character word and a 1001-character sentence are each over the limit, so both
        // lines go and no pair is left.
        QTest::newRow("too long")
            << QByteArray(QByteArray(101, 'a') + ",A long word.\ncat," + QByteArray(1001, 'b'))
            << Pairs{} << Rejects{{1, "The word is too long"}, {2, "The sentence is too long"}};
        // The two bytes FF FE ahead of the little-endian text are what mark the file as UTF-16.
        QTest::newRow("UTF-16 as spreadsheets save Unicode text")
            << (QByteArray("\xff\xfe") +
                utf16le(QStringLiteral("cat\tThe cat sat.\r\ndog\tA dog.")))
            << Pairs{{"cat", "The cat sat."}, {"dog", "A dog."}} << Rejects{};
        QTest::newRow("empty") << QByteArray() << Pairs{} << Rejects{};
    }

    // Line-level trouble must never set the whole-file problem. Rejected lines are checked in
    // order, by number and by the start of their reason.
    void lines()
    {
        QFETCH(QByteArray, file);
        QFETCH(Pairs, pairs);
        QFETCH(Rejects, rejected);
        const ImportResult r = parseWordListImport(file);
        QVERIFY2(r.problem.isEmpty(), qPrintable(r.problem));
        QCOMPARE(pairsOf(r), pairs);
        QCOMPARE(r.rejectedLines.size(), rejected.size());
        for (int i = 0; i < int(rejected.size()); ++i) {
            QCOMPARE(r.rejectedLines.at(i).line, rejected.at(i).first);
            QVERIFY2(r.rejectedLines.at(i).reason.startsWith(rejected.at(i).second),
                     qPrintable(r.rejectedLines.at(i).reason));
        }
    }

    // Each row gives the start of the expected whole-file problem, empty when none is expected,
    // and how many pairs must still come out.
    void wholeFileProblems_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<int>("pairs");
        // The size 16 is passed because the PNG header holds zero bytes, which would end a plain C
        // string early.
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
                                << "This is not a text file." << 0;
        // One byte over kMaxImportBytes is enough to refuse the whole file.
        QTest::newRow("too large") << QByteArray(kMaxImportBytes + 1, 'a')
                                   << "This file is too large to be a word list." << 0;
        QByteArray many;
        for (int i = 0; i < kMaxImportLines + 50; ++i)
            many += "w,A sentence.\n";
        // Past kMaxImportLines the file is cut, not refused: the problem is reported and the first
        // kMaxImportLines pairs are kept.
        QTest::newRow("too many lines")
            << many << QStringLiteral("Only the first %1 lines").arg(kMaxImportLines)
            << kMaxImportLines;
        // One line of a megabyte without a line end is read once, not again and again.
        QTest::newRow("one huge line") << QByteArray(kMaxImportBytes, ',') << QString() << 0;
    }

    void wholeFileProblems()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, problem);
        QFETCH(int, pairs);
        const ImportResult r = parseWordListImport(file);
        // startsWith with an empty expectation accepts any problem text, so the one-huge-line row
        // checks only the pair count.
        QVERIFY2(r.problem.startsWith(problem), qPrintable(r.problem));
        QCOMPARE(int(r.pairs.size()), pairs);
    }

    // Writes a one-line file into the temporary folder and reads it back. Then a missing file, a
    // folder and the endless /dev/zero must each give a problem text.
    void readsFilesAndSaysWhenItCannot()
    {
        const QString path = m_dir.filePath(QStringLiteral("list.csv"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("cat,The cat sat.\n");
        f.close();
        QCOMPARE(readWordListFile(path).pairs.size(), 1);
        QVERIFY(!readWordListFile(m_dir.filePath(QStringLiteral("none.csv"))).problem.isEmpty());
        QVERIFY(!readWordListFile(m_dir.path()).problem.isEmpty());                // a folder
        QVERIFY(!readWordListFile(QStringLiteral("/dev/zero")).problem.isEmpty()); // endless
    }
};

// Runs the tests under a QCoreApplication, as nothing here needs a window.
QTEST_GUILESS_MAIN(TestWordListImport)
#include "tst_wordlistimport.moc"
