#pragma once

#include "common/randomsource.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// The four sayings lists beside the program: jokes, introductions, praise and consolation.
// A list is a sequence of sayings separated by commas and line ends; spaces before a saying
// are skipped; a saying that begins with a double quote runs to the next double quote and may
// hold commas. An empty line, or nothing between two commas, is an empty saying.
namespace wl
{

enum class SayingsList { Jokes, Introductions, Correct, Wrong };

// "data/quotes.lst" and so on, below the application folder.
QString sayingsRelativePath(SayingsList which);
QString sayingsPath(SayingsList which);

// The items of a list in file order. CR LF, CR and LF all end a line. A quote left open ends
// at the end of its line, so one broken line never swallows the rest of the list. At most
// kMaxSayings items are read, which keeps the memory of a huge file near its own size.
constexpr qsizetype kMaxSayings = 100000;
// The largest sayings file read; a larger one reads as unreadable.
constexpr qint64 kMaxSayingsBytes = 256 * 1024 * 1024;
QStringList parseSayings(const QByteArray &text);
// The items of a list file; no value when it cannot be read.
std::optional<QStringList> readSayings(const QString &path);

// The element chosen for r (0 <= r < 1) among the items 1..n and the always-empty element 0:
// r x n rounded to the nearest whole number, a half rounding to the even neighbour. Items
// 1..n-1 each have the chance 1/n, item n and the empty element 1/(2n) each.
int pickIndex(float r, int n);

// One pick from the list file: nothing (no value) when the file cannot be read, holds no
// items or its first item is empty; otherwise the chosen item, which may be empty.
std::optional<QString> pickOnce(const QString &path, RandomSource &rng);

// What every caller wants: pick until a saying is not empty. The file is read once and drawn
// from until a saying comes up. Returns "" when nothing can be picked (the character then
// says nothing): at once when the list can never give a saying, otherwise after
// kMaxPickTries empty draws.
constexpr int kMaxPickTries = 200;
QString pickSaying(SayingsList which, RandomSource &rng = programRandom());
QString pickSayingFromFile(const QString &path, RandomSource &rng);

} // namespace wl
