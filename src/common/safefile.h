#pragma once

#include <QByteArray>
#include <QString>

class QFile;

// Opening and replacing the program's own files safely: a named pipe or a device in place of a
// file must never hang or flood a reader, and a write must never land half-done or outside
// the folder it was meant for.
namespace wl::safefile
{

// Opens path for reading only when it is a regular file (a link to one is followed). A named
// pipe, a device or a folder is refused without blocking. On failure `why` says what is wrong.
bool openRegular(QFile &file, const QString &path, QString *why = nullptr);

// Reads at most maxBytes of a regular file. A longer file, an unreadable one or one that is no
// regular file gives false and `why`.
bool readRegular(const QString &path, qint64 maxBytes, QByteArray *out, QString *why = nullptr);

// Replaces path whole with bytes: they are written to a new file in the same folder, flushed
// to the disk and renamed over path, so readers see the old contents or the new, never a mix.
// A link at path is replaced itself; its target is never written.
bool replaceWhole(const QString &path, const QByteArray &bytes, QString *why = nullptr);

// Whether path, with every link in it resolved, lies inside folder (resolved the same way).
// A path that does not exist yet is judged by its nearest existing parent.
bool staysInside(const QString &path, const QString &folder);

} // namespace wl::safefile
