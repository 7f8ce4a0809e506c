#include "ftpfixture.h"
#include "silentserver.h"
#include "update/transfer.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTimer>

using namespace wl;

namespace
{

constexpr qint64 k64K = 64 * 1024;

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A port nobody listens on: bound and closed again.
int refusedPort()
{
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
        const QByteArray body = QByteArray("[Version]\r\nVersion=4.16\r\n").repeated(2000);
        m_ftp.put(QStringLiteral("Wor.ini"), body);
        m_ftp.put(QStringLiteral("News.ini"), "[ndate]\nndate=1\n");
        Transfer t({m_ftp.address(), QStringLiteral("anonymous"), QString(), true});
        QSignalSpy progress(&t, &Transfer::progress);
        QVERIFY(t.connectToServer().ok());
        const TransferResult r =
            t.download(QStringLiteral("Wor.ini"), m_local.filePath("Wor.ini"), k64K, 10000);
        QVERIFY2(r.ok(), qPrintable(r.message));
        QCOMPARE(r.bytes, body.size());
        QCOMPARE(readAll(m_local.filePath("Wor.ini")), body);
        QVERIFY(!progress.isEmpty());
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
        const QString password = QStringLiteral("wrong-pw-71");
        Transfer t({m_ftp.address(), QStringLiteral("maker"), password, true});
        const TransferResult c = t.connectToServer();
        QCOMPARE(c.error, TransferResult::LoginDenied);
        const TransferResult d =
            t.download(QStringLiteral("a.txt"), m_local.filePath("b.txt"), k64K, 10000);
        QVERIFY(!d.ok());
        for (const QString &text : {c.message, d.message, t.displayAddress()})
            QVERIFY2(!text.contains(password), qPrintable(text));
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
        m_ftp.putSparse(QStringLiteral("huge.ini"), 2LL * 1024 * 1024 * 1024);
        m_ftp.put(QStringLiteral("over.ini"), QByteArray(k64K + 1, 'x'));
        QTemporaryDir local;
        const QString path = local.filePath(QStringLiteral("News.ini"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("earlier copy");
        f.close();

        Transfer t({m_ftp.address(), QStringLiteral("anonymous"), QString(), true});
        QElapsedTimer clock;
        clock.start();
        const TransferResult r = t.download(remote, path, k64K, 10000);
        QCOMPARE(int(r.error), error);
        QVERIFY(clock.elapsed() < 5000);
        QCOMPARE(readAll(path), QByteArray("earlier copy"));
        QCOMPARE(QDir(local.path()).entryList(QDir::Files), QStringList{"News.ini"});
        m_ftp.remove(QStringLiteral("huge.ini"));
    }

    void unreachableServers_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("withinMs");
        QTest::newRow("connection refused")
            << QStringLiteral("ftp://127.0.0.1:%1/").arg(refusedPort())
            << int(TransferResult::CannotConnect) << 1000;
        QTest::newRow("name does not resolve")
            << "ftp://no-such-host.invalid/" << int(TransferResult::CannotConnect) << 2500;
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
        t.setConnectTimeoutMs(2000);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(int(t.connectToServer().error), error);
        QCOMPARE(int(t.download(QStringLiteral("News.ini"), m_local.filePath("x.ini"), k64K, 10000)
                         .error),
                 error);
        QVERIFY2(clock.elapsed() < 2 * withinMs, qPrintable(QString::number(clock.elapsed())));
    }

    // The server accepts and never answers: the connect time-out ends the wait, and the event
    // loop keeps running meanwhile (the window would go on painting).
    void silentServerEndsAtTheConnectTimeout()
    {
        SilentServer silent;
        QVERIFY(silent.port() > 0);
        Transfer t({silent.address(), QStringLiteral("anonymous"), QString(), true});
        t.setConnectTimeoutMs(1500);
        int ticks = 0;
        QTimer timer;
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
        QCOMPARE(r.error, TransferResult::LocalFile);
    }

    void remoteNameMustBePlain()
    {
        Transfer t({m_ftp.address(), QStringLiteral("anonymous"), QString(), true});
        QVERIFY(!t.download(QStringLiteral("../x"), m_local.filePath("x"), k64K, 10000).ok());
    }

private:
    FtpFixture m_ftp;
    QTemporaryDir m_local;
};

QTEST_GUILESS_MAIN(TestTransfer)
#include "tst_transfer.moc"
