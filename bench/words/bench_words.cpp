// Median times of loading a 10,000-entry word bank and of one pick from a 10,000-saying list.
// Run: build/bench/words/bench_words [runs]
//      build/bench/words/bench_words huge   (100 MB files: time and peak memory of one read)
//      build/bench/words/bench_words lines  (a 100,000-line word file with each line end kind)
#include "characters/sayings.h"
#include "words/wordbank.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

using namespace wl;

namespace
{
// Runs work the given number of times, timing each call in milliseconds from nanoseconds, sorts
// the times and returns the one at index size/2. For 51 runs that is index 25, the true middle;
// for an even count it is the upper of the two middle values. Every caller passes at least 1.
double medianMs(int runs, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Line i is the pattern with %1 replaced by i, for i from 1 to count, written as UTF-8 and ended
// by CR LF. For example, "word%1" with count 3 gives "word1\r\nword2\r\nword3\r\n". A file that
// cannot be opened ends the program.
void writeLines(const QString &path, const QString &pattern, int count)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    for (int i = 1; i <= count; ++i)
        f.write(pattern.arg(i).toUtf8() + "\r\n");
}
} // namespace

// ru_maxrss is the process's peak so far, in kilobytes on Linux, so dividing by 1024 gives
// megabytes. A later case never reports less than an earlier one.
long peakRssMb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

// Reads 100 MB files of the worst shapes once each and reports time and peak memory.
int huge(const QString &dir)
{
    const qsizetype size = 100 * 1024 * 1024;
    struct Case {
        const char *name;
        QByteArray bytes;
        bool sayings;
    };
    QByteArray nul(size, '\0');
    QByteArray shortLines;
    shortLines.reserve(size);
    // Two bytes per pass, and the size is even, so this stops exactly at 100 MB: 52,428,800
    // one-letter lines ended by a lone CR.
    while (shortLines.size() < size)
        shortLines.append("a\r");
    QByteArray commas(size, ',');
    // One letter, followed by nothing but commas.
    commas[0] = 'a';
    const Case cases[] = {{"word bank: 100 MB of NUL bytes, no line end", nul, false},
                          {"word bank: 100 MB of one-letter lines", shortLines, false},
                          {"sayings: 100 MB of commas", commas, true}};
    // Every case overwrites the same huge.dat, so only one 100 MB file is on disk at a time.
    for (const Case &c : cases) {
        const QString path = QDir(dir).filePath(QStringLiteral("huge.dat"));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        f.write(c.bytes);
        f.close();
        QElapsedTimer t;
        // The clock starts after the file is written, so only the read is timed.
        t.start();
        qsizetype n = 0;
        // The result size is the picked saying's length for the sayings case and the entry count
        // for the word bank cases.
        if (c.sayings) {
            SeededRandom rng(1);
            n = pickSayingFromFile(path, rng).size();
        } else {
            n = wordbank::readEntries(path).size();
        }
        std::printf("%s: %lld ms, result size %lld, peak memory so far %ld MB\n", c.name,
                    qlonglong(t.elapsed()), qlonglong(n), peakRssMb());
    }
    return 0;
}

// Reads a 100,000-line word file once for each kind of line end and reports time and memory.
int lines(const QString &dir)
{
    const QString path = QDir(dir).filePath(QStringLiteral("lines.dat"));
    for (const char *end : {"\r\n", "\n", "\r"}) {
        QByteArray bytes;
        for (int i = 1; i <= 100000; ++i)
            bytes += "word" + QByteArray::number(i) + end;
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        f.write(bytes);
        f.close();
        // Every line end must give exactly 100,000 entries, or the program stops.
        const double ms = medianMs(11, [&] {
            if (wordbank::readEntries(path).size() != 100000)
                qFatal("wrong count");
        });
        // "\n" starts with LF. "\r\n" has a second byte, so it is CR LF. "\r" has only its
        // terminator as the second byte, so it is CR.
        std::printf("100,000 lines ending in %s (%lld bytes): median %.2f ms over 11 reads, peak "
                    "memory so far %ld MB\n",
                    end[0] == '\n' ? "LF"
                    : end[1]       ? "CR LF"
                                   : "CR",
                    qlonglong(bytes.size()), ms, peakRssMb());
    }
    return 0;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // "lines" and "huge" each use their own temporary folder and return before the normal
    // benchmark.
    if (argc > 1 && QByteArray(argv[1]) == "lines") {
        QTemporaryDir dir;
        return lines(dir.path());
    }
    if (argc > 1 && QByteArray(argv[1]) == "huge") {
        QTemporaryDir dir;
        return huge(dir.path());
    }
    // atoi gives 0 for text that is not a number, and max turns that into a single run; with no
    // argument there are 51 runs.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 51;
    QTemporaryDir home;
    qputenv("WORDLARK_HOME", home.path().toUtf8());
    const QString user = QStringLiteral("bench");
    QDir().mkpath(wordbank::userFolder(user));
    writeLines(wordbank::wordsPath(user), QStringLiteral("word%1"), 10000);
    writeLines(wordbank::sensPath(user), QStringLiteral("The word number %1 is in this sentence."),
               10000);
    const QString list = home.filePath(QStringLiteral("sayings.lst"));
    writeLines(list, QStringLiteral("\"Well done, that was saying number %1!\""), 10000);

    qsizetype loaded = 0;
    // loaded holds the word count from the last run, for the report.
    const double load = medianMs(runs, [&] { loaded = wordbank::load(user).words.size(); });
    SeededRandom rng(1);
    QString picked;
    const double pick = medianMs(runs, [&] { picked = pickSayingFromFile(list, rng); });
    std::printf("OpenWords, 10,000-entry bank (%lld words): median %.2f ms over %d runs\n",
                qlonglong(loaded), load, runs);
    std::printf("One pick from a 10,000-saying list: median %.2f ms over %d runs\n", pick, runs);
    // The exit status is 1 when the last pick came back empty.
    return picked.isEmpty() ? 1 : 0;
}
