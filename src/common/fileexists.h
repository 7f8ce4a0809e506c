#pragma once

#include <QString>

namespace wl
{

// True when the file at `path` can be opened for reading (and closed again). A folder, a
// missing file, a bad name or a file we may not read gives false; it never reports an error.
bool FileExists(const QString &path);

} // namespace wl
