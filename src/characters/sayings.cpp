#include "characters/sayings.h"

#include "common/apppaths.h"

#include "common/safefile.h"

#include <QFile>
#include <algorithm>
#include <cmath>

namespace wl
{

QString sayingsRelativePath(SayingsList which)
{
    switch (which) {
    case SayingsList::Jokes:
        return QStringLiteral("data/quotes.lst");
    case SayingsList::Introductions:
        return QStringLiteral("data/intro.lst");
    case SayingsList::Correct:
        return QStringLiteral("data/correct.lst");
    case SayingsList::Wrong:
        return QStringLiteral("data/wrong.lst");
    }
    return {};
}

QString sayingsPath(SayingsList which)
{
    return appPath(sayingsRelativePath(which));
}

namespace
{

bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

// Skips one line end (CR LF counts as one) at i; returns the index after it.
qsizetype skipLineEnd(const QByteArray &t, qsizetype i)
{
    if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n')
        return i + 2;
    return i + 1;
}

} // namespace

QStringList parseSayings(const QByteArray &t)
{
    QStringList items;
    const qsizetype n = t.size();
    qsizetype i = 0;
    while (i < n && items.size() < kMaxSayings) {
        // One item: skip the spaces before it.
        while (i < n && t[i] == ' ')
            ++i;
        QByteArray item;
        if (i < n && t[i] == '"') {
            const qsizetype start = ++i;
            while (i < n && t[i] != '"' && !isLineEnd(t[i]))
                ++i;
            item = t.mid(start, i - start);
            if (i < n && t[i] == '"')
                ++i;
            while (i < n && t[i] != ',' && !isLineEnd(t[i])) // text after the closing quote
                ++i;
        } else {
            const qsizetype start = i;
            while (i < n && t[i] != ',' && !isLineEnd(t[i]))
                ++i;
            item = t.mid(start, i - start);
            while (!item.isEmpty() && (item.endsWith(' ') || item.endsWith('\t')))
                item.chop(1);
        }
        items.append(QString::fromUtf8(item));
        if (i >= n)
            break;
        if (t[i] == ',') {
            ++i;
            if (i >= n && items.size() < kMaxSayings) // a comma at the very end: one more item
                items.append(QString());
            continue;
        }
        i = skipLineEnd(t, i); // a line end after the last item adds nothing
    }
    return items;
}

int pickIndex(float r, int n)
{
    if (n <= 0)
        return 0;
    const double x = double(r) * n;
    double k = std::floor(x);
    const double frac = x - k;
    if (frac > 0.5 || (frac == 0.5 && std::fmod(k, 2.0) != 0.0))
        k += 1.0;
    return int(std::clamp(k, 0.0, double(n)));
}

std::optional<QStringList> readSayings(const QString &path)
{
    // Only a regular file, and only so much of it: a pipe or a device in its place never
    // blocks or floods the program.
    QByteArray text;
    if (!safefile::readRegular(path, kMaxSayingsBytes, &text))
        return std::nullopt;
    return parseSayings(text);
}

namespace
{
// One draw among the items: no value when element 1 is missing or empty.
std::optional<QString> drawFrom(const QStringList &items, RandomSource &rng)
{
    if (items.isEmpty() || items.first().isEmpty())
        return std::nullopt;
    const int k = pickIndex(rng.next(), int(items.size()));
    return k == 0 ? QString() : items.at(k - 1);
}
} // namespace

std::optional<QString> pickOnce(const QString &path, RandomSource &rng)
{
    const std::optional<QStringList> items = readSayings(path);
    return items ? drawFrom(*items, rng) : std::nullopt;
}

QString pickSayingFromFile(const QString &path, RandomSource &rng)
{
    const std::optional<QStringList> items = readSayings(path);
    if (!items)
        return QString();
    for (int tries = 0; tries < kMaxPickTries; ++tries) {
        const std::optional<QString> picked = drawFrom(*items, rng);
        if (!picked)
            return QString();
        if (!picked->isEmpty())
            return *picked;
    }
    return QString();
}

QString pickSaying(SayingsList which, RandomSource &rng)
{
    return pickSayingFromFile(sayingsPath(which), rng);
}

} // namespace wl
