// Starts Wordlark and the minimal Qt Widgets program five times each and prints the median
// time from process start to the first window painted, and the median peak resident memory
// once the main window is up. Run under a real X server (xvfb-run).
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace
{

// Time from just before the launch to the "splash" probe, and the peak memory reported with
// "main".
struct Run {
    double splashMs;
    double peakMb;
};

// Starts the program with the probe file in a temporary folder; Wordlark also gets its app home
// and a fresh config folder. Returns nothing if it doesn't start or doesn't report both probes.
std::optional<Run> runOnce(const QString &program, bool wordlark)
{
    QTemporaryDir dir;
    const QString probeFile = dir.filePath(QStringLiteral("probe.txt"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("WORDLARK_STARTUP_PROBE"), probeFile);
    if (wordlark) {
        env.insert(QStringLiteral("WORDLARK_HOME"), QStringLiteral(WORDLARK_APP));
        env.insert(QStringLiteral("WORDLARK_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    }
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Milliseconds since the epoch, the same clock the probe lines carry.
    const qint64 started = QDateTime::currentMSecsSinceEpoch();
    p.start(program, {});
    if (!p.waitForStarted(5000))
        return std::nullopt;
    QElapsedTimer t;
    t.start();
    qint64 splashAt = -1, peakKb = -1;
    // Polls every 20 ms for up to 30 s, rereading the whole file. The loop ends once a "main" line
    // has given the peak.
    while (t.elapsed() < 30000 && peakKb < 0) {
        QThread::msleep(20);
        QFile f(probeFile);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : f.readAll().split('\n')) {
            const QList<QByteArray> parts = line.split(' ');
            // Skips lines with fewer than three fields, such as the empty one after the last
            // newline.
            if (parts.size() < 3)
                continue;
            // For "splash" the second field, the time, is kept; for "main" the third field, the
            // peak in kB, is kept.
            if (parts[0] == "splash")
                splashAt = parts[1].toLongLong();
            else if (parts[0] == "main")
                peakKb = parts[2].toLongLong();
        }
    }
    // The program keeps running its event loop, so it is killed once the figures are in.
    p.kill();
    p.waitForFinished(5000);
    if (splashAt < 0 || peakKb < 0)
        return std::nullopt;
    // For example, a splash stamped 350 ms after `started` with an 81920 kB peak gives 350 ms and
    // 80 MB.
    return Run{double(splashAt - started), peakKb / 1024.0};
}

// The upper middle of the sorted values; for five runs this is the third.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = 5;
    struct Program {
        const char *name;
        QString path;
        bool wordlark;
        std::vector<double> ms, mb;
    } programs[] = {{"minimal Qt Widgets", QStringLiteral(MINIMAL_BIN), false, {}, {}},
                    {"Wordlark", QStringLiteral(WORDLARK_BIN), true, {}, {}}};
    // Each round starts the minimal program first and then Wordlark.
    for (int i = 0; i < runs; ++i) {
        for (Program &prog : programs) {
            const std::optional<Run> r = runOnce(prog.path, prog.wordlark);
            // Any run that fails ends the benchmark with status 1.
            if (!r) {
                std::fprintf(stderr, "%s: no start-up probe\n", prog.name);
                return 1;
            }
            prog.ms.push_back(r->splashMs);
            prog.mb.push_back(r->peakMb);
        }
    }
    std::printf("%-20s %22s %26s\n", "program", "start to splash (ms)",
                "peak memory, window up (MB)");
    for (const Program &prog : programs)
        std::printf("%-20s %22.0f %26.1f\n", prog.name, median(prog.ms), median(prog.mb));
    // For example, 300 ms against 200 ms gives 1.5.
    const double ratio = median(programs[1].ms) / median(programs[0].ms);
    // For example, if the minimal program peaks at 30 MB, the limit is 80 MB.
    const double memLimit = 2 * median(programs[0].mb) + 20;
    std::printf("start ratio %.2f (target <= 1.5); memory %.1f MB, limit %.1f MB (2x + 20)\n",
                ratio, median(programs[1].mb), memLimit);
    return 0;
}
