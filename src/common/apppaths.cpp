/*
 * Decides where the program reads its content and writes its data. programFacts gathers facts from
 * the running program and the environment, chooseFolders applies the rule to them without touching
 * the disk, and each public accessor rebuilds the folders on every call, so a changed
 * WORDLARK_HOME is seen. configFolder stands apart: it is resolved from its own variable or the
 * standard config location and created before it is returned.
 */
#include "common/apppaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

namespace wl
{

namespace
{

FolderFacts programFacts()
{
    FolderFacts f;
    // Without an application object, applicationDirPath cannot be used, so the current directory
    // is examined instead, and that result is not cached.
    if (QCoreApplication::instance()) {
        // The program folder does not change while the program runs; look at it once.
        static const FolderFacts once = factsFor(QCoreApplication::applicationDirPath());
        f = once;
    } else {
        f = factsFor(QDir::currentPath());
    }
    f.homeOverride = qEnvironmentVariable("WORDLARK_HOME");
    f.dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    // An empty or relative XDG_DATA_HOME is ignored, as the XDG base directory rule requires.
    if (!QDir::isAbsolutePath(f.dataHome))
        f.dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    return f;
}

} // namespace

FolderFacts factsFor(const QString &programDir)
{
    FolderFacts f;
    f.programDir = programDir;
    // access() checks write permission for the real user; a missing folder counts as not writable.
    f.programDirWritable = ::access(QFile::encodeName(programDir).constData(), W_OK) == 0;
    const QString shared = QDir::cleanPath(programDir + QStringLiteral("/../share/wordlark"));
    if (QFileInfo(shared).isDir())
        f.sharedDir = shared;
    return f;
}

AppFolders chooseFolders(const FolderFacts &facts)
{
    AppFolders r;
    // The shared folder beside bin/ marks an installed copy even when the program folder can be
    // written (as root): Users/ must never land in /usr/bin.
    const bool fhs = !facts.sharedDir.isEmpty();
    r.installed = fhs || !facts.programDirWritable;
    if (!facts.homeOverride.isEmpty())
        r.app = QDir(facts.homeOverride).absolutePath();
    else if (r.installed)
        r.app = QDir(facts.dataHome).filePath(QStringLiteral("wordlark"));
    else
        r.app = facts.programDir;
    // Content equals app only for a copy that is not installed; otherwise it is the shared folder,
    // or the unwritable program folder when there is no shared folder.
    r.content = !r.installed ? r.app : fhs ? facts.sharedDir : facts.programDir;
    return r;
}

AppFolders appFolders()
{
    return chooseFolders(programFacts());
}

QString appFolder()
{
    return appFolders().app;
}

QString appPath(const QString &relative)
{
    return QDir(appFolder()).filePath(relative);
}

QString contentFolder()
{
    return appFolders().content;
}

QString contentPath(const QString &relative)
{
    return QDir(contentFolder()).filePath(relative);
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
