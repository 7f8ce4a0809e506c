/*
 * Drives the real main window against a local FTP fixture, with settings and transcripts kept in a
 * temporary home folder, waits shortened and message boxes and the update form's actions answered
 * in code. check() triggers the check-for-updates command against a reachable and an unreachable
 * server, then checks the stored check date, the message shown, whether a link was opened, and the
 * character's requests read back from the transcript. greetingReadsNewNewsOnce() shows the window
 * twice and expects a new bulletin to be spoken only on the first activation. requestsOf() turns
 * transcript lines into "operation argument" strings for one character.
 */
#include "app/frmmain.h"
#include "common/appinfo.h"
#include "common/dates.h"
#include "common/timescale.h"
#include "common/transcript.h"
#include "common/waits.h"
#include "ftpfixture.h"
#include "mainpage.h"
#include "settings/programstate.h"
#include "settings/settingdefs.h"
#include "settings/settings.h"
#include "ui/msgbox.h"
#include "update/frmupdate.h"
#include "update/serveraccount.h"

#include <QAction>

using namespace wl;
using wl::testing::page;

namespace
{

// The operation and argument of each request of one character, in order.
QStringList requestsOf(const QString &transcriptPath, const QString &character)
{
    // Stays empty when the transcript cannot be opened, so the caller sees no requests rather than
    // an error.
    QStringList out;
    QFile f(transcriptPath);
    if (!f.open(QIODevice::ReadOnly))
        return out;
    while (!f.atEnd()) {
        const QStringList fields =
            QString::fromUtf8(f.readLine()).trimmed().split(QLatin1Char('\t'));
        // Only lines whose field 1 is frmMain and field 2 the character count; field 3 is the
        // operation and field 4, if present, its argument, so "x\tfrmMain\tC\tSpeak\tHi" gives
        // "Speak Hi" and a line with no field 4 trims to the bare operation.
        if (fields.size() >= 4 && fields[1] == QLatin1String("frmMain") && fields[2] == character)
            out << (fields[3] + QLatin1Char(' ') + fields.value(4)).trimmed();
    }
    return out;
}

} // namespace

// The update check and the news on the real main window: File > Check for updates from the
// menu command back to the main window, and the news the greeting reads out on activation.
class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // The home path is exported before any window exists, so settings and transcripts are
        // written inside the temporary folder.
        qputenv("WORDLARK_HOME", QFile::encodeName(m_home.path()));
        QVERIFY2(m_ftp.running(), "the pyftpdlib server did not start");
        setTimeScaleForTesting(0.01);
        // Every message text is recorded; a box that offers No is answered No, any other is
        // answered Ok.
        setMessageBoxAnswererForTesting(
            [this](const QString &, const QString &text, QMessageBox::StandardButtons buttons) {
                m_messages << text;
                return (buttons & QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok;
            });
        // The first action records the URL instead of opening it and reports success; the second
        // always returns false and the third does nothing.
        frmUpdate::setActionsForTesting({[this](const QUrl &url) {
                                             m_opened << url;
                                             return true;
                                         },
                                         [](const QString &, const QString &) { return false; },
                                         [] {}});
    }

    void check_data()
    {
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<QString>("message");
        QTest::newRow("latest installed")
            << true << QStringLiteral("You have the latest software already installed");
        QTest::newRow("server unreachable")
            << false
            << QStringLiteral(
                   "Unable to transfer from remote system, now launching your web browser.");
    }
    void check()
    {
        QFETCH(bool, reachable);
        QFETCH(QString, message);
        m_messages.clear();
        // The server offers version 4.15, which the reachable row expects to be reported as
        // already installed.
        m_ftp.put(productIniFileName(), "[Version]\nVersion=4.15\n");
        setting::writeText(setting::UpdateServer,
                           reachable ? m_ftp.address() : QStringLiteral("ftp://127.0.0.1:1/"));
        setTodayForTesting(QDate(2026, 12, 13));

        frmMain w;
        w.show();
        QTest::qWait(50);
        // Set after the window has shown, so the check itself must overwrite it with the fixed
        // today.
        setting::writeText(setting::Udate, dateToText(QDate(2026, 1, 1)));
        // Messages raised while the window showed are dropped, so only the command's messages are
        // checked.
        m_messages.clear();
        ProgramState::instance().currentUser = QStringLiteral("Ann");
        // arg(reachable) yields transcript-1.txt or transcript-0.txt, one file per data row.
        const QString path = m_home.filePath(QStringLiteral("transcript-%1.txt").arg(reachable));
        transcript::setFileForTesting(path);
        page(w).menu("mnuchk")->trigger();
        // An empty path stops recording, so later requests do not reach this row's file.
        transcript::setFileForTesting(QString());

        // The date is written first, whatever the outcome.
        QCOMPARE(setting::readText(setting::Udate), dateToText(QDate(2026, 12, 13)));
        QCOMPARE(ProgramState::instance().updateCheckDate, QDate(2026, 12, 13));
        QVERIFY2(m_messages.contains(message), qPrintable(m_messages.join(QLatin1String(" | "))));
        // A link is opened only in the unreachable row, where the browser is launched.
        QCOMPARE(m_opened.isEmpty(), reachable);
        m_opened.clear();
        // MoveTo carries coordinates that depend on the window's geometry, so only the operation
        // name is compared.
        QStringList merlin = requestsOf(path, ProgramState::instance().roles.ask);
        for (QString &r : merlin)
            if (r.startsWith(QLatin1String("MoveTo ")))
                r = QStringLiteral("MoveTo");
        const QStringList expected{
            QStringLiteral("Play Restpose"),
            QStringLiteral("StopAll"),
            QStringLiteral("MoveTo"), // above the window's centre
            QStringLiteral("Show"),
            QStringLiteral("Speak Please be patient Ann, while we connect to the internet and "
                           "check for updates"),
            QStringLiteral("Play searching"),
        };
        // The six expected requests must appear together, starting at the first "Play Restpose";
        // requests before or after them are ignored.
        QVERIFY2(merlin.mid(merlin.indexOf(expected[0]), expected.size()) == expected,
                 qPrintable(merlin.join(QLatin1String(" | "))));
        QVERIFY(w.isVisible()); // back on the main window
    }

    // Each activation fetches the news; the greeting reads a new bulletin out once per child.
    void greetingReadsNewNewsOnce()
    {
        const QString text = QStringLiteral("Our new word game is here!");
        // The bulletin date goes under [ndate] and the text under [news].
        m_ftp.put(QStringLiteral("News.ini"),
                  "[ndate]\nndate=2005-06-01\n[news]\nnews=" + text.toUtf8());
        setting::writeText(setting::UpdateServer, m_ftp.address());
        setting::writeText(setting::Udate, dateToText(today())); // no update offer
        ProgramState::instance().currentUser = QStringLiteral("Gus");
        const QString path = m_home.filePath(QStringLiteral("transcript-news.txt"));
        const QString greeter = ProgramState::instance().roles.start;
        // True only when the greeter spoke exactly the bulletin text.
        const auto spokeNews = [&] {
            return requestsOf(path, greeter).contains(QStringLiteral("Speak ") + text);
        };
        // At least two Speak requests from the greeter are taken as the greeting having run.
        const auto greeted = [&] {
            return requestsOf(path, greeter).filter(QStringLiteral("Speak ")).size() >= 2;
        };

        frmMain w;
        // Recording starts before show() so the greeting of the first activation is captured.
        transcript::setFileForTesting(path);
        w.show();
        QVERIFY(waitUntil(greeted, 10000));
        QVERIFY(spokeNews());
        QCOMPARE(w.session().newsText, text);
        // The bulletin's date is stored for this child, which lets the second activation skip it.
        QCOMPARE(setting::readText(setting::Pdate, QStringLiteral("Gus")),
                 QStringLiteral("2005-06-01"));

        QFile::remove(path); // back from another window: the greeting again, without the news
        // Hiding and showing again activates the window a second time, as returning from another
        // window does.
        w.hide();
        w.show();
        QVERIFY(waitUntil(greeted, 10000));
        QVERIFY(!spokeNews());
        // No bulletin is left pending once it has been read.
        QVERIFY(!w.session().newsWaiting);
        transcript::setFileForTesting(QString());
    }

private:
    // Its path becomes the program's home for the whole test case.
    QTemporaryDir m_home;
    FtpFixture m_ftp;
    // Every message box text, in order; check() clears it between steps.
    QStringList m_messages;
    // Links the update form would have opened.
    QList<QUrl> m_opened;
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindowupdates.moc"
