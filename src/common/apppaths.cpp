#include "common/apppaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace wl
{

QString appFolder()
{
    const QString env = qEnvironmentVariable("WORDLARK_HOME");
    if (!env.isEmpty())
        return QDir(env).absolutePath();
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QString appPath(const QString &relative)
{
    return QDir(appFolder()).filePath(relative);
}

QString configFolder()
{
    QString dir = qEnvironmentVariable("WORDLARK_CONFIG_HOME");
    if (dir.isEmpty()) {
        const QString base =
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        dir = QDir(base.isEmpty() ? QDir::homePath() + QStringLiteral("/.config") : base)
                  .filePath(QStringLiteral("wordlark"));
    }
    QDir().mkpath(dir);
    return QDir(dir).absolutePath();
}

} // namespace wl
