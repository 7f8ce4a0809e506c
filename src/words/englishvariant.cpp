/*
 * Maps each English variant to its Hunspell code and its display name, reads a variant back from a
 * stored code or from a system locale name, and orders the variants by closeness of spelling.
 * chosen() joins fromCode() and fromLocale(). pickDictionary() walks nearest() until the caller's
 * test finds an installed dictionary. speechVoice() reduces the four variants to the two accents
 * the speech engine has.
 */
#include "words/englishvariant.h"

namespace wl::english
{

QString code(Variant v)
{
    switch (v) {
    case Variant::UK:
        return QStringLiteral("en_GB");
    case Variant::Canada:
        return QStringLiteral("en_CA");
    case Variant::Australia:
        return QStringLiteral("en_AU");
    case Variant::US:
        // US breaks out to the shared return, so it and any value outside the three cases above
        // give "en_US".
        break;
    }
    return QStringLiteral("en_US");
}

std::optional<Variant> fromCode(const QString &text)
{
    // The text is trimmed and compared without case, so " en_gb " gives UK; text matching none of
    // the four codes gives none.
    for (Variant v : kVariants)
        if (text.trimmed().compare(code(v), Qt::CaseInsensitive) == 0)
            return v;
    return std::nullopt;
}

QString displayName(Variant v)
{
    switch (v) {
    case Variant::UK:
        return QStringLiteral("British English");
    case Variant::Canada:
        return QStringLiteral("Canadian English");
    case Variant::Australia:
        return QStringLiteral("Australian English");
    case Variant::US:
        break;
    }
    return QStringLiteral("American English");
}

Variant fromLocale(const QString &localeName)
{
    // "en_GB.UTF-8@euro" -> language "en", territory "GB"
    const QString name = localeName.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    // Example: "en_NZ.UTF-8" gives name "en_NZ", language "en" and territory "NZ", so Australia.
    // "fr_CA" gives US because its language is not "en", and "C" has no territory and also gives
    // US.
    const QString language = name.section(QLatin1Char('_'), 0, 0).toLower();
    const QString territory = name.section(QLatin1Char('_'), 1, 1).toUpper();
    if (language != QLatin1String("en"))
        return Variant::US;
    if (territory == QLatin1String("GB") || territory == QLatin1String("IE"))
        return Variant::UK;
    if (territory == QLatin1String("CA"))
        return Variant::Canada;
    if (territory == QLatin1String("AU") || territory == QLatin1String("NZ"))
        return Variant::Australia;
    return Variant::US;
}

Variant chosen(const QString &stored, const QString &localeName)
{
    // An empty or unknown stored code falls back to the locale's English.
    return fromCode(stored).value_or(fromLocale(localeName));
}

QList<Variant> nearest(Variant v)
{
    // Canada spells "colour" and "centre" as Britain does; Australia follows Britain too.
    switch (v) {
    case Variant::UK:
        // Each list starts with the variant itself and holds all four variants once, so
        // pickDictionary tries the wanted one first.
        return {Variant::UK, Variant::Australia, Variant::Canada, Variant::US};
    case Variant::Canada:
        return {Variant::Canada, Variant::UK, Variant::Australia, Variant::US};
    case Variant::Australia:
        return {Variant::Australia, Variant::UK, Variant::Canada, Variant::US};
    case Variant::US:
        break;
    }
    return {Variant::US, Variant::Canada, Variant::UK, Variant::Australia};
}

std::optional<Variant> pickDictionary(Variant wanted, const std::function<bool(Variant)> &installed)
{
    for (Variant v : nearest(wanted))
        if (installed(v))
            return v;
    return std::nullopt;
}

QString speechVoice(Variant v)
{
    // espeak-ng's own "en" is British; asking for "en-gb" would drop the character's variant
    // ("en-gb+f5" sounds as plain "en-gb").
    return v == Variant::US || v == Variant::Canada ? QStringLiteral("en-us")
                                                    : QStringLiteral("en");
}

} // namespace wl::english
