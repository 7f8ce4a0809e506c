#include "common/fileexists.h"

#include <QFile>
#include <QFileInfo>

namespace wl
{

bool FileExists(const QString &path)
{
    if (path.isEmpty() || QFileInfo(path).isDir())
        return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    f.close();
    return true;
}

} // namespace wl
