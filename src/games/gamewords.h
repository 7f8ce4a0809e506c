#pragma once

#include <QString>
#include <QStringList>

namespace wl
{

// The games read the child's words.dat themselves: one entry per line, a line ending at CR LF
// or at a CR alone (a lone LF belongs to the line), the last line with or without an end.
// Empty lines and lines of exactly one space are not entries; every other line is kept as is.

// <application folder>/Users/<user>/words.dat
QString gameWordFilePath(const QString &userName);
// The entries of the file; `exists` (when given) tells whether the file was there at all.
QStringList readGameWords(const QString &path, bool *exists = nullptr);
// The same rule applied to text already in memory.
QStringList splitGameWords(const QString &text);

} // namespace wl
