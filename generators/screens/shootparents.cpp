// Pictures of what parents and teachers use, for docs/parents.md: the games screen with the
// missed-words button, the progress window, the word entry screen's import buttons and its
// preview, the word search's Print button, and the printed sheets.
//   cp -r build/wordlark /tmp/wl && WORDLARK_HOME=/tmp/wl
//   xvfb-run -a -s "-screen 0 1280x1024x24" sh -c 'openbox & sleep 1;
//       build/generators/screens/wordlark_parents_screens docs'
// The windows are taken from the screen with ImageMagick's `import -window root`; the sheets
// are drawn from their PDF files with poppler's pdftoppm.
#include "app/frmmain.h"
#include "app/screenflow.h"
#include "games/search/frmsearch.h"
#include "games/search/searchsheet.h"
#include "progress/frmprogress.h"
#include "progress/progressrecord.h"
#include "settings/programstate.h"
#include "sheets/practicesheet.h"
#include "sheets/sheetoutput.h"
#include "users/signin.h"
#include "words/importpreview.h"
#include "words/wordbank.h"
#include "words/wordlistimport.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>
#include <cstdio>

using namespace wl;

namespace
{
// The docs folder given as the first argument. shoot and the sheet steps build every output path
// under it.
QString g_out;

// Waits up to a minute for the tool to finish. A timeout or a non-zero exit only prints a message,
// so the rest of the pictures are still taken.
void run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        std::fprintf(stderr, "%s failed\n", qPrintable(program));
}

// The window as it stands on the screen, frame included.
void shoot(QWidget *w, const QString &name)
{
    // The window is raised, then the 700 ms wait gives it time to paint and be placed before the
    // whole screen is grabbed.
    w->raise();
    w->activateWindow();
    QTest::qWait(700);
    // frameGeometry includes the title bar and border, and its size and position become
    // ImageMagick's WxH+X+Y crop of the root window.
    const QRect r = w->frameGeometry();
    run(QStringLiteral("import"),
        {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("-crop"),
         QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y()),
         QStringLiteral("+repage"), QDir(g_out).filePath(name + QStringLiteral(".png"))});
}

// Each entry is written as a line ending in CRLF, replacing any old file. If the file cannot be
// opened, nothing is written and no error is given.
void writeLines(const QString &path, const QStringList &lines)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        for (const QString &l : lines)
            f.write(l.toUtf8() + "\r\n");
}

// These are parallel lists: kSentences[i] uses kWords[i], and prepareChild pairs them by index.
const QStringList kWords{"friend", "because", "people",  "water",
                         "laugh",  "school",  "thought", "enough"};
const QStringList kSentences{"My friend likes to play.",    "I ran because it rained.",
                             "Many people came to see.",    "The water is cold.",
                             "The clown made me laugh.",    "We walk to school.",
                             "I thought about the answer.", "We have enough snacks."};

void prepareChild()
{
    // Ann gets words, sentences and a test history. Ben gets only a folder, so the progress window
    // has a child with no records to show.
    const QString folder = wordbank::userFolder(QStringLiteral("Ann"));
    QDir().mkpath(folder);
    QDir().mkpath(wordbank::userFolder(QStringLiteral("Ben")));
    writeLines(wordbank::wordsPath(QStringLiteral("Ann")), kWords);
    writeLines(wordbank::sensPath(QStringLiteral("Ann")), kSentences);
    const QString path = progress::progressPath(QStringLiteral("Ann"));
    // The old file is removed first so that a second run does not add another 16 weeks after the
    // first.
    QFile::remove(path);
    // The fixed seed makes the invented history, and so the pictures, the same on every run.
    QRandomGenerator rng(7);
    // The first test falls 16 weeks ago, so the 16 weekly tests end one week before now.
    const QDateTime first = QDateTime::currentDateTimeUtc().addDays(-7 * 16);
    for (int week = 0; week < 16; ++week) {
        progress::TestRecord r;
        r.when = first.addDays(7 * week);
        for (int i = 0; i < kWords.size(); ++i) {
            // Better week by week, with a few words that stay hard.
            const bool hard = i == 1 || i == 6;
            // The chance of a right answer, in percent, starts at 55 for ordinary words and 35 for
            // the two hard ones, and each rises by 3 a week. By week 15 that is 100 and 80, so
            // ordinary words are then always right.
            const bool right = rng.bounded(100) < (hard ? 35 : 55) + week * 3;
            r.answers.append(
                {kWords[i], kSentences[i], right ? kWords[i] : QStringLiteral("x"), right});
        }
        progress::appendRecord(path, r);
    }
    // Ann is made the current user, so windows that read the current user show her words and
    // history.
    ProgramState::instance().currentUser = QStringLiteral("Ann");
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: wordlark_parents_screens <docs folder>\n");
        return 2;
    }
    g_out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(g_out);
    prepareChild();

    frmMain w;
    // The screens alone: no greeting, no characters.
    QObject::disconnect(&w, &frmMain::activated, nullptr, nullptr);
    QObject::disconnect(&w, &frmMain::startOverChosen, nullptr, nullptr);
    QObject::disconnect(&w.flow().signIn(), &SignIn::nameScreenShown, nullptr, nullptr);
    // A fixed position keeps each shot of the main window at the same place on the virtual screen.
    w.move(40, 40);
    w.show();
    QTest::qWait(800);
    w.DrawImage();
    w.ShowMenu();

    // Each screen is built by hand: clear it, show just the wanted controls, call Screensize, and
    // then take the shot.
    w.ScreenClear();
    for (int i = 0; i < 3; ++i) {
        w.cmdgame(i)->show();
        w.Shape1(i)->show();
    }
    w.Screensize();
    shoot(&w, QStringLiteral("screens/games"));

    w.ScreenClear();
    w.Label1()->setText(QStringLiteral("ENTER YOUR FIRST SPELLING WORD."));
    for (QWidget *c : std::initializer_list<QWidget *>{w.Label1(), w.Label2(), w.WORDTEXT(),
                                                       w.SENTEXT(), w.CMDNEXT(), w.CMDDONE()})
        c->show();
    w.Screensize();
    shoot(&w, QStringLiteral("newweek-import"));

    {
        // The sample mixes a heading line, comma and tab separators, a quoted field that holds
        // commas, and words with no sentence, so the preview shows each case.
        const wordimport::ImportResult list = wordimport::parseWordListImport(
            "Word,Sentence\nfriend, My friend likes to play.\nbecause\tI ran because it "
            "rained.\n\"people\",\"Many people, young and old, came.\"\nwater\nlaugh,The clown "
            "made me laugh.\n");
        // The preview is a local, so it is destroyed when this block ends.
        ImportPreview preview(list, 99, &w);
        preview.move(80, 80);
        preview.show();
        shoot(&preview, QStringLiteral("import-preview"));
    }

    {
        // Created on the heap with the main window as parent, which owns it. close only hides it.
        auto *progressWindow = new frmProgress(&w);
        progressWindow->move(60, 60);
        progressWindow->show();
        shoot(progressWindow, QStringLiteral("progress-window"));
        // Switches to Ben, who has no records, to show the empty view.
        progressWindow->showChild(QStringLiteral("Ben"));
        shoot(progressWindow, QStringLiteral("progress-empty"));
        progressWindow->close();
    }

    {
        ProgramState::instance().introsFlag = 0;
        auto *search = new frmSearch(&w);
        search->move(100, 60);
        search->show();
        // The 500 ms wait lets the puzzle appear on screen before the shot.
        search->activateStep();
        QTest::qWait(500);
        shoot(search, QStringLiteral("wordsearch-print"));

        const QString pdf = QDir(g_out).filePath(QStringLiteral("sheet-wordsearch.pdf"));
        // A copy of the puzzle now on screen, so the printed sheet matches the picture.
        const search::Puzzle board = search->puzzle;
        sheets::writePdf(pdf, QPageSize(QPageSize::A4), [&](sheets::PageCanvas &c) {
            search::drawSearchSheet(c, board, QStringLiteral("Ann"));
        });
        const QString prefix = QDir(g_out).filePath(QStringLiteral("sheet-wordsearch"));
        // At 40 dpi, pdftoppm writes one PNG per page as prefix-1.png, prefix-2.png and so on. The
        // convert step joins the first two side by side, each with a 1 px gray border, into
        // prefix.png.
        run(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"), pdf, prefix});
        run(QStringLiteral("convert"),
            {prefix + QStringLiteral("-1.png"), prefix + QStringLiteral("-2.png"),
             QStringLiteral("-bordercolor"), QStringLiteral("gray"), QStringLiteral("-border"),
             QStringLiteral("1"), QStringLiteral("+append"), prefix + QStringLiteral(".png")});
        // The PDF and the page images are deleted, leaving only the joined picture.
        QFile::remove(pdf);
        QFile::remove(prefix + QStringLiteral("-1.png"));
        QFile::remove(prefix + QStringLiteral("-2.png"));
        search->close();
    }

    {
        const QString pdf = QDir(g_out).filePath(QStringLiteral("sheet-practice.pdf"));
        // Letter size, unlike the A4 word search sheet.
        sheets::writePdf(pdf, QPageSize(QPageSize::Letter), [](sheets::PageCanvas &c) {
            sheets::drawPracticeSheet(c, kWords, QStringLiteral("Ann"));
        });
        // -singlefile renders only the first page and names it sheet-practice.png, with no page
        // number.
        run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("50"),
                                         QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
                                         QDir(g_out).filePath(QStringLiteral("sheet-practice"))});
        QFile::remove(pdf);
    }
    return 0;
}
