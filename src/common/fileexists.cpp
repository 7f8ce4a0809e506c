#include "common/fileexists.h"

#include "common/safefile.h"

#include <QFile>
#include <QFileInfo>

namespace wl
{

bool FileExists(const QString &path)
{
    if (path.isEmpty())
        return false;
    QFile f; // a named pipe or a device is no file here, and opening one must not block
    return safefile::openRegular(f, path);
}

} // namespace wl
