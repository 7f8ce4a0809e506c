#pragma once

#include <QString>
#include <QStringList>

namespace wl
{

// A child's name becomes a folder below Users/ and the last part of a settings key. A name
// is refused when it could reach outside Users/ or into another child's key: a "/" or "\",
// the names "." and "..", control characters, or more than 255 bytes (the longest file name
// the usual Linux file systems take). Empty names are answered elsewhere.
bool isSafeUserName(const QString &name);

// The child a typed name stands for among the children's folder names: the folder of exactly
// that name, else the first that differs only in letter case (one child, as on systems whose
// file names ignore case), else the name as typed.
QString childNameFor(const QString &typed, const QStringList &folders);

} // namespace wl
