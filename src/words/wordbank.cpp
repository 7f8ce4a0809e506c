#include "words/wordbank.h"

#include "common/apppaths.h"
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
    if (m_afterCr && size > 0) { // the LF of a CR LF split between two reads
        m_afterCr = false;
        if (data[0] == '\n')
            i = 1;
    }
    while (i < size && !full()) {
        const void *cr = std::memchr(data + i, '\r', size_t(size - i));
        if (!cr) {
            m_line.append(data + i, size - i);
            return;
        }
        const qsizetype at = static_cast<const char *>(cr) - data;
        if (m_line.isEmpty()) { // the whole line is in this piece: no copy needed
            addEntry(data + i, at - i);
        } else {
            m_line.append(data + i, at - i);
            endLine();
        }
        i = at + 1;
        if (i == size)
            m_afterCr = true;
        else if (data[i] == '\n')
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

QStringList readEntries(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    EntryReader reader;
    QByteArray chunk(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 got = file.read(chunk.data(), chunk.size());
        if (got < 0)
            return reader.takeEntries(); // the unfinished line is dropped with the failed read
        if (got == 0 || reader.full())
            break;
        reader.feed(chunk.constData(), got);
    }
    reader.finish();
    return reader.takeEntries();
}

bool ensureFile(const QString &path)
{
    if (QFileInfo::exists(path))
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
        if (QFileInfo(path).isFile())
            QFile::remove(path);
    }
}

Bank load(const QString &userName)
{
    Bank bank;
    if (!hasBank(userName))
        return bank; // no user folder to read from or create files in
    const QString words = wordsPath(userName);
    if (QFileInfo::exists(words))
        bank.words = readEntries(words);
    else
        ensureFile(words);
    const QString sens = sensPath(userName);
    if (QFileInfo::exists(sens))
        bank.sentences = readEntries(sens);
    else
        ensureFile(sens);
    return bank;
}

} // namespace wl::wordbank
