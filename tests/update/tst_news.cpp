/*
 * Checks how news is fetched from the update server and handed out to each child. download fetches
 * News.ini into a local copy, and takeNews reads that copy for one child. The news counts as fresh
 * only when its date mark differs from the mark stored for that child under the Pdate setting, and
 * a fresh take stores the new mark. init deletes the stored product key and the local copy, so
 * every test starts with no child having heard anything. A failed fetch must leave the earlier
 * copy readable.
 */
#include "common/appinfo.h"
#include "ftpfixture.h"
#include "settings/settingdefs.h"
#include "settings/settings.h"
#include "update/newsbulletin.h"
#include "update/serveraccount.h"

#include <QElapsedTimer>

using namespace wl;

namespace
{

void setServer(const QString &address)
{
    setting::writeText(setting::UpdateServer, address);
}

// The date mark last stored for a child; empty when that child has heard nothing yet.
QString pdate(const QString &child)
{
    return setting::readText(setting::Pdate, child);
}

// Builds a News.ini with CRLF line ends and one [ndate] and one [news] section. The date mark is
// any text, and an empty one means no news.
QByteArray newsIni(const QByteArray &ndate, const QByteArray &text)
{
    return "[ndate]\r\nndate=" + ndate + "\r\n[news]\r\nnews=" + text + "\r\n";
}

// One fetch as the main window makes it on becoming active.
news::Outcome fetch(const QString &child)
{
    // The result of download is ignored; takeNews works from whatever local copy exists.
    news::download();
    return news::takeNews(child);
}

} // namespace

class TestNews : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        qputenv("WORDLARK_HOME", QFile::encodeName(m_home.path()));
        QVERIFY2(m_ftp.running(), "the pyftpdlib server did not start");
    }
    void init()
    {
        store::DeleteKey(QStringLiteral("HKLM"), productKey());
        // The address is reset because the rows of failedFetchReadsTheEarlierCopy change it.
        setServer(m_ftp.address());
        // With no local copy, a failed fetch cannot bring back the news of an earlier test.
        QFile::remove(news::localPath());
    }

    void eachChildHearsTheNewsOnce()
    {
        m_ftp.put(QStringLiteral("News.ini"), newsIni("2005-06-01", "We have a new game!"));
        news::Outcome o = fetch(QStringLiteral("Ann"));
        QVERIFY(o.fresh);
        QCOMPARE(o.text, QStringLiteral("We have a new game!"));
        QCOMPARE(pdate(QStringLiteral("Ann")), QStringLiteral("2005-06-01"));
        // Ann's stored mark already equals the file's, so the next activation brings nothing
        // fresh.
        QVERIFY(!fetch(QStringLiteral("Ann")).fresh); // the next activation: nothing

        QVERIFY(fetch(QStringLiteral("Ben")).fresh); // another child hears it too, once
        QVERIFY(!fetch(QStringLiteral("Ben")).fresh);
        QVERIFY(!fetch(QStringLiteral("Ann")).fresh);
    }

    void anEarlierDateMarkAgainIsNewNews()
    {
        m_ftp.put(QStringLiteral("News.ini"), newsIni("2005-06-02", "Second"));
        QVERIFY(fetch(QStringLiteral("Cai")).fresh);
        // An earlier mark still counts, because news is fresh whenever the mark differs from the
        // stored one, not only when it is later.
        m_ftp.put(QStringLiteral("News.ini"), newsIni("2005-06-01", "First again"));
        const news::Outcome o = fetch(QStringLiteral("Cai"));
        QVERIFY(o.fresh);
        QCOMPARE(o.text, QStringLiteral("First again"));
    }

    void noDateMarkIsNoNews_data()
    {
        QTest::addColumn<QByteArray>("file"); // empty: no News.ini on the server
        QTest::newRow("empty ndate") << newsIni("", "Hello");
        QTest::newRow("no ndate section") << QByteArray("[news]\nnews=Hello\n");
        QTest::newRow("no sections at all") << QByteArray("ndate=1\nnews=Hello\n");
        QTest::newRow("no file") << QByteArray();
    }
    void noDateMarkIsNoNews()
    {
        QFETCH(QByteArray, file);
        // Always removed first, so the 'no file' row really finds nothing on the server.
        m_ftp.remove(QStringLiteral("News.ini"));
        if (!file.isEmpty())
            m_ftp.put(QStringLiteral("News.ini"), file);
        QVERIFY(!fetch(QStringLiteral("Dee")).fresh);
        // No mark is stored either, so a valid news later still reaches this child.
        QCOMPARE(pdate(QStringLiteral("Dee")), QString());
    }

    void longTextsAndSpeechTags_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("spoken");
        // 749 characters pass whole; anything longer is cut to its first 749.
        QTest::newRow("749 characters") << QByteArray(749, 'a') << QString(749, QLatin1Char('a'));
        QTest::newRow("10,000 characters, cut at 749")
            << QByteArray(10000, 'b') << QString(749, QLatin1Char('b'));
        QTest::newRow("known speech tags kept, others taken out")
            << QByteArray("\\Spd=900\\Big \\Vol=100\\\\pau=600\\news")
            << QStringLiteral("\\Spd=900\\Big \\pau=600\\news");
    }
    void longTextsAndSpeechTags()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, spoken);
        // Each row gets a new mark (1, 2, 3), so the mark Eve stored in the previous row never
        // hides the next news.
        static int n = 0;
        m_ftp.put(QStringLiteral("News.ini"), newsIni(QByteArray::number(++n), text));
        const news::Outcome o = fetch(QStringLiteral("Eve"));
        QVERIFY(o.fresh);
        QCOMPARE(o.text, spoken);
    }

    // Unreachable or unusable servers: the copy of the last fetch is read, nothing hangs.
    void failedFetchReadsTheEarlierCopy_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("connection refused") << QStringLiteral("ftp://127.0.0.1:1/");
        QTest::newRow("name does not resolve") << QStringLiteral("ftp://no-such-host.invalid/");
        QTest::newRow("empty address") << QString();
        QTest::newRow("malformed address") << QStringLiteral("ftp://a b/");
        QTest::newRow("2 GB News.ini") << QStringLiteral("huge");
    }
    void failedFetchReadsTheEarlierCopy()
    {
        QFETCH(QString, address);
        // A good fetch first, so a local copy with mark 7 is there to fall back on.
        m_ftp.put(QStringLiteral("News.ini"), newsIni("7", "Kept"));
        QVERIFY(news::download());
        if (address == QLatin1String("huge"))
            m_ftp.putSparse(QStringLiteral("News.ini"), 2LL * 1024 * 1024 * 1024);
        else
            setServer(address);
        QElapsedTimer clock;
        clock.start();
        // Each bad row must fail within a second, and the 2 GB row must be refused rather than
        // read.
        QVERIFY(!news::download());
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        const news::Outcome o = news::takeNews(QStringLiteral("Fay"));
        // Fay has never heard mark 7, so the kept copy is still fresh for her.
        QVERIFY(o.fresh);
        QCOMPARE(o.text, QStringLiteral("Kept"));
        // Removed so neither the 2 GB file nor the kept news stays on the server.
        m_ftp.remove(QStringLiteral("News.ini"));
    }

private:
    QTemporaryDir m_home;
    FtpFixture m_ftp;
};

QTEST_GUILESS_MAIN(TestNews)
#include "tst_news.moc"
