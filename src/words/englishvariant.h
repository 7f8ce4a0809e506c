#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

// The child's own English: which dictionary checks the words and which accent the characters
// speak with.
namespace wl::english
{

enum class Variant { US, UK, Canada, Australia };
inline constexpr Variant kVariants[] = {Variant::US, Variant::UK, Variant::Canada,
                                        Variant::Australia};

// The Hunspell dictionary's name ("en_GB"), which is also how the choice is stored.
QString code(Variant v);
std::optional<Variant> fromCode(const QString &code);
// The name the child picks from ("British English").
QString displayName(Variant v);
// The English of a locale name such as "en_GB" or "en_AU.UTF-8": Britain and Ireland speak
// British English, New Zealand the nearest, Australian; anything else American.
Variant fromLocale(const QString &localeName);
// The stored choice, or the locale's English when nothing valid is stored.
Variant chosen(const QString &stored, const QString &localeName);

// Every variant, nearest spelling first: the dictionary to fall back on when one is missing.
QList<Variant> nearest(Variant v);
// The first of nearest(wanted) whose dictionary `installed` says is there; none when no
// English dictionary is installed at all.
std::optional<Variant> pickDictionary(Variant wanted,
                                      const std::function<bool(Variant)> &installed);

// The espeak-ng voice closest to the accent: the engine has American and British English only
// ("en-us", and "en" for British).
QString speechVoice(Variant v);

} // namespace wl::english
