/*
 * Tests how the program chooses its application and content folders, and how prepareAppFolder
 * fills a per-user folder from an installed tree. The chooseFolders cases use hand-built
 * FolderFacts, so they touch no disk. factsFor is checked against a real tree. The other tests run
 * prepareAppFolder on folders inside one QTemporaryDir; an empty string means success, and a
 * failure returns a message that names the folder and the reason. All tests share m_dir, and
 * content() builds the installed tree only once. Later tests therefore see edits made by earlier
 * ones, so a test that changes a shipped file restores it.
 */
#include "common/apppaths.h"
#include "common/datafolder.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using namespace wl;
using wl::testing::readAll;
using wl::testing::writeFile;

namespace
{
// The lists copied into a new application folder, as paths relative to both the shipped tree and
// the application folder. Each shipped copy holds "shipped " plus its own path, for example
// "shipped data/wrong.lst\r\n", so a test can tell which file it is reading.
const char *const kLists[] = {"data/quotes.lst", "data/intro.lst", "data/correct.lst",
                              "data/wrong.lst"};
} // namespace

// m_dir is removed when the test object goes, and it holds every folder the tests create,
// including the shared installed tree.
class TestAppFolders : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    // An installed tree: <prefix>/share/wordlark with the four lists and a picture.
    QString content()
    {
        // The tree is written only if the share folder does not exist yet, so later calls return
        // the same tree, including any changes made to it. Because of the && chain, no further
        // files are written after the first write fails; qFail records the failure, but the path
        // is still returned.
        const QString share = m_dir.filePath(QStringLiteral("usr/share/wordlark"));
        if (!QFileInfo::exists(share)) {
            bool written = writeFile(share + QStringLiteral("/images/banner.png"), "png");
            for (const char *list : kLists)
                written = written && writeFile(share + QLatin1Char('/') + QLatin1String(list),
                                               QByteArray("shipped ") + list + "\r\n");
            if (!written)
                QTest::qFail("could not write the installed tree", __FILE__, __LINE__);
        }
        return share;
    }
    // Describes an installed run: the given application folder, the shared tree as content, and
    // installed set to true.
    AppFolders installedAt(const QString &app) { return {app, content(), true}; }

private slots:
    // The expected outcomes follow a rule. Without a shared folder, a writable program folder
    // serves as both folders. A home override replaces both folders. A read-only program folder
    // without a shared folder sends the application folder to dataHome plus "/wordlark" but keeps
    // content in the program folder, and counts as installed. With a shared folder, content is
    // always that folder and the run counts as installed, whether or not the program folder can be
    // written.
    void rule_data()
    {
        QTest::addColumn<bool>("writable");
        QTest::addColumn<bool>("shared");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("app");
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("installed");
        const QString p = QStringLiteral("/opt/wl/bin"),
                      s = QStringLiteral("/opt/wl/share/wordlark");
        const QString data = QStringLiteral("/home/sam/.local/share/wordlark");
        const QString h = QStringLiteral("/srv/family");
        QTest::newRow("build tree or portable copy") << true << false << "" << p << p << false;
        QTest::newRow("portable copy, home named") << true << false << h << h << h << false;
        // The application folder here is dataHome "/home/sam/.local/share" with "/wordlark"
        // appended.
        QTest::newRow("read-only program folder") << false << false << "" << data << p << true;
        QTest::newRow("installed") << false << true << "" << data << s << true;
        // As root /usr/bin can be written; the layout still says installed.
        QTest::newRow("installed, run as root") << true << true << "" << data << s << true;
        QTest::newRow("installed, home named") << false << true << h << h << s << true;
    }
    void rule()
    {
        QFETCH(bool, writable);
        QFETCH(bool, shared);
        QFETCH(QString, home);
        // Only these five facts go into chooseFolders; the program folder is never looked at on
        // disk.
        FolderFacts f;
        f.programDir = QStringLiteral("/opt/wl/bin");
        f.programDirWritable = writable;
        f.sharedDir = shared ? QStringLiteral("/opt/wl/share/wordlark") : QString();
        f.homeOverride = home;
        f.dataHome = QStringLiteral("/home/sam/.local/share");
        const AppFolders r = chooseFolders(f);
        QTEST(r.app, "app");
        QTEST(r.content, "content");
        QTEST(r.installed, "installed");
    }

    // factsFor is expected to find share/wordlark beside a bin folder. Here that is
    // usr/share/wordlark beside usr/bin, so content() must have built it first.
    void sharedFolderFoundBesideBin()
    {
        const QString bin = m_dir.filePath(QStringLiteral("usr/bin"));
        QDir().mkpath(bin);
        content();
        // cleanPath is applied to the expected value so that the comparison works on normalised
        // paths.
        QCOMPARE(factsFor(bin).sharedDir, QDir::cleanPath(content()));
        const QString other = m_dir.filePath(QStringLiteral("portable"));
        QDir().mkpath(other);
        // A folder with no share tree beside it gives no shared folder and, being inside the
        // writable temporary folder, counts as writable.
        QVERIFY(factsFor(other).sharedDir.isEmpty());
        QVERIFY(factsFor(other).programDirWritable);
    }

    void firstStartSeedsTheListsOnly()
    {
        const QString app = m_dir.filePath(QStringLiteral("first/wordlark"));
        // The first call on a folder that does not exist yet must succeed and copy every list byte
        // for byte, including the \r\n line endings.
        QCOMPARE(prepareAppFolder(installedAt(app)), QString());
        for (const char *list : kLists)
            QCOMPARE(readAll(app + QLatin1Char('/') + QLatin1String(list)),
                     QByteArray("shipped ") + list + "\r\n");
        QVERIFY(!QFileInfo::exists(app + QStringLiteral("/images"))); // read in place
        // The marker records that seeding finished, so later starts leave the lists alone.
        QVERIFY(QFileInfo::exists(app + QLatin1Char('/') + QLatin1String(kSeededMarker)));
    }

    // After seeding the lists are the family's: edits and removals stay, also when a newer
    // package ships other lists.
    void seededListsAreTheFamilys()
    {
        const QString app = m_dir.filePath(QStringLiteral("family"));
        QCOMPARE(prepareAppFolder(installedAt(app)), QString());
        QVERIFY(writeFile(app + QStringLiteral("/data/quotes.lst"), "our own joke\r\n"));
        QVERIFY(QFile::remove(app + QStringLiteral("/data/wrong.lst")));
        // The shipped intro changes after seeding, as a newer package would ship it.
        QVERIFY(
            writeFile(content() + QStringLiteral("/data/intro.lst"), "newer shipped intro\r\n"));
        // The second call sees the marker and copies nothing, so the edit, the removal and the old
        // intro all stay.
        QCOMPARE(prepareAppFolder(installedAt(app)), QString());
        QCOMPARE(readAll(app + QStringLiteral("/data/quotes.lst")), "our own joke\r\n");
        QVERIFY(!QFileInfo::exists(app + QStringLiteral("/data/wrong.lst")));
        QCOMPARE(readAll(app + QStringLiteral("/data/intro.lst")), "shipped data/intro.lst\r\n");
        // The shipped intro is put back, because later tests share the same tree and expect the
        // original text.
        QVERIFY(
            writeFile(content() + QStringLiteral("/data/intro.lst"), "shipped data/intro.lst\r\n"));
    }

    // A first start cut short: one list copied (and already edited), one half-written copy
    // under its temporary name, no marker.
    void halfSeededFolderIsCompleted()
    {
        const QString app = m_dir.filePath(QStringLiteral("half"));
        QVERIFY(writeFile(app + QStringLiteral("/data/quotes.lst"), "edited\r\n"));
        QVERIFY(writeFile(app + QStringLiteral("/data/intro.lst.part"), "shipp"));
        // With no marker, preparation finishes the job: the edited list is kept, each missing list
        // is copied, and the leftover .part file is removed.
        QCOMPARE(prepareAppFolder(installedAt(app)), QString());
        QCOMPARE(readAll(app + QStringLiteral("/data/quotes.lst")), "edited\r\n");
        // These are the three lists that had not been copied before the start was cut short.
        for (const char *list : {"data/intro.lst", "data/correct.lst", "data/wrong.lst"})
            QCOMPARE(readAll(app + QLatin1Char('/') + QLatin1String(list)),
                     QByteArray("shipped ") + list + "\r\n");
        QVERIFY(!QFileInfo::exists(app + QStringLiteral("/data/intro.lst.part")));
        QVERIFY(QFileInfo::exists(app + QLatin1Char('/') + QLatin1String(kSeededMarker)));
    }

    void unusableFolderIsNamed_data()
    {
        QTest::addColumn<QString>("app");
        QTest::addColumn<QString>("reason");
        // The file is made here, inside the data function, so that it exists when the rows that
        // point at it run.
        QVERIFY(writeFile(m_dir.filePath(QStringLiteral("a-file")), "x"));
        QTest::newRow("below a file")
            << m_dir.filePath(QStringLiteral("a-file/wordlark")) << "not a directory";
        QTest::newRow("is a file") << m_dir.filePath(QStringLiteral("a-file")) << "not a directory";
        if (::geteuid() != 0) { // root writes anywhere
            const QString ro = m_dir.filePath(QStringLiteral("read-only"));
            QDir().mkpath(ro);
            // The owner keeps read and execute but loses write, so nothing can be created in the
            // folder or below it.
            QFile::setPermissions(ro, QFile::ReadOwner | QFile::ExeOwner);
            QTest::newRow("read-only") << ro << "permission denied";
            QTest::newRow("below read-only")
                << ro + QStringLiteral("/wordlark") << "permission denied";
        }
    }
    void unusableFolderIsNamed()
    {
        QFETCH(QString, app);
        QFETCH(QString, reason);
        const QString message = prepareAppFolder(installedAt(app));
        // Both the path and the reason must appear in the message; the reason is matched without
        // regard to case, and the message is printed if the check fails.
        QVERIFY2(message.contains(app) && message.contains(reason, Qt::CaseInsensitive),
                 qPrintable(message));
        // A failed preparation must not leave a data folder behind.
        QVERIFY(!QFileInfo::exists(app + QStringLiteral("/data")));
    }

    void portableCopyIsLeftAlone()
    {
        const QString app = m_dir.filePath(QStringLiteral("portable-app"));
        // With installed false, preparation succeeds without creating the application folder at
        // all.
        QCOMPARE(prepareAppFolder({app, app, false}), QString());
        QVERIFY(!QFileInfo::exists(app));
    }
};

// Qt Test main without a GUI: no widget is created here.
QTEST_GUILESS_MAIN(TestAppFolders)
#include "tst_appfolders.moc"
