/*
 * Locates, reads and creates a child's word files. load refuses unsafe names and folders, creates
 * a missing file empty, and otherwise reads the file through readEntries, which streams 64 KiB
 * chunks into an EntryReader. The reader splits bytes on CR, LF or CR LF, keeps a partial line
 * between feeds, and drops empty and single-space lines, as the writers expect.
 */
#include "words/wordbank.h"

#include "common/apppaths.h"
#include "common/safefile.h"
#include "words/usernames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>

namespace wl::wordbank
{

QString userFolder(const QString &userName)
{
    if (userName.isEmpty())
        return appPath(QStringLiteral("Users"));
    return appPath(QStringLiteral("Users/") + userName);
}

bool hasBank(const QString &userName)
{
    // An empty name counts as having a bank, the shared Users folder; any other name must pass
    // isSafeUserName.
    return userName.isEmpty() || isSafeUserName(userName);
}

QString wordsPath(const QString &userName)
{
    return userFolder(userName) + QStringLiteral("/words.dat");
}

QString sensPath(const QString &userName)
{
    return userFolder(userName) + QStringLiteral("/sens.dat");
}

void EntryReader::feed(const char *data, qsizetype size)
{
    qsizetype i = 0;
    // A CR that ended the previous piece leaves m_afterCr set. A leading LF here is then skipped,
    // so a CR LF split across two reads gives one line end.
    if (m_afterCr && size > 0) { // the LF of a CR LF split between two reads
        m_afterCr = false;
        if (data[0] == '\n')
            i = 1;
    }
    while (i < size && !full()) {
        qsizetype at = i;
        while (at < size && data[at] != '\r' && data[at] != '\n')
            ++at;
        // There is no line end in the rest of the piece, so it is kept in m_line to be joined with
        // the next feed or flushed by finish.
        if (at == size) {
            m_line.append(data + i, size - i);
            return;
        }
        if (m_line.isEmpty()) { // the whole line is in this piece: no copy needed
            addEntry(data + i, at - i);
        } else {
            m_line.append(data + i, at - i);
            endLine();
        }
        const bool cr = data[at] == '\r';
        i = at + 1;
        // At the end of the piece the next byte is not known yet, so only the flag records the CR.
        // For example, "a\r" then "\nb" gives the entries a and b.
        if (cr && i == size)
            m_afterCr = true;
        else if (cr && data[i] == '\n')
            ++i;
    }
}

void EntryReader::finish()
{
    if (!m_line.isEmpty())
        endLine();
    m_afterCr = false;
}

void EntryReader::endLine()
{
    addEntry(m_line.constData(), m_line.size());
    m_line.clear();
}

void EntryReader::addEntry(const char *line, qsizetype size)
{
    if (size == 0 || (size == 1 && line[0] == ' ') || full())
        return;
    m_entries.append(QString::fromUtf8(line, size));
}

QStringList EntryReader::takeEntries()
{
    return std::exchange(m_entries, {});
}

QStringList parseEntries(const QByteArray &text)
{
    EntryReader reader;
    reader.feed(text.constData(), text.size());
    reader.finish();
    return reader.takeEntries();
}

QStringList readEntries(const QString &path, QString *why)
{
    QFile file;
    if (!safefile::openRegular(file, path, why))
        return {};
    EntryReader reader;
    QByteArray chunk(64 * 1024, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        const qint64 got = file.read(chunk.data(), chunk.size());
        if (got < 0) {
            if (why)
                *why = file.errorString();
            return reader.takeEntries(); // the unfinished line is dropped with the failed read
        }
        if (got == 0 || reader.full())
            break;
        // Only bytes up to kMaxReadBytes are fed. For example, with 10 bytes left before the limit
        // and 64 KiB read, just 10 bytes go to the reader and the loop stops.
        reader.feed(chunk.constData(), std::min(got, kMaxReadBytes - total));
        total += got;
        if (total >= kMaxReadBytes)
            break;
    }
    reader.finish();
    return reader.takeEntries();
}

bool ensureFile(const QString &path)
{
    // A path that exists, or is a link, is left alone and is good only if it is a regular file,
    // with links followed. Otherwise an empty file is created.
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
        return QFileInfo(path).isFile();
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

bool appendEntry(const QString &path, const QString &text)
{
    QString line = text;
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    // The file has already been opened, so even an empty entry creates the file without writing a
    // line.
    if (line.isEmpty() || line == QStringLiteral(" "))
        return true;
    const QByteArray bytes = line.toUtf8() + "\r\n";
    return file.write(bytes) == bytes.size() && file.flush();
}

void startEmptyBank(const QString &userName)
{
    if (!hasBank(userName))
        return;
    for (const QString &path : {wordsPath(userName), sensPath(userName)}) {
        // Only regular files are removed; a folder, or nothing at all, at either path is left as
        // it is.
        if (QFileInfo(path).isFile())
            QFile::remove(path);
    }
}

bool userFolderIsSafe(const QString &userName)
{
    return hasBank(userName) && safefile::staysInside(userFolder(userName), appFolder());
}

Bank load(const QString &userName)
{
    Bank bank;
    if (!hasBank(userName))
        return bank; // no user folder to read from or create files in
    if (!userFolderIsSafe(userName)) {
        bank.unreadable << QDir::toNativeSeparators(userFolder(userName)) +
                               QStringLiteral(": the folder leads outside the program's folder");
        return bank;
    }
    const auto readOne = [&bank](const QString &path, QStringList *into) {
        // A missing file is created empty and its list stays empty; whether the creation works
        // does not change the result.
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
            ensureFile(path);
            return;
        }
        QString why;
        *into = readEntries(path, &why);
        // Entries read before a failed read are kept, but the file is still listed as unreadable.
        if (!why.isEmpty())
            bank.unreadable << QDir::toNativeSeparators(path) + QStringLiteral(": ") + why;
    };
    readOne(wordsPath(userName), &bank.words);
    readOne(sensPath(userName), &bank.sentences);
    return bank;
}

} // namespace wl::wordbank
