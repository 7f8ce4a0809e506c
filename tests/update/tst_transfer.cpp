/*
 * Exercises Transfer against the FTP fixture and a server that never answers. A Transfer is built
 * from an address, a user, a password and a flag that chooses passive mode. connectToServer logs
 * in, and download fetches one remote name into a local path with a size limit and a time limit,
 * returning a TransferResult. The tests cover success with progress on a reused connection and
 * login failures that must not reveal the password. They also cover failures that must leave an
 * earlier local copy untouched, a connect time-out that keeps the event loop running, and the pure
 * mapping transferError from libcurl codes to the program's errors.
 */
#include "ftpfixture.h"
#include "silentserver.h"
#include "testfiles.h"
#include "update/transfer.h"

#include <curl/curl.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTimer>

using namespace wl;
using wl::testing::readAll;
using wl::testing::writeFile;

namespace
{

// The size limit given to every download, 65,536 bytes; over.ini is exactly one byte past it.
constexpr qint64 k64K = 64 * 1024;

// A port nobody listens on: bound and closed again.
int refusedPort()
{
    // The port is read while s still holds it, and it is closed when s goes out of scope at
    // return.
    SilentServer s;
    return s.port();
}

} // namespace

class TestTransfer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY2(m_ftp.running(), "the pyftpdlib server did not start"); }

    void downloadsAFileWithProgressAndReusesTheSession()
    {
        // The 25-byte line repeated 2,000 times makes 50,000 bytes, under the 64 KB limit.
        const QByteArray body = QByteArray("[Version]\r\nVersion=4.16\r\n").repeated(2000);
        m_ftp.put(QStringLiteral("Wor.ini"), body);
        m_ftp.put(QStringLiteral("News.ini"), "[ndate]\nndate=1\n");
        // Anonymous user, empty password, passive mode.
        Transfer t({m_ftp.address(), QStringLiteral("anonymous"), QString(), true});
        QSignalSpy progress(&t, &Transfer::progress);
        // One connect, then two downloads on the same Transfer; the second must still work after
        // the first has finished.
        QVERIFY(t.connectToServer().ok());
        const TransferResult r =
            t.download(QStringLiteral("Wor.ini"), m_local.filePath("Wor.ini"), k64K, 10000);
        QVERIFY2(r.ok(), qPrintable(r.message));
        QCOMPARE(r.bytes, body.size());
        QCOMPARE(readAll(m_local.filePath("Wor.ini")), body);
        QVERIFY(!progress.isEmpty());
        // The last progress value is the full byte count.
        QCOMPARE(progress.last().at(0).toLongLong(), body.size());
        QVERIFY(
            t.download(QStringLiteral("News.ini"), m_local.filePath("News.ini"), k64K, 10000).ok());
        QCOMPARE(readAll(m_local.filePath("News.ini")), QByteArray("[ndate]\nndate=1\n"));
    }

    void accountWithPasswordAndActiveMode()
    {
        m_ftp.put(QStringLiteral("a.txt"), "abc");
        Transfer t({m_ftp.address(), QStringLiteral("maker"), QStringLiteral("s3cret-pw"), false});
        QVERIFY(t.download(QStringLiteral("a.txt"), m_local.filePath("a.txt"), k64K, 10000).ok());
        QCOMPARE(readAll(m_local.filePath("a.txt")), QByteArray("abc"));
    }

    void wrongPasswordIsRefusedAndNeverShown()
    {
        // A password that is easy to find, so any trace of it in the messages or the shown address
        // shows up in a text search.
        const QString password = QStringLiteral("wrong-pw-71");
        Transfer t({m_ftp.address(), QStringLiteral("maker"), password, true});
        const TransferResult c = t.connectToServer();
        QCOMPARE(c.error, TransferResult::LoginDenied);
        const TransferResult d =
            t.download(QStringLiteral("a.txt"), m_local.filePath("b.txt"), k64K, 10000);
        QVERIFY(!d.ok());
        // displayAddress is included because it is what the user is shown.
        for (const QString &text : {c.message, d.message, t.displayAddress()})
            QVERIFY2(!text.contains(password), qPrintable(text));
        // A refused login creates no local file.
        QVERIFY(!QFile::exists(m_local.filePath("b.txt")));
    }

    // A failed fetch leaves the earlier copy exactly as it was and no partial file behind.
    void failuresKeepTheEarlierCopy_data()
    {
        QTest::addColumn<QString>("remote");
        QTest::addColumn<int>("error");
        QTest::newRow("missing on the server") << "missing.ini" << int(TransferResult::NotFound);
        QTest::newRow("2 GB instead of 64 KB") << "huge.ini" << int(TransferResult::TooLarge);
        QTest::newRow("just over the limit") << "over.ini" << int(TransferResult::TooLarge);
    }
    void failuresKeepTheEarlierCopy()
    {
        QFETCH(QString, remote);
        QFETCH(int, error);
        // Both oversize files are put for every row; huge.ini is put sparse, so the fixture never
        // writes 2 GB of real data.
        m_ftp.putSparse(QStringLiteral("huge.ini"), 2LL * 1024 * 1024 * 1024);
        m_ftp.put(QStringLiteral("over.ini"), QByteArray(k64K + 1, 'x'));
        QTemporaryDir local;
        const QString path = local.filePath(QStringLiteral("News.ini"));
        QVERIFY(writeFile(path, "earlier copy"));

        Transfer t({m_ftp.address(), QStringLiteral("anonymous"), QString(), true});
        QElapsedTimer clock;
        clock.start();
        const TransferResult r = t.download(remote, path, k64K, 10000);
        QCOMPARE(int(r.error), error);
        // Even the 2 GB row must stop long before that much could arrive.
        QVERIFY(clock.elapsed() < 5000);
        QCOMPARE(readAll(path), QByteArray("earlier copy"));
        // Only the original file remains, with no temporary or partial download beside it.
        QCOMPARE(QDir(local.path()).entryList(QDir::Files), QStringList{"News.ini"});
        m_ftp.remove(QStringLiteral("huge.ini"));
    }

    void unreachableServers_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("withinMs");
        // refusedPort runs while the rows are built, so the port was free when the row was made.
        QTest::newRow("connection refused")
            << QStringLiteral("ftp://127.0.0.1:%1/").arg(refusedPort())
            << int(TransferResult::CannotConnect) << 1000;
        QTest::newRow("name does not resolve")
            << "ftp://no-such-host.invalid/" << int(TransferResult::CannotConnect) << 2500;
        // Bad addresses fail before any network step, which is why their allowance is only 100 ms.
        QTest::newRow("empty address") << "" << int(TransferResult::BadAddress) << 100;
        QTest::newRow("malformed address")
            << "ftp://bad host/" << int(TransferResult::BadAddress) << 100;
    }
    void unreachableServers()
    {
        QFETCH(QString, address);
        QFETCH(int, error);
        QFETCH(int, withinMs);
        Transfer t({address, QStringLiteral("anonymous"), QString(), true});
        // Two seconds, so even the name that does not resolve must finish within its row's limit.
        t.setConnectTimeoutMs(2000);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(int(t.connectToServer().error), error);
        QCOMPARE(int(t.download(QStringLiteral("News.ini"), m_local.filePath("x.ini"), k64K, 10000)
                         .error),
                 error);
        // Twice each row's allowance, because it covers both calls, connectToServer and download.
        QVERIFY2(clock.elapsed() < 2 * withinMs, qPrintable(QString::number(clock.elapsed())));
    }

    // The server accepts and never answers: the connect time-out ends the wait, and the event
    // loop keeps running meanwhile (the window would go on painting).
    void silentServerEndsAtTheConnectTimeout()
    {
        SilentServer silent;
        QVERIFY(silent.port() > 0);
        Transfer t({silent.address(), QStringLiteral("anonymous"), QString(), true});
        // A 1.5 s connect limit against a 60 s overall limit, so only the connect limit can end
        // the wait; 1,400 to 2,500 ms is the window allowed.
        t.setConnectTimeoutMs(1500);
        int ticks = 0;
        QTimer timer;
        // A 50 ms timer counts turns of the event loop; at least 10 ticks over about 1.5 s shows
        // the download does not block the loop.
        QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
        timer.start(50);
        QElapsedTimer clock;
        clock.start();
        const TransferResult r =
            t.download(QStringLiteral("News.ini"), m_local.filePath("y.ini"), k64K, 60000);
        const qint64 ms = clock.elapsed();
        QCOMPARE(r.error, TransferResult::CannotConnect);
        QVERIFY2(ms >= 1400 && ms < 2500, qPrintable(QString::number(ms)));
        QVERIFY2(ticks >= 10, qPrintable(QString::number(ticks)));
    }

    void folderThatCannotBeWritten()
    {
        m_ftp.put(QStringLiteral("a.txt"), "abc");
        Transfer t({m_ftp.address(), QStringLiteral("anonymous"), QString(), true});
        const TransferResult r = t.download(QStringLiteral("a.txt"),
                                            m_local.filePath("no/such/folder/a.txt"), k64K, 10000);
        // A missing local folder is reported as LocalFile rather than as a network error.
        QCOMPARE(r.error, TransferResult::LocalFile);
    }

    // What each libcurl result means to the program.
    void errorMapping_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<qint64>("received");
        QTest::addColumn<int>("response");
        QTest::addColumn<int>("flags"); // 1 too large, 2 write failed, 4 cancelled
        QTest::addColumn<int>("error");
        using R = TransferResult;
        QTest::newRow("done") << int(CURLE_OK) << qint64(10) << 0 << 0 << int(R::None);
        QTest::newRow("malformed address")
            << int(CURLE_URL_MALFORMAT) << qint64(0) << 0 << 0 << int(R::BadAddress);
        QTest::newRow("unknown host")
            << int(CURLE_COULDNT_RESOLVE_HOST) << qint64(0) << 0 << 0 << int(R::CannotConnect);
        QTest::newRow("no answer at all")
            << int(CURLE_OPERATION_TIMEDOUT) << qint64(0) << 0 << 0 << int(R::CannotConnect);
        // The same time-out code gives CannotConnect when nothing has arrived, and TimedOut once
        // any bytes came in.
        QTest::newRow("too slow after some bytes")
            << int(CURLE_OPERATION_TIMEDOUT) << qint64(5) << 0 << 0 << int(R::TimedOut);
        QTest::newRow("login refused")
            << int(CURLE_LOGIN_DENIED) << qint64(0) << 0 << 0 << int(R::LoginDenied);
        QTest::newRow("no such file")
            << int(CURLE_REMOTE_FILE_NOT_FOUND) << qint64(0) << 0 << 0 << int(R::NotFound);
        // With an HTTPS error the response code decides: 404 is NotFound, 403 is LoginDenied and
        // 500 is Failed.
        QTest::newRow("HTTPS 404")
            << int(CURLE_HTTP_RETURNED_ERROR) << qint64(0) << 404 << 0 << int(R::NotFound);
        QTest::newRow("HTTPS 403")
            << int(CURLE_HTTP_RETURNED_ERROR) << qint64(0) << 403 << 0 << int(R::LoginDenied);
        QTest::newRow("HTTPS 500")
            << int(CURLE_HTTP_RETURNED_ERROR) << qint64(0) << 500 << 0 << int(R::Failed);
        QTest::newRow("announced too large")
            << int(CURLE_FILESIZE_EXCEEDED) << qint64(0) << 0 << 0 << int(R::TooLarge);
        // CURLE_WRITE_ERROR is told apart by the flags from the writing side: TooLarge when flag 1
        // is set, LocalFile when flag 2 is.
        QTest::newRow("grew too large")
            << int(CURLE_WRITE_ERROR) << qint64(9) << 0 << 1 << int(R::TooLarge);
        QTest::newRow("local file failed")
            << int(CURLE_WRITE_ERROR) << qint64(9) << 0 << 2 << int(R::LocalFile);
        // Aborted by the callback with the cancelled flag is reported as Cancelled, not Failed.
        QTest::newRow("closed by the user")
            << int(CURLE_ABORTED_BY_CALLBACK) << qint64(9) << 0 << 4 << int(R::Cancelled);
        QTest::newRow("anything else")
            << int(CURLE_RECV_ERROR) << qint64(0) << 0 << 0 << int(R::Failed);
    }

    void errorMapping()
    {
        QFETCH(int, code);
        QFETCH(qint64, received);
        QFETCH(int, response);
        QFETCH(int, flags);
        QFETCH(int, error);
        // transferError takes the code, the bytes received, the response code and the three flags
        // as booleans in this order.
        QCOMPARE(int(transferError({code, received, response, (flags & 1) != 0, (flags & 2) != 0,
                                    (flags & 4) != 0})),
                 error);
    }

    // A link in the download's place is replaced; the file it points to is never written.
    void linkInPlaceIsNotFollowed()
    {
        m_ftp.put(QStringLiteral("News.ini"), "[News]\nText=hello\n");
        QTemporaryDir outside;
        const QString target = outside.filePath(QStringLiteral("precious.txt"));
        QVERIFY(writeFile(target, "keep me"));
        const QString local = m_local.filePath(QStringLiteral("News.ini"));
        QFile::remove(local);
        // Before the download, the local name is turned into a link to the file outside.
        QVERIFY(QFile::link(target, local));
        Transfer t({m_ftp.address(), QStringLiteral("anonymous"), QString(), true});
        QVERIFY(t.download(QStringLiteral("News.ini"), local, k64K, 10000).ok());
        QCOMPARE(readAll(target), QByteArray("keep me"));
        // The link itself is replaced by a regular file that holds the downloaded text.
        QVERIFY(!QFileInfo(local).isSymLink());
        QCOMPARE(readAll(local), QByteArray("[News]\nText=hello\n"));
    }

    void remoteNameMustBePlain()
    {
        Transfer t({m_ftp.address(), QStringLiteral("anonymous"), QString(), true});
        // A remote name with a folder part is refused, whatever the server holds.
        QVERIFY(!t.download(QStringLiteral("../x"), m_local.filePath("x"), k64K, 10000).ok());
    }

private:
    FtpFixture m_ftp;
    QTemporaryDir m_local;
};

QTEST_GUILESS_MAIN(TestTransfer)
#include "tst_transfer.moc"
