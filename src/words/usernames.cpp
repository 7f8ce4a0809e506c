/*
 * Checks that a child's name can serve as a folder and key part, and matches a typed name to the
 * existing folder names.
 */
#include "words/usernames.h"

namespace wl
{

bool isSafeUserName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    // The limit counts UTF-8 bytes, not characters: 128 two-byte letters already make 256.
    if (name.toUtf8().size() > 255)
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\'))
            return false;
        if (c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

QString childNameFor(const QString &typed, const QStringList &folders)
{
    if (folders.contains(typed))
        return typed;
    for (const QString &folder : folders)
        if (folder.compare(typed, Qt::CaseInsensitive) == 0)
            return folder;
    return typed;
}

} // namespace wl
