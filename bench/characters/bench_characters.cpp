// Figures of the character service, each the median of five runs:
//   latency  from a Speak reaching the head of its queue to its first sample
//   idle     processor use while one character stands on screen
//   active   processor use while one character speaks and glides about
//   memory   resident memory with all four characters loaded and shown
// and, with --shots <folder>, a picture of each character in three animations.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/characters/bench_characters
#include "characters/agent.h"
#include "characters/agentcharacter.h"
#include "characters/characterref.h"
#include "characters/characterwindow.h"
#include "common/waits.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QScreen>
#include <QTextStream>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

using namespace wl;

namespace
{

// The four characters, in the order they are loaded, measured and laid out side by side at the
// end.
const QStringList kNames = {QStringLiteral("Genie"), QStringLiteral("Robby"),
                            QStringLiteral("Merlin"), QStringLiteral("Peedy")};

// Processor time used so far by the whole process: user time plus system time, each made of whole
// seconds and microseconds.
double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_utime.tv_usec / 1e6 + u.ru_stime.tv_sec +
           u.ru_stime.tv_usec / 1e6;
}

// Reads the "VmRSS:" line, such as "VmRSS:    81920 kB", takes the first word after the label and
// divides by 1024, so 81920 kB gives 80 MB; 0 when the file can't be opened or has no such line.
double rssMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// Sorts a copy and takes the element at size/2, so five runs give the third smallest; with an even
// count this is the upper of the two middle values.
double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

// The condition never holds, so only the ms limit ends the wait.
void runFor(int ms)
{
    waitUntil([] { return false; }, ms);
}

// Processor use of the whole program over `ms`, in percent of one core.
double cpuPercentOver(int ms)
{
    // Processor seconds over wall seconds: for example 0.05 s of processor time over 5 s is 1%.
    const double c0 = cpuSeconds();
    QElapsedTimer t;
    t.start();
    runFor(ms);
    return 100.0 * (cpuSeconds() - c0) / (t.elapsed() / 1000.0);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QString shots;
    const QStringList args = app.arguments();
    // The index must be above 0, because index 0 is the program name, and a folder must follow the
    // flag; otherwise no pictures are made.
    if (const int i = int(args.indexOf(QStringLiteral("--shots"))); i > 0 && i + 1 < args.size())
        shots = args[i + 1];

    QWidget owner;
    owner.setObjectName(QStringLiteral("frmMain"));
    Agent agent(&owner);
    for (const QString &n : kNames)
        if (!agent.Load(n)) {
            out << "cannot load " << n << "\n";
            return 1;
        }
    // The reference carries the scripted calls, and the character object gives the latency figure,
    // the window and the model.
    CharacterRef genie = agent.Item(QStringLiteral("Genie"));
    AgentCharacter *g = agent.character(QStringLiteral("Genie"));
    genie.MoveTo(300, 300);
    genie.Show();
    // Lets the character's appearance pass before the first figure is taken.
    runFor(1500);

    QList<double> latency, idle, active, memory;
    for (int run = 0; run < 5; ++run) {
        // Each run speaks a different sentence, numbered 1 to 5.
        const AgentRequest r = genie.Speak(QStringLiteral("Here is word number %1.").arg(run + 1));
        // The latency is read only after the request is done, or after 10 s if it never finishes.
        waitUntil([&] { return r.isDone(); }, 10000);
        latency << double(g->lastSpeechLatencyMs());
    }
    for (int run = 0; run < 5; ++run) {
        // A short pause before each idle sample, so the end of one sample doesn't run into the
        // next.
        runFor(300);
        idle << cpuPercentOver(5000);
    }
    // The same with the main window's idle-animation clock ticking (a 1 ms timer while a
    // role character idles).
    QList<double> idleTicking;
    {
        // Counts its own timeouts, showing how often a 1 ms timer really fires here.
        QTimer tick;
        tick.setInterval(1);
        int ticks = 0;
        QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
        tick.start();
        for (int run = 0; run < 5; ++run)
            idleTicking << cpuPercentOver(3000);
        tick.stop();
        // Five samples of 3000 ms make 15 s, so ticks / 15 gives ticks a second.
        out << QString::asprintf("1 ms idle clock          %d ticks a second\n", ticks / 15);
    }
    for (int run = 0; run < 5; ++run) {
        const double c0 = cpuSeconds();
        QElapsedTimer t;
        t.start();
        // Keeps queueing a move, a sentence, a second move and an animation until five seconds
        // have passed.
        while (t.elapsed() < 5000) {
            // Even runs glide from x 200 to x 600, and odd runs glide back from 600 to 200.
            genie.MoveTo(200 + (run % 2) * 400, 250);
            genie.Speak(QStringLiteral("Spelling word number three is, because. I said because."));
            genie.MoveTo(600 - (run % 2) * 400, 350);
            const AgentRequest last = genie.Play(QStringLiteral("Explain"));
            // Waits for the last queued request or for the five-second mark, whichever comes
            // first. The 6000 ms limit is longer than any time left in the run.
            waitUntil([&] { return last.isDone() || t.elapsed() >= 5000; }, 6000);
        }
        active << 100.0 * (cpuSeconds() - c0) / (t.elapsed() / 1000.0);
        // Drops whatever the deadline left queued, so the next run starts from an empty queue.
        genie.StopAll();
    }
    // The four characters are placed at x = 100, 360, 620 and 880, all at y = 500.
    int x = 100;
    for (const QString &n : kNames) {
        CharacterRef c = agent.Item(n);
        c.MoveTo(x, 500);
        c.Show();
        x += 260;
    }
    // Each memory sample is taken after another second of running, with all four characters shown.
    for (int run = 0; run < 5; ++run) {
        runFor(1000);
        memory << rssMb();
    }
    // The per-run latencies are listed in the order they were measured, after the median.
    out << QString::asprintf("speak to first sample   median %.2f ms   (runs %s)\n",
                             median(latency), qPrintable([&] {
                                 QStringList s;
                                 for (double v : latency)
                                     s << QString::number(v);
                                 return s.join(QLatin1Char(' '));
                             }()));
    out << QString::asprintf("idle, one character     median %.2f %% of one core\n", median(idle));
    out << QString::asprintf("idle, with 1 ms clock    median %.2f %% of one core\n",
                             median(idleTicking));
    out << QString::asprintf("speaking and moving     median %.2f %% of one core\n",
                             median(active));
    out << QString::asprintf("four characters shown   median %.1f MB resident\n", median(memory));
    out.flush();

    if (!shots.isEmpty()) {
        // Each character mid-way through three animations, on a light backdrop.
        QDir().mkpath(shots);
        const QStringList anims = {QStringLiteral("Wave"), QStringLiteral("Think"),
                                   QStringLiteral("Congratulate")};
        for (const QString &n : kNames) {
            CharacterRef c = agent.Item(n);
            AgentCharacter *ch = agent.character(n);
            const QSize cell = ch->window()->size();
            // One cell for each animation, each the size of the character's window, so three
            // animations make a sheet three windows wide.
            QImage sheet(cell.width() * int(anims.size()), cell.height(), QImage::Format_ARGB32);
            sheet.fill(QColor(236, 242, 250));
            QPainter p(&sheet);
            for (int i = 0; i < anims.size(); ++i) {
                const AgentRequest r = c.Play(anims[i]);
                // Half the length of the animation the name resolves to, so the picture is taken
                // mid-way through it.
                const int half =
                    ch->model()->durationMs(ch->model()->resolveAnimation(anims[i])) / 2;
                runFor(half);
                p.drawImage(QPoint(i * cell.width(), 0), ch->window()->frame());
                // Waits for the animation to finish before playing the next one.
                waitUntil([&] { return r.isDone(); }, 10000);
            }
            p.end();
            sheet.save(QDir(shots).filePath(n.toLower() + QStringLiteral("-animations.png")));
        }
        // And the desktop as a child sees it, a balloon included.
        CharacterRef p = agent.Item(QStringLiteral("Peedy"));
        p.Speak(QStringLiteral("Way to go! You spelled it right."));
        runFor(1600);
        // Window 0 is the whole desktop; the grab covers 1160 by 520 px starting at y = 380, which
        // takes in the row of characters at y = 500 and the balloon.
        if (QScreen *screen = QGuiApplication::primaryScreen())
            screen->grabWindow(0, 0, 380, 1160, 520)
                .save(QDir(shots).filePath(QStringLiteral("characters-on-screen.png")));
    }
    return 0;
}
