/*
 * Reads and writes the character settings through the application setting store, keeping one
 * cached copy per run. load fills the cache on its first call, using the struct's defaults for any
 * value that is missing or not an integer, and clamps the result. save clamps, writes all five
 * values and replaces the cache, so later loads return what was saved without reading the store
 * again.
 */
#include "characters/charactersettings.h"

#include "settings/settingdefs.h"

#include <QString>
#include <algorithm>
#include <optional>

namespace wl
{

namespace
{
// Read once per run: every Speak asks, and the sheet is the only writer.
std::optional<CharacterSettings> g_cache;

int readInt(const setting::Def &value, int def)
{
    bool ok = false;
    // The text is trimmed before conversion, so " 80 " reads as 80. Empty or non-numeric text
    // leaves ok false and gives the default.
    const int v = setting::readAppText(value).trimmed().toInt(&ok);
    return ok ? v : def;
}
} // namespace

CharacterSettings CharacterSettings::clamped() const
{
    CharacterSettings s = *this;
    // Example: a stored speed of 300 comes back as 200, and a volume of -5 as 0.
    s.volume = std::clamp(s.volume, 0, 100);
    s.speed = std::clamp(s.speed, 50, 200);
    s.size = std::clamp(s.size, 50, 200);
    s.balloonFontSize = std::clamp(s.balloonFontSize, 8, 32);
    return s;
}

CharacterSettings CharacterSettings::load()
{
    if (!g_cache) {
        const CharacterSettings def;
        CharacterSettings s;
        // Speech is stored as a number: any non-zero value, "2" included, means on.
        s.speech = readInt(setting::Speech, def.speech ? 1 : 0) != 0;
        s.volume = readInt(setting::Volume, def.volume);
        s.speed = readInt(setting::Speed, def.speed);
        s.size = readInt(setting::Size, def.size);
        s.balloonFontSize = readInt(setting::BalloonFontSize, def.balloonFontSize);
        g_cache = s.clamped();
    }
    return *g_cache;
}

void CharacterSettings::save() const
{
    const CharacterSettings s = clamped();
    setting::saveAppText(setting::Speech, s.speech ? QStringLiteral("1") : QStringLiteral("0"));
    setting::saveAppText(setting::Volume, QString::number(s.volume));
    setting::saveAppText(setting::Speed, QString::number(s.speed));
    setting::saveAppText(setting::Size, QString::number(s.size));
    setting::saveAppText(setting::BalloonFontSize, QString::number(s.balloonFontSize));
    // The cache takes the clamped values, the same ones just written.
    g_cache = s;
}

void CharacterSettings::forgetCachedForTesting()
{
    // The next load reads the store again.
    g_cache.reset();
}

} // namespace wl
