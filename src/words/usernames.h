#pragma once

#include <QString>

namespace wl
{

// A child's name becomes a folder below Users/ and the last part of a settings key. A name
// is refused when it could reach outside Users/ or into another child's key: a "/" or "\",
// the names "." and "..", control characters, or more than 255 bytes (the longest file name
// the usual Linux file systems take). Empty names are answered elsewhere.
bool isSafeUserName(const QString &name);

} // namespace wl
