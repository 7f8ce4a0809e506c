// Time and peak memory of reading one value from large INI files of the worst shapes.
// Run: build/bench/settings/bench_ini [megabytes]   (default 50)
#include "settings/settings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

using namespace wl::store;

namespace
{
// ru_maxrss is the peak, in kilobytes on Linux, so it never falls; each later line shows the peak
// so far.
long peakRssMb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // At least 1 MB, even when the argument is 0 or not a number.
    const qsizetype mb = argc > 1 ? std::max(1, atoi(argv[1])) : 50;
    const qsizetype size = mb * 1024 * 1024;
    QTemporaryDir dir;
    struct Case {
        const char *name;
        QByteArray lineEnd;
    };
    const Case cases[] = {{"empty LF lines", "\n"}, {"empty CR LF lines", "\r\n"}};
    std::printf("before reading: peak memory %ld MB\n", peakRssMb());
    for (const Case &c : cases) {
        // The same path is used for both cases, and opening it write-only replaces the previous
        // file.
        const QString path = dir.filePath(QStringLiteral("big.ini"));
        {
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly))
                return 1;
            // One MiB of line ends: 1048576 "\n", or 524288 "\r\n".
            const QByteArray block = c.lineEnd.repeated(1024 * 1024 / c.lineEnd.size());
            // Whole blocks are written until the file reaches at least `size` bytes.
            for (qsizetype written = 0; written < size; written += block.size())
                f.write(block);
            // The section comes last, so the read must get past every empty line to find the
            // value.
            f.write("[Version]\nVersion=4.16\n");
        }
        QElapsedTimer t;
        t.start();
        const QString v = ReadIniValue(QStringLiteral("Version"), QStringLiteral("Version"), path);
        std::printf("%lld MB of %s, then the value: read \"%s\" in %lld ms, peak memory so far "
                    "%ld MB\n",
                    qlonglong(mb), c.name, qPrintable(v), qlonglong(t.elapsed()), peakRssMb());
    }
    return 0;
}
