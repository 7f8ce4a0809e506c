/*
 * Readies an installed copy's application folder. prepareAppFolder creates the folder and proves
 * it writable with a probe file. It then copies each file under the content folder's data/ to the
 * same relative place, skipping files already there. copyWhole writes each file under a ".part"
 * name and renames it. The seeded marker is written only after every copy succeeds, so an
 * interrupted start resumes by copying what is still missing. Every failure returns one sentence
 * for the user, built by cannotUse.
 */
#include "common/datafolder.h"

#include "version.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

namespace wl
{

namespace
{

// The reason is placed in the middle of a sentence, which is why callers lower-case it before
// passing it in.
QString cannotUse(const QString &folder, const QString &why)
{
    return QStringLiteral("Wordlark cannot keep its files in the folder %1: %2. Set "
                          "WORDLARK_HOME to a folder you can write to, or make that folder "
                          "writable, and start Wordlark again.")
        .arg(QDir::toNativeSeparators(folder), why);
}

// Copies one file so that `to` either does not exist or is whole.
QString copyWhole(const QString &from, const QString &to)
{
    const QString part = to + QStringLiteral(".part");
    QFile::remove(part); // left by a start that was cut short
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return in.errorString();
    QFile out(part);
    if (!out.open(QIODevice::WriteOnly))
        return out.errorString();
    // On a failed write or flush the partial file is removed, and `to` is not touched at all.
    if (out.write(in.readAll()) < 0 || !out.flush()) {
        const QString why = out.errorString();
        out.remove();
        return why;
    }
    out.close();
    // The caller only copies to a `to` that does not exist yet, so this rename is what makes the
    // finished file appear.
    if (!QFile::rename(part, to)) {
        QFile::remove(part);
        return QStringLiteral("%1 could not be renamed").arg(part);
    }
    return {};
}

} // namespace

QString prepareAppFolder(const AppFolders &folders)
{
    if (!folders.installed)
        return {};
    const QString app = folders.app;
    std::error_code ec;
    // With an error_code this reports failure through ec instead of throwing, and an existing
    // folder counts as success.
    std::filesystem::create_directories(QFile::encodeName(app).constData(), ec);
    if (ec)
        return cannotUse(app, QString::fromLocal8Bit(ec.message()).toLower());
    {
        // The probe has its own scope so the temporary file is closed and removed before seeding
        // starts.
        QTemporaryFile probe(QDir(app).filePath(QStringLiteral(".wordlark-probe-XXXXXX")));
        if (!probe.open())
            return cannotUse(app, probe.errorString().toLower());
    }

    const QDir appDir(app);
    // Once the marker exists, seeding is skipped entirely, so a list the family deleted later is
    // not copied back.
    if (QFileInfo::exists(appDir.filePath(QLatin1String(kSeededMarker))))
        return {};
    // The sayings lists become the family's files: a list already in place is kept.
    const QDir content(folders.content);
    QDirIterator it(content.filePath(QStringLiteral("data")), QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        // For example, content "/c" and from "/c/data/lists/a.txt" give "data/lists/a.txt" below
        // the application folder.
        const QString to = appDir.filePath(content.relativeFilePath(from));
        if (QFileInfo::exists(to))
            continue;
        if (!QDir().mkpath(QFileInfo(to).absolutePath()))
            return cannotUse(
                app,
                QStringLiteral("the folder %1 cannot be made").arg(QFileInfo(to).absolutePath()));
        const QString why = copyWhole(from, to);
        if (!why.isEmpty())
            return cannotUse(app, why.toLower());
    }
    // QSaveFile commits in one step, so the marker is either whole or absent.
    QSaveFile marker(appDir.filePath(QLatin1String(kSeededMarker)));
    const QByteArray stamp = QStringLiteral("seeded by Wordlark %1.%2.%3\n")
                                 .arg(kVersionMajor)
                                 .arg(kVersionMinor)
                                 .arg(kVersionRevision)
                                 .toUtf8();
    if (!marker.open(QIODevice::WriteOnly) || marker.write(stamp) < 0 || !marker.commit())
        return cannotUse(app, marker.errorString().toLower());
    return {};
}

} // namespace wl
