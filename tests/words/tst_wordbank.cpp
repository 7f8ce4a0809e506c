/*
 * Checks the word bank layer without a GUI. It covers how raw bytes split into entries, how
 * entries are appended, where each child's files live under the folder named by WORDLARK_HOME, how
 * load reports files it cannot read, and how WeekWriter replaces a week's files. initTestCase
 * points WORDLARK_HOME at a temporary home with one child folder. The tests share that home,
 * except newWeekFailuresKeepTheFiles, which uses its own per row and sets the shared one back at
 * its end. Faults are made with folders, FIFOs, symlinks and a file-size limit, so the tests need
 * a POSIX system.
 */
#include "testfiles.h"
#include "words/textwords.h"
#include "words/weekwriter.h"
#include "words/wordbank.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace wl;
using wl::testing::readAll;
using wl::testing::writeFile;

namespace
{

} // namespace

class TestWordBank : public QObject
{
    Q_OBJECT
    QTemporaryDir m_home;

private slots:
    // Later checks compare wordbank paths against this home, so the variable is set once before
    // any of them runs.
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        qputenv("WORDLARK_HOME", m_home.path().toUtf8());
        QVERIFY(QDir().mkpath(m_home.path() + QStringLiteral("/Users/anna")));
    }

    // The rows show the parsing rules. CR, LF and CR LF each end a line, and LF then CR is two
    // ends. Empty lines and lines of exactly one space are dropped, and every other line is kept
    // as it stands.
    void entries_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("empty and one-space lines skipped")
            << QByteArray("cat\r\n\r\n \r\ndog\r\n") << QStringList{"cat", "dog"};
        // Two spaces make an entry, unlike one.
        QTest::newRow("two spaces kept unchanged")
            << QByteArray("  cat\r\n") << QStringList{"  cat"};
        QTest::newRow("no trimming, no case change")
            << QByteArray("Cat \r\n\tdog\r\n") << QStringList{"Cat ", "\tdog"};
        QTest::newRow("last line without line end")
            << QByteArray("cat\r\ndog") << QStringList{"cat", "dog"};
        QTest::newRow("lone CR ends a line")
            << QByteArray("cat\rdog\r") << QStringList{"cat", "dog"};
        // LF-only files parse the same as CR LF files, and the last line keeps its trailing space.
        QTest::newRow("LF-only file, as a text editor here saves it")
            << QByteArray("cat\ndog\n\nfish ") << QStringList{"cat", "dog", "fish "};
        QTest::newRow("mixed line ends")
            << QByteArray("cat\r\ndog\nsun\rcup") << QStringList{"cat", "dog", "sun", "cup"};
        QTest::newRow("LF CR is two line ends")
            << QByteArray("cat\n\rdog") << QStringList{"cat", "dog"};
        // CR followed by CR LF gives two line ends with an empty line between, which is dropped.
        QTest::newRow("CR CR LF: an empty line between")
            << QByteArray("cat\r\r\ndog") << QStringList{"cat", "dog"};
        QTest::newRow("LF before CR LF: an empty line between")
            << QByteArray("cat\n\r\ndog") << QStringList{"cat", "dog"};
        QTest::newRow("one-space line between LFs")
            << QByteArray("cat\n \ndog\n") << QStringList{"cat", "dog"};
        QTest::newRow("empty file") << QByteArray() << QStringList{};
        QTest::newRow("only line ends") << QByteArray("\r\n\r\r\n") << QStringList{};
        // The length argument keeps the NUL bytes in the array; built from the literal alone, the
        // array would stop at the first NUL.
        QTest::newRow("NUL bytes are ordinary characters")
            << QByteArray("a\0b\r\n\0\r\n", 8)
            << QStringList{QString::fromLatin1("a\0b", 3), QString(QChar(0))};
        QTest::newRow("UTF-8 text")
            << QByteArray("caf\xc3\xa9\r\n") << QStringList{QString::fromUtf8("caf\xc3\xa9")};
    }

    void entries()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, entries);
        // The whole-buffer parser and the byte-fed reader must give the same entries for every
        // row.
        QCOMPARE(wordbank::parseEntries(file), entries);
        // Fed byte by byte, a CR LF split between two reads is still one line end.
        wordbank::EntryReader reader;
        // Feeding one byte per call puts the CR and LF of a pair in separate calls, so they must
        // still count as one line end.
        for (char c : std::as_const(file))
            reader.feed(&c, 1);
        // finish gives up a last line that has no line end, as in the row without one.
        reader.finish();
        QCOMPARE(reader.takeEntries(), entries);
    }

    void longLineWithoutLineEnd()
    {
        // A one-mebibyte line with a NUL inside checks that neither length nor a NUL cuts an entry
        // short.
        QByteArray big(1024 * 1024, 'x');
        big[500] = '\0';
        const QString path = m_home.filePath(QStringLiteral("big.dat"));
        QVERIFY(writeFile(path, big + "\r\nlast"));
        const QStringList got = wordbank::readEntries(path);
        QCOMPARE(got.size(), 2);
        // The first entry keeps every byte, the NUL included, so its length equals the input's.
        QCOMPARE(got[0].size(), big.size());
        QCOMPARE(got[1], QStringLiteral("last"));
    }

    void entriesPastTheLimitAreDropped()
    {
        QByteArray many;
        // Each a followed by CR is one entry, so the file holds five entries more than
        // kMaxEntries; readEntries keeps exactly kMaxEntries.
        for (qsizetype i = 0; i < wordbank::kMaxEntries + 5; ++i)
            many.append("a\r");
        const QString path = m_home.filePath(QStringLiteral("many.dat"));
        QVERIFY(writeFile(path, many));
        QCOMPARE(wordbank::readEntries(path).size(), wordbank::kMaxEntries);
    }

    void appendWritesOneLinePerEntry()
    {
        const QString path = m_home.filePath(QStringLiteral("append.dat"));
        // An empty entry still creates the file but writes nothing; a single space likewise adds
        // no line.
        QVERIFY(wordbank::appendEntry(path, QString()));
        QCOMPARE(readAll(path), QByteArray()); // created, nothing written
        QVERIFY(wordbank::appendEntry(path, QStringLiteral(" ")));
        QVERIFY(wordbank::appendEntry(path, QStringLiteral("cat")));
        // Line breaks inside an entry become spaces, so one entry always stays one line.
        QVERIFY(wordbank::appendEntry(path, QStringLiteral("two\r\nlines\nhere")));
        QVERIFY(wordbank::appendEntry(path, QStringLiteral("  ")));
        QCOMPARE(readAll(path), QByteArray("cat\r\ntwo lines here\r\n  \r\n"));
        QCOMPARE(wordbank::readEntries(path), (QStringList{"cat", "two lines here", "  "}));
        // Appending fails when the folder is missing; appendEntry does not create folders.
        QVERIFY(!wordbank::appendEntry(m_home.filePath(QStringLiteral("no/such/folder.dat")),
                                       QStringLiteral("x")));
    }

    void loadCreatesMissingFiles()
    {
        // The child folder was made in initTestCase. The files are removed so load has to create
        // them.
        const QString words = wordbank::wordsPath(QStringLiteral("anna"));
        const QString sens = wordbank::sensPath(QStringLiteral("anna"));
        QFile::remove(words);
        QFile::remove(sens);
        wordbank::Bank bank = wordbank::load(QStringLiteral("anna"));
        QVERIFY(bank.words.isEmpty() && bank.sentences.isEmpty());
        QCOMPARE(readAll(words), QByteArray());
        QCOMPARE(readAll(sens), QByteArray());

        // Fewer sentences than words still loads; pairing counts entries, not lines.
        QVERIFY(writeFile(words, "cat\r\n\r\ndog\r\nsun\r\n"));
        QVERIFY(writeFile(sens, "The cat sat.\r\nA dog ran."));
        bank = wordbank::load(QStringLiteral("anna"));
        QCOMPARE(bank.words, (QStringList{"cat", "dog", "sun"}));
        QCOMPARE(bank.sentences, (QStringList{"The cat sat.", "A dog ran."}));

        // startEmptyBank removes both files rather than leaving them empty.
        wordbank::startEmptyBank(QStringLiteral("anna"));
        QVERIFY(!QFile::exists(words) && !QFile::exists(sens));
    }

    void loadWithoutUserFolderOrWithBadName()
    {
        // No user folder: nothing can be created, the bank is empty.
        QVERIFY(wordbank::load(QStringLiteral("nobody")).words.isEmpty());
        QVERIFY(!QFile::exists(wordbank::userFolder(QStringLiteral("nobody"))));
        // A name that is no folder name never touches the Users folder itself.
        QVERIFY(wordbank::load(QStringLiteral("..")).words.isEmpty());
        QVERIFY(!QFile::exists(m_home.filePath(QStringLiteral("Users/words.dat"))));
        QVERIFY(!QFile::exists(m_home.filePath(QStringLiteral("words.dat"))));
    }

    // With no child signed in, the words are stored in Users/ itself; loading and erasing must
    // use the same files, or the entry and the test send the child round in a loop.
    void emptyNameUsesUsersFolder()
    {
        const QString words = m_home.filePath(QStringLiteral("Users/words.dat"));
        const QString sens = m_home.filePath(QStringLiteral("Users/sens.dat"));
        QCOMPARE(wordbank::wordsPath(QString()), words);
        QCOMPARE(wordbank::sensPath(QString()), sens);
        QVERIFY(wordbank::appendEntry(words, QStringLiteral("cat")));
        QVERIFY(wordbank::appendEntry(sens, QStringLiteral("The cat sat.")));
        const wordbank::Bank bank = wordbank::load(QString());
        QCOMPARE(bank.words, QStringList{"cat"});
        QCOMPARE(bank.sentences, QStringList{"The cat sat."});
        wordbank::startEmptyBank(QString());
        QVERIFY(!QFile::exists(words) && !QFile::exists(sens));
    }

    void folderInPlaceOfFile()
    {
        // A folder where words.dat should be leaves the words empty, while sens.dat is still
        // created, empty.
        QVERIFY(QDir().mkpath(m_home.filePath(QStringLiteral("Users/bob/words.dat"))));
        const wordbank::Bank bank = wordbank::load(QStringLiteral("bob"));
        QVERIFY(bank.words.isEmpty());
        QCOMPARE(readAll(wordbank::sensPath(QStringLiteral("bob"))), QByteArray());
    }

    // Files that exist but cannot be read say so, and none of them blocks or floods the reader.
    void unreadableFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("words.dat is a folder") << "folder"
                                               << "words.dat: it is a folder";
        QTest::newRow("words.dat is a named pipe") << "pipe"
                                                   << "words.dat: it is not an ordinary file";
        QTest::newRow("sens.dat links to /dev/zero") << "zero"
                                                     << "sens.dat: it is not an ordinary file";
        QTest::newRow("the child's folder links outside") << "outside"
                                                          << "carl: the folder leads outside";
    }

    void unreadableFiles()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        // This second folder is the target for the outside row and for the final check that
        // nothing was created through the link.
        QTemporaryDir outside;
        const QString folder = wordbank::userFolder(QStringLiteral("carl"));
        // Both removals clear what an earlier row left, whether a folder or a symlink.
        QDir(folder).removeRecursively();
        QFile::remove(folder);
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(writeFile(wordbank::wordsPath(QStringLiteral("carl")), "cat\r\n"));
        QVERIFY(writeFile(wordbank::sensPath(QStringLiteral("carl")), "A cat.\r\n"));
        const QByteArray words = QFile::encodeName(wordbank::wordsPath(QStringLiteral("carl")));
        if (kind == QLatin1String("folder")) {
            QVERIFY(QFile::remove(words));
            QVERIFY(QDir().mkdir(QString::fromUtf8(words)));
        } else if (kind == QLatin1String("pipe")) {
            QVERIFY(QFile::remove(words));
            // Reading a FIFO blocks until a writer opens it, so load has to report it instead of
            // reading it.
            QCOMPARE(::mkfifo(words.constData(), 0600), 0);
        } else if (kind == QLatin1String("zero")) {
            QVERIFY(QFile::remove(wordbank::sensPath(QStringLiteral("carl"))));
            // /dev/zero never reaches end of file, so reading it would not stop.
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"),
                                wordbank::sensPath(QStringLiteral("carl"))));
        } else {
            QVERIFY(QDir(folder).removeRecursively());
            // The child folder becomes a symlink to a folder outside the home.
            QVERIFY(QFile::link(outside.path(), folder));
        }
        const wordbank::Bank bank = wordbank::load(QStringLiteral("carl"));
        // Only the one broken file or folder is reported, and its message contains the row's
        // reason.
        QCOMPARE(bank.unreadable.size(), 1);
        QVERIFY2(bank.unreadable[0].contains(reason), qPrintable(bank.unreadable[0]));
        QVERIFY(QDir(outside.path()).isEmpty()); // nothing created through the link
        // The folder is removed both as a file and as a folder, so cleanup works for whichever
        // kind this row left.
        QFile::remove(folder);
        QDir(folder).removeRecursively();
    }

    // A new week that cannot be stored leaves the files as they were: never a word without its
    // sentence, never last week's words mixed with the new ones.
    void newWeekFailuresKeepTheFiles_data()
    {
        // prepares says whether prepare should succeed. Where it should not, the fault is caught
        // before any pair is written.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("prepares");
        QTest::newRow("Users is a file") << "usersfile"
                                         << "Users is a file, not a folder" << false;
        QTest::newRow("child's folder links outside") << "outside"
                                                      << "leads outside" << false;
        QTest::newRow("words.dat cannot be replaced") << "wordsdir"
                                                      << "words.dat" << true;
        QTest::newRow("sens.dat cannot be replaced") << "sensdir"
                                                     << "sens.dat" << true;
        QTest::newRow("disk full after the first pair") << "full"
                                                        << "sens.dat" << true;
    }

    void newWeekFailuresKeepTheFiles()
    {
        QFETCH(QString, fault);
        QFETCH(QString, reason);
        QFETCH(bool, prepares);
        // Each row gets its own home, because some faults destroy Users itself.
        QTemporaryDir home;
        QTemporaryDir outside;
        qputenv("WORDLARK_HOME", home.path().toUtf8());
        const QString folder = home.filePath(QStringLiteral("Users/dan"));
        QVERIFY(QDir().mkpath(folder));
        const QString words = folder + QStringLiteral("/words.dat");
        const QString sens = folder + QStringLiteral("/sens.dat");
        QVERIFY(writeFile(words, "old\r\n"));
        QVERIFY(writeFile(sens, "Old one.\r\n"));
        QByteArray wordsBefore = "old\r\n";
        QByteArray sensBefore = "Old one.\r\n";

        wordbank::WeekWriter week;
        // begin takes the folder before the fault is made, so prepare and add are the ones that
        // meet it.
        week.begin(folder);
        if (fault == QLatin1String("usersfile")) {
            QVERIFY(QDir(home.filePath(QStringLiteral("Users"))).removeRecursively());
            QVERIFY(writeFile(home.filePath(QStringLiteral("Users")), "x"));
            // <missing> is the contents expected for a path with no readable file after the fault.
            wordsBefore = sensBefore = "<missing>";
        } else if (fault == QLatin1String("outside")) {
            QVERIFY(QDir(folder).removeRecursively());
            QVERIFY(QFile::link(outside.path(), folder));
            wordsBefore = sensBefore = "<missing>";
        } else if (fault == QLatin1String("wordsdir") || fault == QLatin1String("sensdir")) {
            const QString path = fault == QLatin1String("wordsdir") ? words : sens;
            QVERIFY(QFile::remove(path));
            // A folder with something inside now stands where the file was, so no file can take
            // its place.
            QVERIFY(QDir().mkpath(path + QStringLiteral("/keep")));
            (fault == QLatin1String("wordsdir") ? wordsBefore : sensBefore) = "<missing>";
        }
        QCOMPARE(week.prepare(), prepares);
        if (prepares) {
            rlimit old{};
            if (fault == QLatin1String("full")) {
                // The first pair is stored before the limit is set. Its files are what must
                // survive the second pair's failure.
                QVERIFY(week.add(QStringLiteral("cat"), QStringLiteral("A cat.")));
                wordsBefore = "cat\r\n";
                sensBefore = "A cat.\r\n";
                // Writing past RLIMIT_FSIZE raises SIGXFSZ, which would end the process. With the
                // signal ignored, the write fails with an error instead.
                std::signal(SIGXFSZ, SIG_IGN);
                getrlimit(RLIMIT_FSIZE, &old);
                rlimit small = old;
                small.rlim_cur = 12; // the new sentence file needs more
                QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
            }
            const bool added = week.add(QStringLiteral("dog"), QStringLiteral("A dog ran home."));
            if (fault == QLatin1String("full"))
                setrlimit(RLIMIT_FSIZE, &old);
            QVERIFY(!added);
        }
        // The error names the file or folder at fault.
        QVERIFY2(week.error().contains(reason), qPrintable(week.error()));
        QCOMPARE(readAll(words), wordsBefore);
        QCOMPARE(readAll(sens), sensBefore);
        QVERIFY(QDir(outside.path()).isEmpty());
        // No temporary file whose name contains .dat. is left in the folder after the failure,
        // hidden ones included.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).filter(".dat.").size(), 0);
        // The shared home is restored for the tests that follow.
        qputenv("WORDLARK_HOME", m_home.path().toUtf8());
    }

    // The first pair of a new week replaces last week's words whole; later pairs are added.
    void newWeekReplacesTheOldWeek()
    {
        const QString folder = wordbank::userFolder(QStringLiteral("eve"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(writeFile(wordbank::wordsPath(QStringLiteral("eve")), "old\r\nweek\r\n"));
        QVERIFY(writeFile(wordbank::sensPath(QStringLiteral("eve")), "Old.\r\nWeek.\r\n"));
        wordbank::WeekWriter week;
        week.begin(folder);
        QVERIFY(week.prepare());
        // prepare alone leaves last week in place; only the first add replaces it.
        QCOMPARE(readAll(wordbank::wordsPath(QStringLiteral("eve"))),
                 QByteArray("old\r\nweek\r\n"));
        QVERIFY(week.add(QStringLiteral("cat"), QStringLiteral("A cat\nsat.")));
        QVERIFY(week.add(QStringLiteral("dog"), QStringLiteral("A dog.")));
        // load below shows that the refused pair added a line to neither file.
        QVERIFY(!week.add(QStringLiteral(" "), QStringLiteral("A space."))); // out of step
        const wordbank::Bank bank = wordbank::load(QStringLiteral("eve"));
        QCOMPARE(bank.words, (QStringList{"cat", "dog"}));
        // The line break inside the first sentence became a space.
        QCOMPARE(bank.sentences, (QStringList{"A cat sat.", "A dog."}));
    }

    // Apostrophes inside a word stay part of it, but quote marks around a word do not. Digits are
    // not word letters, so 3cats yields cats, and accented letters count as letters.
    void wordSpans_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("sentence") << QStringLiteral("The cat sat.")
                                  << QStringList{"The", "cat", "sat"};
        QTest::newRow("apostrophes inside words")
            << QStringLiteral("don't 'quote' it's") << QStringList{"don't", "quote", "it's"};
        QTest::newRow("numbers are no words")
            << QStringLiteral("2 dogs, 3cats") << QStringList{"dogs", "cats"};
        QTest::newRow("accents") << QString::fromUtf8("caf\xc3\xa9 na\xc3\xafve")
                                 << QStringList{QString::fromUtf8("caf\xc3\xa9"),
                                                QString::fromUtf8("na\xc3\xafve")};
    }

    void wordSpans()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, words);
        QStringList got;
        // Each span is a start and a length in the text, cut back out as a substring to compare.
        for (const WordSpan &s : wl::wordSpans(text))
            got << text.mid(s.start, s.length);
        QCOMPARE(got, words);
    }
};

QTEST_GUILESS_MAIN(TestWordBank)
#include "tst_wordbank.moc"
