/*
 * Runs the update window's whole check against a local FTP fixture and asserts what the user sees
 * and what the program does. Message boxes, opening the browser, starting the installer and ending
 * the program are all replaced in initTestCase by lambdas that record into members. Each test
 * starts from init, which empties the server folder and the temporary home (keeping settings.db).
 * Then release puts a signed release on the server through the external signing tool, a row may
 * damage it, and runCheck drives frmUpdate::Up1 to its end. The assertions compare the recordings
 * and the returned outcome with what each row expects.
 */
#include "common/appinfo.h"
#include "common/apppaths.h"
#include "common/timescale.h"
#include "ftpfixture.h"
#include "settings/settingdefs.h"
#include "settings/settings.h"
#include "testfiles.h"
#include "ui/msgbox.h"
#include "update/frmupdate.h"
#include "update/installersignature.h"
#include "update/serveraccount.h"

#include <QElapsedTimer>
#include <QProgressBar>
#include <QSignalSpy>

using namespace wl;
using wl::testing::writeFile;

namespace
{

// These texts are compared exactly with the recorded box texts, so any change of wording in the
// program must be made here too.
const QString kNewer = QStringLiteral(
    "There are newer versions ready for download, Click OK to download latest version now");
const QString kLatest = QStringLiteral("You have the latest software already installed");
const QString kWizard =
    QStringLiteral("Wordlark will now start the update wizard, please wait .....");
const QString kFallBack =
    QStringLiteral("Unable to transfer from remote system, now launching your web browser.");
const QString kUnreadable = QStringLiteral(
    "The answer from the update server could not be read, so Wordlark cannot tell whether a "
    "newer version is ready. Please try again later.");

// The default installer body; after a successful install, the copy in the application folder must
// equal these bytes exactly.
const QByteArray kInstaller = "#!/bin/sh\necho installing\n";

// Writes the address into the stored setting as given; an empty or malformed string is stored
// unchanged, which the unusableServer rows rely on.
void setServer(const QString &address)
{
    setting::writeText(setting::UpdateServer, address);
}

} // namespace

class TestUpdateCheck : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid() && m_keys.isValid());
        // m_home is treated as the program's folder from here on: init clears it between rows, and
        // check looks in it for leftovers.
        qputenv("WORDLARK_HOME", QFile::encodeName(m_home.path()));
        QVERIFY2(m_ftp.running(), "the pyftpdlib server did not start");
        // A factor of 0.001; the time limits in unusableServer assume the program's own waits are
        // shortened by it.
        setTimeScaleForTesting(0.001);

        // The tests sign with key pairs of their own; the program checks against the first.
        QByteArray pub, sec, otherPub, otherSec;
        // Two pairs: the first becomes the key the program checks against, and the second signs
        // the 'other key' row, whose signature must then be refused.
        QVERIFY(makeKeyPair(pub, sec) && makeKeyPair(otherPub, otherSec));
        setInstallerPublicKeyForTesting(pub);
        // The secret keys are stored as hex text, and release hands them to the tool by file name
        // as maker.key or other.key.
        QVERIFY(writeFile(m_keys.filePath("maker.key"), sec.toHex()));
        QVERIFY(writeFile(m_keys.filePath("other.key"), otherSec.toHex()));

        // Every box shown is recorded. The answer is m_answer only when that button is offered,
        // otherwise Ok. For example, a Cancel row answers the download question with Cancel but
        // still acknowledges a plain message with Ok.
        setMessageBoxAnswererForTesting(
            [this](const QString &, const QString &text, QMessageBox::StandardButtons buttons) {
                m_messages << text;
                return (buttons & m_answer) ? m_answer : QMessageBox::Ok;
            });
        // The three outside actions: opening a URL records it and reports success, starting a
        // program records its path and reports success, and ending the program only counts up.
        // Nothing is really launched.
        frmUpdate::setActionsForTesting({
            [this](const QUrl &url) {
                m_opened << url;
                return true;
            },
            [this](const QString &program, const QString &) {
                m_started << program;
                return true;
            },
            [this] { ++m_ended; },
        });
    }

    void init()
    {
        // The lambdas from initTestCase stay installed for the whole run, so their recordings and
        // the answer must be reset for every row.
        m_messages.clear();
        m_opened.clear();
        m_started.clear();
        m_ended = 0;
        m_answer = QMessageBox::Ok;
        // Restores the fixture's address, which the unusableServer rows overwrite.
        setServer(m_ftp.address());
        // Empties the server folder so each row begins with no manifest; the null-version row
        // depends on this.
        for (const QString &f : QDir(m_ftp.folder()).entryList(QDir::Files))
            m_ftp.remove(f);
        // Deletes every file but settings.db, so an installer or manifest left by an earlier row
        // cannot make the next one pass.
        for (const QString &f : QDir(m_home.path()).entryList(QDir::Files))
            if (f != QLatin1String("settings.db"))
                QFile::remove(m_home.filePath(f));
        // rmdir rather than remove, because the 'blocked folder' row puts a folder where the
        // manifest would go; when there is no such folder this does nothing.
        QDir(m_home.path()).rmdir(productIniFileName());
    }

    void check_data()
    {
        QTest::addColumn<QString>("version"); // null: no manifest on the server
        QTest::addColumn<QString>("change");  // what goes wrong on the server
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("messages");

        const int ok = QMessageBox::Ok;
        QTest::newRow("newer, installed") << "4.16"
                                          << "" << ok << QStringList{kNewer, kWizard};
        QTest::newRow("newer, declined") << "4.16"
                                         << "" << int(QMessageBox::Cancel) << QStringList{kNewer};
        QTest::newRow("same version") << "4.15"
                                      << "" << ok << QStringList{kLatest};
        // Own version 4.15 against 4.110: the comparison goes character by character, and at the
        // fourth character '1' sorts before '5', so this is not newer.
        QTest::newRow("4.110 is not newer") << "4.110"
                                            << "" << ok << QStringList{kLatest};
        // A null version skips release, so the server holds no manifest at all; this must read as
        // already up to date, not as unreadable.
        QTest::newRow("empty server version") << QString() << "" << ok << QStringList{kLatest};
        // A '5' followed by 9,999 'x': its first character is above '4', so it is newer whatever
        // its length, and the check must still install.
        QTest::newRow("huge version value")
            << "5" + QString(9999, QLatin1Char('x')) << "" << ok << QStringList{kNewer, kWizard};
        // A manifest with keys but no sections cannot be read, so the user gets kUnreadable and
        // never sees the offer.
        QTest::newRow("manifest without sections")
            << "4.16"
            << "no sections" << ok << QStringList{kUnreadable};
        QTest::newRow("random bytes for a manifest")
            << "4.16"
            << "random bytes" << ok << QStringList{kUnreadable};
        // From here on the manifest is readable and the offer is accepted, but the installer
        // cannot be fetched or proved genuine; each such row must end in the browser fall-back
        // with nothing started.
        QTest::newRow("missing installer")
            << "4.16"
            << "no installer" << ok << QStringList{kNewer, kFallBack};
        QTest::newRow("signed with another key")
            << "4.16"
            << "other key" << ok << QStringList{kNewer, kFallBack};
        QTest::newRow("signature missing")
            << "4.16"
            << "no signature" << ok << QStringList{kNewer, kFallBack};
        QTest::newRow("signature truncated")
            << "4.16"
            << "short signature" << ok << QStringList{kNewer, kFallBack};
        QTest::newRow("installer changed after signing")
            << "4.16"
            << "changed installer" << ok << QStringList{kNewer, kFallBack};
        QTest::newRow("File1 climbing out")
            << "4.16"
            << "File1=../../x" << ok << QStringList{kNewer, kFallBack};
        QTest::newRow("File1 absolute")
            << "4.16"
            << "File1=/etc/passwd" << ok << QStringList{kNewer, kFallBack};
        QTest::newRow("File1 of 10,000 characters")
            << "4.16"
            << "File1=" + QString(10000, QLatin1Char('y')) << ok << QStringList{kNewer, kFallBack};
        // No kNewer here: the local manifest cannot be stored, so the check falls back before it
        // can read the manifest.
        QTest::newRow("application folder not writable")
            << "4.16"
            << "blocked folder" << ok << QStringList{kFallBack};
    }
    void check()
    {
        QFETCH(QString, version);
        QFETCH(QString, change);
        QFETCH(int, answer);
        QFETCH(QStringList, messages);
        // Set before the run, so the answerer returns it to the download question.
        m_answer = QMessageBox::StandardButton(answer);
        // Every row but the null-version one publishes a release, and only 'other key' signs it
        // with the second key.
        if (!version.isNull())
            QVERIFY(
                release(version, change == QLatin1String("other key") ? "other.key" : "maker.key"));
        // The manifest as the release tool left it in the fixture folder; the rows below overwrite
        // or damage it in place.
        const QString served = QDir(m_ftp.folder()).filePath(productIniFileName());
        if (change == QLatin1String("no sections"))
            QVERIFY(writeFile(served, "Version=4.16\nFile1=setup.run\nFile1Sig=setup.run.sig\n"));
        else if (change == QLatin1String("random bytes"))
            QVERIFY(writeFile(served, QByteArray::fromHex("8f03e2ff00d1c47a9b10ee5530c2fe81"
                                                          "7f0a1b3dd4ff9e02a6b75c8e10f3a4d9")));
        else if (change == QLatin1String("no installer"))
            m_ftp.remove(QStringLiteral("setup.run"));
        else if (change == QLatin1String("no signature"))
            m_ftp.remove(QStringLiteral("setup.run.sig"));
        else if (change == QLatin1String("short signature"))
            QVERIFY(QFile::resize(QDir(m_ftp.folder()).filePath("setup.run.sig"), 32));
        else if (change == QLatin1String("changed installer"))
            m_ftp.put(QStringLiteral("setup.run"), kInstaller + "rm -rf ~\n");
        else if (change.startsWith(QLatin1String("File1=")))
            QVERIFY(writeFile(served, "[Version]\nVersion=4.16\n[Files]\n" + change.toUtf8() +
                                          "\nFile1Sig=setup.run.sig\n"));
        else if (change == QLatin1String("blocked folder")) // the manifest cannot be written
            QVERIFY(QDir(m_home.path()).mkdir(productIniFileName()));

        // The expected outcome follows from the expected messages in priority order. The wizard
        // text means InstallerStarted, the fall-back text means FellBack even after kNewer, and a
        // lone kNewer (the declined row) means Declined.
        QCOMPARE(runCheck(), messages.contains(kWizard)       ? frmUpdate::Outcome::InstallerStarted
                             : messages.contains(kFallBack)   ? frmUpdate::Outcome::FellBack
                             : messages.contains(kLatest)     ? frmUpdate::Outcome::LatestInstalled
                             : messages.contains(kUnreadable) ? frmUpdate::Outcome::AnswerUnreadable
                                                              : frmUpdate::Outcome::Declined);
        QCOMPARE(m_messages, messages);
        // Checked in every row, so a failed or declined update must leave no installer behind.
        const QString installed = appPath(QStringLiteral("setup.run"));
        if (messages.contains(kWizard)) {
            QCOMPARE(m_started, QStringList{installed});
            // Exactly one end of the program follows the start of the installer.
            QCOMPARE(m_ended, 1);
            QFile f(installed);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), kInstaller);
            // The copy must carry the owner's execute bit, or starting it by its path would fail.
            QVERIFY(f.permissions() & QFile::ExeOwner);
        } else {
            QVERIFY(m_started.isEmpty());
            QCOMPARE(m_ended, 0);
            QVERIFY(!QFile::exists(installed));
        }
        // The browser opens only on fall-back, and then only on the built-in download page.
        const QList<QUrl> page{QUrl(QString::fromLatin1(kDownloadPage))};
        QCOMPARE(m_opened, messages.contains(kFallBack) ? page : QList<QUrl>());
        // Nothing half-downloaded is left behind, and nothing lands outside the folder.
        QCOMPARE(QDir(m_home.path()).entryList({"*.download*"}, QDir::Files), QStringList());
        // The 'File1=../../x' row must not create the file two levels above the home folder.
        QVERIFY(!QFile::exists(m_home.filePath("../../x")));
    }

    void unusableServer_data()
    {
        QTest::addColumn<QString>("address"); // "huge": the manifest is 2 GB
        QTest::newRow("connection refused") << QStringLiteral("ftp://127.0.0.1:1/");
        QTest::newRow("empty address") << QString();
        QTest::newRow("malformed address") << QStringLiteral("ftp://a b/");
        // Instead of a bad address, this row turns the manifest on the working server into a 2 GB
        // file, which must be refused rather than downloaded.
        QTest::newRow("2 GB manifest") << QStringLiteral("huge");
    }
    void unusableServer()
    {
        QFETCH(QString, address);
        if (address == QLatin1String("huge"))
            m_ftp.putSparse(productIniFileName(), 2LL * 1024 * 1024 * 1024);
        else
            setServer(address);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(runCheck(), frmUpdate::Outcome::FellBack);
        // All four rows must end within three seconds, so none of them may wait out a full
        // transfer or read the 2 GB.
        QVERIFY(clock.elapsed() < 3000);
        QCOMPARE(m_messages, QStringList{kFallBack});
        QCOMPARE(m_opened, QList<QUrl>{QUrl(QString::fromLatin1(kDownloadPage))});
    }

    // The bar follows the check's steps, and the installer's download moves it with the bytes.
    void progressFollowsTheSteps()
    {
        // A 4 MB installer (4 << 20 bytes), so the download moves the bar through several values.
        QVERIFY(release(QStringLiteral("4.16"), "maker.key", QByteArray(4 << 20, 'z')));
        frmUpdate form;
        // Up1 returns only when the check is over, so the spy holds every value the bar took.
        QSignalSpy values(form.pb1, &QProgressBar::valueChanged);
        form.show();
        form.Up1();
        QList<int> seen;
        for (const auto &v : values)
            seen << v.at(0).toInt();
        // The check's own steps come first, in tens from 10 to 100.
        const QList<int> steps{10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
        QCOMPARE(seen.mid(0, steps.size()), steps);
        // The installer's download follows; it restarts at 50, never goes down, and passes through
        // 96 on its way back to 100.
        const QList<int> download = seen.mid(steps.size());
        QVERIFY2(download.size() >= 3, qPrintable(QString::number(download.size())));
        QCOMPARE(download.first(), 50);
        QVERIFY(std::is_sorted(download.begin(), download.end()));
        QVERIFY(download.contains(96));
        QCOMPARE(form.pb1->value(), 100);
        // After success the window hides itself.
        QVERIFY(!form.isVisible());
    }

    // The close box during the installer's download stops it: nothing is started, nothing
    // half-downloaded stays, and no fall-back is shown.
    void closedWhileDownloading()
    {
        // 64 MB, so the download is still under way when the bar first passes 50.
        QVERIFY(release(QStringLiteral("4.16"), "maker.key", QByteArray(64 << 20, 'z')));
        frmUpdate form;
        // Closes the window from inside the progress signal once the offer has been accepted
        // (kNewer alone recorded) and the bar is strictly between 50 and 100, that is, while the
        // installer's bytes arrive.
        QObject::connect(form.pb1, &QProgressBar::valueChanged, &form, [&](int v) {
            if (m_messages == QStringList{kNewer} && v > 50 && v < 100) // bytes are coming in
                form.close();
        });
        form.show();
        form.Up1();
        // Closing ends the check without any further message, so the outcome is Closed and not
        // FellBack.
        QCOMPARE(form.outcome(), frmUpdate::Outcome::Closed);
        QCOMPARE(m_messages, QStringList{kNewer});
        QVERIFY(m_started.isEmpty() && m_opened.isEmpty());
        // Neither the installer nor any partial file beginning with its name may stay in the home
        // folder.
        QCOMPARE(QDir(m_home.path()).entryList({"setup.run*"}, QDir::Files), QStringList());
    }

private:
    // Puts a signed release on the server with the release tool, as the maker does.
    bool release(const QString &version, const char *key, const QByteArray &installer = kInstaller)
    {
        // The tool signs a local file, so the installer is first written into the keys folder. The
        // tool then leaves the manifest and setup.run.sig in the fixture folder, which check
        // relies on.
        const QString path = m_keys.filePath(QStringLiteral("setup.run"));
        if (!writeFile(path, installer))
            return false;
        QProcess tool;
        // WORDLARK_SIGN_TOOL is a path fixed at build time. The arguments are the command, the key
        // file, the version, the installer and the output folder.
        tool.start(QStringLiteral(WORDLARK_SIGN_TOOL),
                   {QStringLiteral("release"), m_keys.filePath(QString::fromLatin1(key)), version,
                    path, m_ftp.folder()});
        // Ten seconds at most; a time-out or a non-zero exit makes release return false, so the
        // caller's QVERIFY fails.
        if (!tool.waitForFinished(10000) || tool.exitCode() != 0)
            return false;
        // The installer is served with exactly the bytes that were signed; only the 'changed
        // installer' row replaces them afterwards.
        m_ftp.put(QStringLiteral("setup.run"), installer);
        return true;
    }

    // A fresh window for every run, shown as the user would see it. Up1 runs the check to its end,
    // and outcome reports how it ended.
    frmUpdate::Outcome runCheck()
    {
        frmUpdate form;
        form.show();
        form.Up1();
        return form.outcome();
    }

    QTemporaryDir m_home;
    QTemporaryDir m_keys;
    FtpFixture m_ftp;
    // What the replaced actions and boxes recorded during the current row; init clears them all.
    QStringList m_messages;
    // The button the answerer returns when it is among those offered.
    QMessageBox::StandardButton m_answer = QMessageBox::Ok;
    QList<QUrl> m_opened;
    QStringList m_started;
    int m_ended = 0;
};

QTEST_MAIN(TestUpdateCheck)
#include "tst_check.moc"
