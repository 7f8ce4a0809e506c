/*
 * Finds and reads the child's word file, then splits its text into entries by the CR line rule
 * that readGameWords and splitGameWords share.
 */
#include "games/gamewords.h"

#include "common/apppaths.h"

#include <QFile>
#include <QFileInfo>

namespace wl
{

QString gameWordFilePath(const QString &userName)
{
    return appPath(QStringLiteral("Users/") + userName + QStringLiteral("/words.dat"));
}

QStringList splitGameWords(const QString &text)
{
    QStringList entries;
    auto keep = [&entries](const QString &line) {
        // A line of exactly one space is dropped like an empty one.
        if (!line.isEmpty() && line != QLatin1String(" "))
            entries.append(line);
    };
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('\r'))
            continue;
        keep(text.mid(start, i - start));
        // A CR followed by LF ends one line only. Example: "a\r\nb\rc\n" gives "a", "b" and "c\n".
        if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    // A last line with no CR is kept too.
    if (start < text.size())
        keep(text.mid(start));
    return entries;
}

QStringList readGameWords(const QString &path, bool *exists)
{
    // `exists` is reported even when the file is there but cannot be opened.
    const bool there = QFileInfo(path).isFile();
    if (exists)
        *exists = there;
    QFile file(path);
    if (!there || !file.open(QIODevice::ReadOnly))
        return {};
    return splitGameWords(QString::fromUtf8(file.readAll()));
}

} // namespace wl
