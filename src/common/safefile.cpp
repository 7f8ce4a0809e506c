#include "common/safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wl::safefile
{

namespace
{
QString errnoText(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

void setWhy(QString *why, const QString &text)
{
    if (why)
        *why = text;
}
} // namespace

bool openRegular(QFile &file, const QString &path, QString *why)
{
    // O_NONBLOCK: opening a named pipe for reading would otherwise wait for a writer for ever.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        setWhy(why, errnoText(errno));
        return false;
    }
    struct stat st {
    };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        setWhy(why, S_ISDIR(st.st_mode) ? QStringLiteral("it is a folder, not a file")
                                        : QStringLiteral("it is not an ordinary file"));
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        setWhy(why, file.errorString());
        return false;
    }
    return true;
}

bool readRegular(const QString &path, qint64 maxBytes, QByteArray *out, QString *why)
{
    QFile file;
    if (!openRegular(file, path, why))
        return false;
    // The size a file claims can change while it is read; only the bytes read count. Read in
    // pieces: asking for the whole cap at once would reserve the cap for a file of a few bytes.
    QByteArray bytes;
    char piece[64 * 1024];
    for (;;) {
        const qint64 got = file.read(piece, sizeof piece);
        if (got < 0 || file.error() != QFileDevice::NoError) {
            setWhy(why, file.errorString());
            return false;
        }
        if (got == 0)
            break;
        if (bytes.size() + got > maxBytes) {
            setWhy(why, QStringLiteral("it is larger than %1 bytes").arg(maxBytes));
            return false;
        }
        bytes.append(piece, got);
    }
    *out = std::move(bytes);
    return true;
}

bool replaceWhole(const QString &path, const QByteArray &bytes, QString *why)
{
    const QFileInfo target(path);
    QTemporaryFile temp(target.absolutePath() + QLatin1Char('/') + target.fileName() +
                        QStringLiteral(".XXXXXX"));
    if (!temp.open()) {
        setWhy(why, temp.errorString());
        return false;
    }
    if (temp.write(bytes) != bytes.size() || !temp.flush()) {
        setWhy(why, temp.errorString());
        return false;
    }
    if (::fsync(temp.handle()) != 0) {
        setWhy(why, errnoText(errno));
        return false;
    }
    temp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                        QFileDevice::ReadOther);
    // rename() replaces a link itself, never what it points to, and is atomic within a folder.
    if (std::rename(QFile::encodeName(temp.fileName()).constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
        setWhy(why, errnoText(errno));
        return false;
    }
    temp.setAutoRemove(false);
    return true;
}

bool staysInside(const QString &path, const QString &folder)
{
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty())
        return false;
    QString probe = QFileInfo(path).absoluteFilePath();
    QString tail;
    // Walk up to the nearest part that exists and resolve that; the rest is created plainly.
    while (!QFileInfo(probe).exists() && !QFileInfo(probe).isSymLink()) {
        const QString parent = QFileInfo(probe).absolutePath();
        if (parent == probe)
            return false;
        tail.prepend(QLatin1Char('/') + QFileInfo(probe).fileName());
        probe = parent;
    }
    if (tail.contains(QStringLiteral("/..")))
        return false;
    const QString real = QFileInfo(probe).canonicalFilePath();
    if (real.isEmpty()) // a dangling link
        return false;
    return real == root || real.startsWith(root + QLatin1Char('/'));
}

} // namespace wl::safefile
