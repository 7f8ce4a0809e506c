#pragma once

// Shared by the fuzz harnesses: splitting one input into parts, a scratch folder, and a check
// that stops the run with a message when a reader breaks one of its promises.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace wl::fuzz
{

// Stops the fuzzer (libFuzzer then saves the input) when a promise does not hold.
inline void expect(bool ok, const char *promise)
{
    if (!ok) {
        std::fprintf(stderr, "broken promise: %s\n", promise);
        std::abort();
    }
}

// The input as raw bytes.
inline QByteArray bytesOf(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// Splits the input at every `marker` into at most `parts` pieces (the last keeps the rest).
inline QList<QByteArray> splitInput(const QByteArray &input, const QByteArray &marker, int parts)
{
    QList<QByteArray> out;
    qsizetype from = 0;
    while (out.size() < parts - 1) {
        const qsizetype at = input.indexOf(marker, from);
        if (at < 0)
            break;
        out << input.mid(from, at - from);
        from = at + marker.size();
    }
    out << input.mid(from);
    while (out.size() < parts)
        out << QByteArray();
    return out;
}

// A scratch folder for the whole run, in memory when /dev/shm exists.
inline const QString &scratchFolder()
{
    static const std::unique_ptr<QTemporaryDir> dir = [] {
        const QString base = QStringLiteral("/dev/shm");
        auto d = std::make_unique<QTemporaryDir>(
            (QFileInfo(base).isDir() && QFileInfo(base).isWritable() ? base : QDir::tempPath()) +
            QStringLiteral("/wordlark-fuzz-XXXXXX"));
        if (!d->isValid()) {
            std::fprintf(stderr, "no scratch folder\n");
            std::abort();
        }
        return d;
    }();
    static const QString path = dir->path();
    return path;
}

// Replaces a file's content; aborts when it cannot be written (a harness fault).
inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::abort();
    }
}

} // namespace wl::fuzz
