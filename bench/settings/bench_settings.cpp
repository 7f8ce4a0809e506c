// Time of the sign-in reads (the eleven values of a child's key and the update-check date) with
// the store kept open, against opening the store file for every read; and the time of a write.
// Run: build/bench/settings/bench_settings [rounds]
#include "common/appinfo.h"
#include "settings/settingdefs.h"
#include "settings/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{

// Reads, for the child "Sam", every setting outside the application area. Settings of type "D" are
// read as flags and the rest as text.
void signInReads()
{
    namespace s = wl::setting;
    for (const s::Def *def : s::kAll) {
        if (s::inAppArea(*def))
            continue;
        if (QLatin1String(def->type) == QLatin1String("D"))
            s::readFlag(*def, QStringLiteral("Sam"));
        else
            s::readText(*def, QStringLiteral("Sam"));
    }
}

// Times `work` `rounds` times in microseconds and returns the element at rounds/2 of the sorted
// times. With reopen set, the stores are closed before each round, so every timed round has to
// open them again.
double medianMicroseconds(int rounds, bool reopen, void (*work)())
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        if (reopen)
            wl::store::closeStores();
        QElapsedTimer t;
        t.start();
        work();
        times.push_back(double(t.nsecsElapsed()) / 1000.0);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 200;
    QTemporaryDir dir;
    // Both homes point into the temporary folder, and the app folder is created because it isn't
    // there yet.
    qputenv("WORDLARK_HOME", dir.filePath(QStringLiteral("app")).toLocal8Bit());
    qputenv("WORDLARK_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
    QDir().mkpath(dir.filePath(QStringLiteral("app")));

    namespace s = wl::setting;
    // Stores each child setting's default first, so the timed reads find values.
    for (const s::Def *def : s::kAll) {
        if (!s::inAppArea(*def))
            s::writeText(*def, s::defaultText(*def), QStringLiteral("Sam"));
    }
    const double open = medianMicroseconds(rounds, false, signInReads);
    const double reopened = medianMicroseconds(rounds, true, signInReads);
    // The lambda captures nothing, so it converts to the plain function pointer that
    // medianMicroseconds takes.
    const double write = medianMicroseconds(rounds, false, [] {
        wl::setting::writeFlag(wl::setting::Jokes, 1, QStringLiteral("Sam"));
    });
    std::printf("sign-in reads (12 values), store kept open: %.0f us median of %d\n", open, rounds);
    std::printf("sign-in reads (12 values), store opened each time: %.0f us median of %d\n",
                reopened, rounds);
    std::printf("one write (transaction, synchronous=FULL): %.0f us median of %d\n", write, rounds);
    return 0;
}
