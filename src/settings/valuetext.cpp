/*
 * Compares the upper-cased letter with S, B and D in turn and converts the text to that type's
 * QVariant; a boolean word is trimmed and lower-cased first, so " Yes " gives true.
 */
#include "settings/valuetext.h"

namespace wl::store
{

std::optional<QVariant> parseValueText(const QString &type, const QString &text)
{
    const QString t = type.toUpper();
    if (t == QLatin1String("S"))
        return QVariant(text);
    if (t == QLatin1String("B")) {
        const QString v = text.trimmed().toLower();
        if (v == QLatin1String("true") || v == QLatin1String("1") || v == QLatin1String("-1") ||
            v == QLatin1String("yes"))
            return QVariant(true);
        if (v == QLatin1String("false") || v == QLatin1String("0") || v == QLatin1String("no"))
            return QVariant(false);
        return std::nullopt;
    }
    if (t == QLatin1String("D")) {
        bool ok = false;
        // toInt rejects fractions and numbers beyond 32 bits, so "2.5" and "4294967296" give no
        // value.
        const qint32 n = text.trimmed().toInt(&ok);
        return ok ? std::optional<QVariant>(n) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace wl::store
