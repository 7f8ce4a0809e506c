/*
 * Sets up the game window tests. The constructor points the application folder, transcript file
 * and message-box answerer at a temporary directory and this fixture, sets the time scale to 0.02
 * and makes Sam the current user; the destructor hands empty hooks back. A test writes Sam's word
 * file with writeWords, calls startTranscript just before the steps it checks, then reads
 * requests(window) and boxes. useTestGenie installs a character loader that yields a TestGenie, a
 * blue 64 by 64 figure with fixed 300 ms animations, or no character at all.
 */
#pragma once

#include "characters/agent.h"
#include "characters/charactermodel.h"
#include "common/timescale.h"
#include "common/transcript.h"
#include "settings/programstate.h"
#include "ui/msgbox.h"
#include "words/wordbank.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

// What the game window tests need: an application folder of their own with the child Sam's
// word file, a fast clock, a transcript to read, answered message boxes and a stand-in for the
// main window.
class GameFixture
{
public:
    // One message box as the answerer received it, kept in the order the boxes came.
    struct Box {
        QString title;
        QString text;
    };

    GameFixture()
    {
        qputenv("WORDLARK_HOME", home.path().toUtf8());
        wl::setTimeScaleForTesting(0.02);
        wl::ProgramState::instance().currentUser = QStringLiteral("Sam");
        wl::transcript::setFileForTesting(home.filePath(QStringLiteral("transcript.txt")));
        // The answerer takes queued answers first to last; once the queue is empty every further
        // box gets No, so answers {Yes} answers the first box Yes and the second No.
        wl::setMessageBoxAnswererForTesting(
            [this](const QString &title, const QString &text, QMessageBox::StandardButtons) {
                boxes.append({title, text});
                return answers.isEmpty() ? QMessageBox::No : answers.takeFirst();
            });
        mainWindow.setObjectName(QStringLiteral("frmMain"));
    }
    ~GameFixture()
    {
        // The hooks are cleared here because the answerer captures this fixture's address, which
        // is gone once the fixture is destroyed.
        wl::setMessageBoxAnswererForTesting({});
        wl::transcript::setFileForTesting(QString());
        wl::Agent::setModelLoaderForTesting({});
    }

    void writeWords(const QStringList &words)
    {
        // The user folder is made first because opening a file for writing does not create missing
        // folders.
        QDir().mkpath(home.filePath(QStringLiteral("Users/Sam")));
        QFile f(wl::wordbank::wordsPath(QStringLiteral("Sam")));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Each word is written as UTF-8 followed by CRLF, the last word included.
        for (const QString &w : words)
            f.write(w.toUtf8() + "\r\n");
    }
    void removeWords() { QFile::remove(wl::wordbank::wordsPath(QStringLiteral("Sam"))); }

    // The transcript's lines from now on.
    void startTranscript()
    {
        // The file is removed rather than emptied; until the next request writes it again,
        // requests finds no file and returns an empty list.
        QFile::remove(home.filePath(QStringLiteral("transcript.txt")));
        boxes.clear();
    }
    // "<character>\t<operation>\t<argument>" of each request of a window, in order.
    QStringList requests(const QString &window) const
    {
        QFile f(home.filePath(QStringLiteral("transcript.txt")));
        QStringList out;
        if (!f.open(QIODevice::ReadOnly))
            return out;
        for (const QString &line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
            const QStringList fields = line.split(QLatin1Char('\t'));
            // Field 1 names the window and fields 2 to 4 are returned, so
            // "x\tfrmGame\tGenie\tSpeak\tHi" gives "Genie\tSpeak\tHi" for requests("frmGame");
            // lines with fewer than five fields, such as the empty one after the final newline,
            // are skipped.
            if (fields.size() >= 5 && fields.at(1) == window)
                out << fields.mid(2, 3).join(QLatin1Char('\t'));
        }
        return out;
    }

    // A Genie whose animations take a known short time, or none at all.
    static void useTestGenie(bool available);

    QTemporaryDir home;
    QWidget mainWindow;
    QList<Box> boxes;
    QList<QMessageBox::StandardButton> answers;
};

class TestGenie : public wl::CharacterModel
{
public:
    QString name() const override { return QStringLiteral("Genie"); }
    QSize designSize() const override { return QSize(64, 64); }
    wl::VoiceSpec voice() const override { return {}; }
    QStringList animations() const override
    {
        return {"Show",  "Hide",    "Move",     "Speak",        "RestPose",
                "Blink", "idle3_1", "DoMagic2", "Congratulate", "Congratulate_2"};
    }
    // The match ignores case but returns the listed spelling: "speak" gives "Speak", and a name
    // not listed gives an empty string.
    QString resolveAnimation(const QString &name) const override
    {
        for (const QString &n : animations())
            if (n.compare(name, Qt::CaseInsensitive) == 0)
                return n;
        return QString();
    }
    // Every animation lasts 300 ms whatever its name; only Move and Speak loop.
    int durationMs(const QString &) const override { return 300; }
    bool loops(const QString &a) const override { return a == "Move" || a == "Speak"; }
    void render(QPainter *p, const QRectF &target, const QString &, int, wl::MouthShape, qint64,
                double, double) const override
    {
        // The animation, frame, mouth shape and timing arguments are ignored; each frame is a
        // plain blue rectangle.
        p->fillRect(target, Qt::blue);
    }
};

inline void GameFixture::useTestGenie(bool available)
{
    wl::Agent::setModelLoaderForTesting(
        [available](const QString &, QString *) -> std::unique_ptr<wl::CharacterModel> {
            // With available false the loader returns nullptr for every name asked.
            if (!available)
                return nullptr;
            return std::make_unique<TestGenie>();
        });
}
