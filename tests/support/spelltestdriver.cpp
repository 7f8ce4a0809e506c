/*
 * Drives whole spelling tests on a real main window. The static prepare builds a fresh application
 * folder under the scratch folder: characters and images copied from WORDLARK_APP_DIR, four
 * one-line sayings files and an empty folder for Ann, then sets the time scale, transcript file
 * and stored user. The constructor installs a message-box answerer, shows the window, waits for
 * the greeting to enable the Begin Test button, then shows the menu. Tests then write a word bank,
 * begin, answer words and read the transcript. Every path comes from g_home, so prepare must run
 * before anything else here.
 */
#include "spelltestdriver.h"

#include "app/frmmain.h"
#include "app/screenflow.h"
#include "common/appinfo.h"
#include "common/timescale.h"
#include "common/transcript.h"
#include "common/waits.h"
#include "mainpage.h"
#include "settings/programstate.h"
#include "settings/settingdefs.h"
#include "spelltest/testrun.h"
#include "testfiles.h"
#include "ui/msgbox.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using wl::testing::writeFile;

namespace
{
// Set only by prepare; every path helper here is built from it.
QString g_home;

QString transcriptPath()
{
    return g_home + QStringLiteral("/transcript.txt");
}

// Each line gets CRLF, the last one included; an empty list gives an empty array.
QByteArray crlfLines(const QStringList &lines)
{
    QByteArray out;
    for (const QString &l : lines)
        out += l.toUtf8() + "\r\n";
    return out;
}

// Copies recursively, file by file; a missing source folder copies nothing.
void copyFolder(const QString &from, const QString &to)
{
    QDir src(from);
    if (!src.exists())
        return;
    QDir().mkpath(to);
    for (const QFileInfo &fi : src.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (fi.isDir())
            copyFolder(fi.absoluteFilePath(), to + QLatin1Char('/') + fi.fileName());
        else
            QFile::copy(fi.absoluteFilePath(), to + QLatin1Char('/') + fi.fileName());
    }
}
} // namespace

QString SpellTestDriver::appHome()
{
    return g_home;
}

QString SpellTestDriver::userFolder()
{
    return g_home + QStringLiteral("/Users/Ann");
}

void SpellTestDriver::prepare(const QString &scratch, double timeScale)
{
    g_home = scratch + QStringLiteral("/home");
    // The old folder is removed first so nothing stays behind from an earlier run, and because
    // QFile::copy does not overwrite files that already exist.
    QDir(g_home).removeRecursively();
    QDir().mkpath(g_home);
    qputenv("WORDLARK_HOME", g_home.toUtf8());
    // The installed content (characters, pictures) comes from the laid-out application
    // folder; the sayings are our own small lists, so the test knows every line.
    const QString installed = qEnvironmentVariable("WORDLARK_APP_DIR");
    for (const char *sub : {"characters", "images"})
        copyFolder(installed + QLatin1Char('/') + QLatin1String(sub),
                   g_home + QLatin1Char('/') + QLatin1String(sub));
    // QVERIFY returns from prepare on failure, so the steps after a failed write are not run.
    QVERIFY(writeFile(g_home + QStringLiteral("/data/quotes.lst"),
                      "Why did the cat sit on the computer? To keep an eye on the mouse.\r\n"));
    QVERIFY(writeFile(g_home + QStringLiteral("/data/intro.lst"), "Let's see what you know.\r\n"));
    QVERIFY(writeFile(g_home + QStringLiteral("/data/correct.lst"), "Great job\r\n"));
    QVERIFY(writeFile(g_home + QStringLiteral("/data/wrong.lst"), "Nice try\r\n"));
    QDir().mkpath(userFolder());

    wl::setTimeScaleForTesting(timeScale);
    wl::transcript::setFileForTesting(transcriptPath());
    wl::setting::writeText(wl::setting::User, QStringLiteral("Ann"));
    // Closing a main window between tests then does not quit the application.
    qApp->setQuitOnLastWindowClosed(false);
}

SpellTestDriver::SpellTestDriver()
{
    wl::setMessageBoxAnswererForTesting(
        [this](const QString &, const QString &text, QMessageBox::StandardButtons buttons) {
            m_questions << text;
            // Any box offering No is answered No and every other box Ok; the text of every box is
            // kept in m_questions.
            if (buttons & QMessageBox::No)
                return QMessageBox::No;
            return QMessageBox::Ok;
        });
    m_w = std::make_unique<wl::frmMain>();
    wl::ProgramState::instance().currentUser = QStringLiteral("Ann");
    m_w->show();
    m_w->activateWindow(); // without a window manager nothing else makes it active
    // Let the greeting run its course; it ends by enabling the toolbar.
    QDeadlineTimer deadline(20000);
    // Polls every 20 ms for up to 20 seconds; when the deadline passes the constructor carries on
    // anyway.
    while (!page().tbar1(2)->isEnabled() && !deadline.hasExpired())
        QTest::qWait(20);
    m_w->ShowMenu();
    // Ann is set again after the greeting and ShowMenu have run, so she is the current user when
    // the constructor returns.
    wl::ProgramState::instance().currentUser = QStringLiteral("Ann");
}

SpellTestDriver::~SpellTestDriver()
{
    wl::setMessageBoxAnswererForTesting({});
}

void SpellTestDriver::writeBank(const QStringList &words, const QStringList &sentences)
{
    // One word, and one sentence, per CRLF line in Ann's folder.
    QVERIFY(writeFile(userFolder() + QStringLiteral("/words.dat"), crlfLines(words)));
    QVERIFY(writeFile(userFolder() + QStringLiteral("/sens.dat"), crlfLines(sentences)));
}

void SpellTestDriver::setOptions(int jokes, int help)
{
    wl::ProgramState &s = wl::ProgramState::instance();
    // The option values are narrowed to 16 bits.
    s.jokesFlag = qint16(jokes);
    s.helpFlag = qint16(help);
    s.currentUser = QStringLiteral("Ann");
}

void SpellTestDriver::clearTranscript()
{
    // Removing the file leaves transcript() empty until something is written again; the recorded
    // questions are cleared along with it.
    QFile::remove(transcriptPath());
    m_questions.clear();
}

QList<SpellTestDriver::Line> SpellTestDriver::transcript() const
{
    QList<Line> lines;
    QFile f(transcriptPath());
    if (!f.open(QIODevice::ReadOnly))
        return lines;
    for (const QByteArray &raw : f.readAll().split('\n')) {
        const QStringList fields = QString::fromUtf8(raw).split(QLatin1Char('\t'));
        // Only frmMain lines with at least five tab-separated fields count; fields 2, 3 and 4
        // become id, op and arg.
        if (fields.size() >= 5 && fields[1] == QLatin1String("frmMain"))
            lines.append({fields[2], fields[3], fields[4]});
    }
    return lines;
}

QStringList SpellTestDriver::spoken(const QString &id) const
{
    QStringList out;
    // An empty id takes the Speak text of every character; otherwise only the lines whose id
    // matches.
    for (const Line &l : transcript())
        if (l.op == QLatin1String("Speak") && (id.isEmpty() || l.id == id))
            out << l.arg;
    return out;
}

void SpellTestDriver::beginTest()
{
    page().tbar1(2)->click();
}

QString SpellTestDriver::wordAsked() const
{
    const wl::TestRun *t = &m_w->flow().testRun();
    const int p = t->position();
    // The position counts from 1, so position 3 reads items[2]; position 0 or one past the end
    // gives an empty string.
    return p >= 1 && p <= t->items().size() ? t->items().at(p - 1).word : QString();
}

void SpellTestDriver::answer(const QString &text, bool enter)
{
    // The box is cleared first so the new text replaces any earlier answer.
    m_w->TESTWORD()->clear();
    // Typed key by key where the keyboard could; other text (emoji, other scripts) is pasted.
    bool typeable = true;
    // Only printable ASCII from 0x20 to 0x7e is typed key by key; a single "é" makes the whole
    // text be inserted.
    for (QChar c : text)
        typeable = typeable && c.unicode() >= 0x20 && c.unicode() < 0x7f;
    if (typeable)
        QTest::keyClicks(m_w->TESTWORD(), text);
    else
        m_w->TESTWORD()->insert(text);
    // Enter is pressed inside the answer box; otherwise the finished button is clicked.
    if (enter)
        QTest::keyClick(m_w->TESTWORD(), Qt::Key_Return);
    else
        m_w->CMDCON2()->click();
}

int SpellTestDriver::answerAllRight()
{
    int answered = 0;
    // Stops as soon as the run no longer awaits an answer or the finished button is disabled; each
    // pass answers with the word at the current position.
    while (m_w->flow().testRun().awaitingAnswer() && m_w->CMDCON2()->isEnabled()) {
        answer(wordAsked());
        ++answered;
    }
    return answered;
}
