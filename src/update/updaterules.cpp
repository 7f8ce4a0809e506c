#include "update/updaterules.h"

#include <QRegularExpression>

namespace wl
{

bool isNewerVersion(const QString &serverVersion, const QString &ownVersion)
{
    // QString compares UTF-16 code units one by one: exactly the character-code order.
    return QString::compare(serverVersion, ownVersion, Qt::CaseSensitive) > 0;
}

bool isPlainFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return false;
    }
    return name.toUtf8().size() <= 255;
}

QString plainNewsText(const QString &text)
{
    // A tag is a backslash, a letter word, "=", a value and a closing backslash.
    static const QRegularExpression tag(QStringLiteral("\\\\[A-Za-z]+=[^\\\\]*\\\\"));
    QString out = text;
    out.remove(tag);
    out.remove(QLatin1Char('\\'));
    for (QChar &c : out) {
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    }
    return out.trimmed();
}

} // namespace wl
