// The progress window on a big record: five years of weekly tests (with a practice after
// each) for four children. Times opening the window until it has painted, and switching child.
// Run: QT_QPA_PLATFORM=offscreen build/bench/progress/bench_progress [runs]
#include "progress/frmprogress.h"
#include "progress/progressrecord.h"
#include "settings/programstate.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace wl;

namespace
{
// Times in milliseconds across all runs.
struct Figures {
    double median = 0, worst = 0;
};

// Runs the work `runs` times and sorts the times. The median is the element at runs/2, so 15 runs
// give the eighth fastest, and worst is the slowest. main passes at least 1 run, so the list is
// never empty.
Figures measure(int runs, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.back()};
}

const QStringList kChildren{"Ann", "Ben", "Cleo", "Dev"};

// Writes 260 weekly tests of 15 answers for each child. An answer is right when bounded(5) is not
// 0, about four in five. A wrong answer keeps only the first four letters of the word. Two days
// after each test comes a practice that holds only the missed words, all answered right. Returns
// the total size of the four files in bytes.
qint64 writeRecords(const QString &home)
{
    // A fixed seed gives the same record on every run.
    QRandomGenerator rng(42);
    qint64 bytes = 0;
    const QDateTime first = QDateTime::currentDateTimeUtc().addYears(-5);
    for (const QString &child : kChildren) {
        const QString folder = home + QStringLiteral("/Users/") + child;
        QDir().mkpath(folder);
        const QString path = folder + QStringLiteral("/progress.jsonl");
        for (int week = 0; week < 5 * 52; ++week) {
            progress::TestRecord test;
            test.when = first.addDays(7 * week);
            progress::TestRecord practice;
            practice.when = test.when.addDays(2);
            practice.practice = true;
            for (int k = 0; k < 15; ++k) {
                const QString word = QStringLiteral("word%1x%2").arg(week).arg(k);
                const bool right = rng.bounded(5) != 0;
                test.answers.append({word,
                                     QStringLiteral("A sentence that uses %1 in it.").arg(word),
                                     right ? word : word.left(4), right});
                if (!right)
                    practice.answers.append(
                        {word, QStringLiteral("A sentence that uses %1 in it.").arg(word), word,
                         true});
            }
            progress::appendRecord(path, test);
            // A test with no mistakes gets no practice record.
            if (!practice.answers.isEmpty())
                progress::appendRecord(path, practice);
        }
        bytes += QFileInfo(path).size();
    }
    return bytes;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    QTemporaryDir home;
    // The record files are written under the same home this variable points to.
    qputenv("WORDLARK_HOME", home.path().toUtf8());
    const qint64 bytes = writeRecords(home.path());
    ProgramState::instance().currentUser = QStringLiteral("Ann");
    std::printf("record: %d children, %d weeks each, %.1f MB in all\n", int(kChildren.size()),
                5 * 52, double(bytes) / 1e6);

    // Each run builds a new window, paints it once and closes it, so every run pays for opening it
    // again.
    const Figures open = measure(runs, [] {
        auto *w = new frmProgress;
        w->show();
        w->repaint(); // the window and its chart drawn once, as the parent first sees them
        QApplication::processEvents();
        w->close();
        QApplication::processEvents();
    });
    std::printf("open the window and paint it: median %.1f ms, worst %.1f ms (%d runs)\n",
                open.median, open.worst, runs);

    frmProgress w;
    w.show();
    int next = 0;
    const Figures change = measure(runs, [&] {
        // Cycles through children 1, 2, 3, 0, and so on; the first switch moves away from Ann.
        next = (next + 1) % int(kChildren.size());
        w.cboChild->setCurrentIndex(next);
        w.repaint();
    });
    std::printf("switch child and repaint: median %.1f ms, worst %.1f ms\n", change.median,
                change.worst);
    std::printf("records shown for %s: %d, skipped lines: %d\n", qPrintable(w.child()),
                int(w.shown().records.size()), w.shown().skippedLines);
    // The exit status is 1 when the median opening time is 200 ms or more.
    return open.median < 200.0 ? 0 : 1;
}
