#include "update/updaterules.h"

#include <QRegularExpression>

namespace wl
{

bool isNewerVersion(const QString &serverVersion, const QString &ownVersion)
{
    // QString compares UTF-16 code units one by one: exactly the character-code order.
    return QString::compare(serverVersion, ownVersion, Qt::CaseSensitive) > 0;
}

bool isReadableVersion(const QString &version)
{
    if (version.trimmed().isEmpty())
        return false;
    for (const QChar c : version) {
        if (c.category() == QChar::Other_Control || c == QChar::ReplacementCharacter)
            return false;
    }
    return true;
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
    // A tag is a backslash, a letter word, "=", a value and a closing backslash. The tags the
    // speech translation knows (and keeps within bounds) stay, so the maker's pauses and tunes
    // are heard; any other tag goes, and so does a backslash that starts no tag.
    static const QRegularExpression tag(QStringLiteral("\\\\([A-Za-z]+)=[^\\\\]*\\\\"));
    static const QStringList known = {QStringLiteral("pau"), QStringLiteral("pit"),
                                      QStringLiteral("spd"), QStringLiteral("chr"),
                                      QStringLiteral("map")};
    QString in = text;
    for (QChar &c : in) {
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    }
    QString out;
    qsizetype at = 0;
    const auto plain = [&out](QStringView part) {
        for (const QChar c : part)
            if (c != QLatin1Char('\\'))
                out += c;
    };
    for (const QRegularExpressionMatch &m : tag.globalMatch(in)) {
        plain(QStringView(in).mid(at, m.capturedStart() - at));
        if (known.contains(m.captured(1).toLower()))
            out += m.captured();
        at = m.capturedEnd();
    }
    plain(QStringView(in).mid(at));
    return out.trimmed();
}

} // namespace wl
