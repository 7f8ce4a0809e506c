/*
 * Table-driven checks of the update rules that need no server. They cover version comparison,
 * which names may be used for a downloaded file, the cleaning of news text for speech, turning the
 * stored server address into a folder URL, and installer signatures with their public key. Each
 * _data function lists rows, and the matching slot compares one function's result with each row's
 * expected value.
 */
#include "update/installersignature.h"
#include "update/serveraccount.h"
#include "update/updaterules.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace wl;

class TestUpdateRules : public QObject
{
    Q_OBJECT
private slots:
    void newerVersion_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("own");
        QTest::addColumn<bool>("newer");
        QTest::newRow("next revision") << "4.16"
                                       << "4.15" << true;
        // The comparison is plain text order: the first three characters match, and at the fourth
        // '1' sorts before '5', so 4.110 counts as older than 4.15.
        QTest::newRow("revision 10 sorts before 5") << "4.110"
                                                    << "4.15" << false;
        QTest::newRow("same") << "4.15"
                              << "4.15" << false;
        QTest::newRow("older") << "4.14"
                               << "4.15" << false;
        QTest::newRow("next major") << "5.00"
                                    << "4.15" << true;
        // An empty server version is never newer, so a manifest without a version never offers an
        // update.
        QTest::newRow("empty server version") << ""
                                              << "4.15" << false;
        // When one string starts with the whole of the other, the longer one is newer.
        QTest::newRow("longer with same start") << "4.150"
                                                << "4.15" << true;
        // A letter is above every digit in character order, so '4.1a' beats '4.15' at the fourth
        // character.
        QTest::newRow("letters sort after digits") << "4.1a"
                                                   << "4.15" << true;
        // No case folding: lower-case 'a' is above upper-case 'B' in character order.
        QTest::newRow("case counts") << "a"
                                     << "B" << true;
    }
    void newerVersion()
    {
        QFETCH(QString, server);
        QFETCH(QString, own);
        QFETCH(bool, newer);
        QCOMPARE(isNewerVersion(server, own), newer);
    }

    void plainFileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("plain");
        QTest::newRow("installer") << "wordlark-4.1.6.run" << true;
        // Spaces and non-ASCII letters are allowed; refused are empty or dot names, folder
        // separators, control characters and excessive length.
        QTest::newRow("spaces and unicode") << "Wordlark Setup é.run" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("dot dot") << ".." << false;
        QTest::newRow("climbing") << "../../x" << false;
        QTest::newRow("absolute") << "/etc/passwd" << false;
        // A backslash is refused just like a slash.
        QTest::newRow("backslash folder") << "..\\x.exe" << false;
        QTest::newRow("control character") << QStringLiteral("a\nb") << false;
        // 255 single-byte characters are still plain and 10,000 are not, so the length limit lies
        // somewhere in between.
        QTest::newRow("255 bytes") << QString(255, QLatin1Char('x')) << true;
        QTest::newRow("10,000 characters") << QString(10000, QLatin1Char('x')) << false;
    }
    void plainFileName()
    {
        QFETCH(QString, name);
        QFETCH(bool, plain);
        QCOMPARE(isPlainFileName(name), plain);
    }

    void newsText_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("plain") << "New games are here!"
                               << "New games are here!";
        // The tags the speech translation bounds stay, whatever their letter case.
        QTest::newRow("speed and pause tags") << "\\Spd=400\\Hello \\pau=99999\\there"
                                              << "\\Spd=400\\Hello \\pau=99999\\there";
        QTest::newRow("pitch, monotone and map")
            << "\\Chr=\"Monotone\"\\\\Pit=200\\la \\MAP=\"Sam\"=\"SAM\"\\"
            << "\\Chr=\"Monotone\"\\\\Pit=200\\la \\MAP=\"Sam\"=\"SAM\"\\";
        QTest::newRow("unknown tags go; the speech drops a broken known one")
            << "\\Vol=100\\Loud \\Rst=\\news \\Spd=x\\"
            << "Loud news \\Spd=x\\";
        // A lone backslash that starts no tag is dropped.
        QTest::newRow("stray backslash") << "a\\b"
                                         << "ab";
        // The tab becomes a space, and nothing is left of the trailing \x01.
        QTest::newRow("control characters") << QStringLiteral("one\ttwo\x01") << "one two";
        // A control character becomes a space even inside a tag, and the backslash after it is
        // kept.
        QTest::newRow("control character inside a tag")
            << QStringLiteral("\\pau=1\x07\\x") << "\\pau=1 \\x";
    }
    void newsText()
    {
        QFETCH(QString, raw);
        QFETCH(QString, spoken);
        QCOMPARE(plainNewsText(raw), spoken);
    }

    void serverAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("folder"); // empty: refused
        QTest::newRow("ftp") << "ftp://updates.example.org/wordlark"
                             << "ftp://updates.example.org/wordlark/";
        QTest::newRow("bare host means ftp") << "updates.example.org"
                                             << "ftp://updates.example.org/";
        // The scheme is lower-cased and the port is kept.
        QTest::newRow("port and upper-case scheme") << "FTPS://h.example:990/"
                                                    << "ftps://h.example:990/";
        QTest::newRow("sftp home") << "sftp://h.example/~/up"
                                   << "sftp://h.example/~/up/";
        QTest::newRow("https") << "https://h.example/u/"
                               << "https://h.example/u/";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("blank") << "   "
                               << "";
        // Plain http, local files, a missing host, a space in the host, an account in the address
        // and a query are all refused. Each gives an invalid URL, which this test compares as an
        // empty string.
        QTest::newRow("plain http") << "http://h.example/"
                                    << "";
        QTest::newRow("local file") << "file:///etc/"
                                    << "";
        QTest::newRow("no host") << "ftp:///x"
                                 << "";
        QTest::newRow("malformed") << "ftp://exa mple/"
                                   << "";
        QTest::newRow("account in the address") << "ftp://maker:pw@h.example/"
                                                << "";
        QTest::newRow("query") << "https://h.example/?a=1"
                               << "";
    }
    void serverAddress()
    {
        QFETCH(QString, address);
        QFETCH(QString, folder);
        const QUrl url = serverFolderUrl(address);
        // Every accepted row above ends in a slash, whether or not the address had one.
        QCOMPARE(url.isValid() ? url.toString() : QString(), folder);
    }

    void signature()
    {
        QTemporaryDir dir;
        const QString installer = dir.filePath(QStringLiteral("setup.run"));
        QFile f(installer);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(200000, 'w')); // more than one read chunk
        f.close();

        QByteArray pub, sec, otherPub, otherSec;
        QVERIFY(makeKeyPair(pub, sec));
        QVERIFY(makeKeyPair(otherPub, otherSec));
        const QByteArray sig = signFile(installer, sec);
        // signFile always returns a signature of the fixed length.
        QCOMPARE(sig.size(), kSignatureBytes);

        QVERIFY(verifyInstaller(installer, sig, pub));
        QVERIFY(!verifyInstaller(installer, sig, otherPub));             // another maker
        QVERIFY(!verifyInstaller(installer, sig.left(63), pub));         // truncated
        QVERIFY(!verifyInstaller(installer, QByteArray(), pub));         // missing
        QVERIFY(!verifyInstaller(installer, QByteArray(64, '\0'), pub)); // wrong
        // A file that does not exist never verifies.
        QVERIFY(!verifyInstaller(dir.filePath(QStringLiteral("gone")), sig, pub));

        QVERIFY(f.open(QIODevice::Append));
        f.write("x"); // one byte more after signing
        f.close();
        // Verification covers the whole file, so a single byte added past the 200,000 written must
        // break it.
        QVERIFY(!verifyInstaller(installer, sig, pub));
    }

    void testKeyReplacesBuiltInKey()
    {
        QByteArray pub, sec;
        QVERIFY(makeKeyPair(pub, sec));
        const QByteArray builtIn = installerPublicKey();
        QCOMPARE(builtIn.size(), kPublicKeyBytes);
        // The built-in key has the right length and is not zero-filled.
        QVERIFY(builtIn != QByteArray(kPublicKeyBytes, '\0'));
        setInstallerPublicKeyForTesting(pub);
        QCOMPARE(installerPublicKey(), pub);
        // An empty key restores the built-in one, so this test leaves the key as it found it.
        setInstallerPublicKeyForTesting({});
        QCOMPARE(installerPublicKey(), builtIn);
    }
};

QTEST_GUILESS_MAIN(TestUpdateRules)
#include "tst_rules.moc"
