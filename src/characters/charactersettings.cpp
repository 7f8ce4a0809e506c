#include "characters/charactersettings.h"

#include "settings/settings.h"

#include <QString>
#include <algorithm>
#include <optional>

namespace wl
{

namespace
{
const QString kApp = QStringLiteral("Wordlark");
const QString kSection = QStringLiteral("Characters");

// Read once per run: every Speak asks, and the sheet is the only writer.
std::optional<CharacterSettings> g_cache;

int readInt(const QString &key, int def)
{
    bool ok = false;
    const int v =
        settings::GetAppSetting(kApp, kSection, key, QString::number(def)).trimmed().toInt(&ok);
    return ok ? v : def;
}
} // namespace

CharacterSettings CharacterSettings::clamped() const
{
    CharacterSettings s = *this;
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
        s.speech = readInt(QStringLiteral("Speech"), def.speech ? 1 : 0) != 0;
        s.volume = readInt(QStringLiteral("Volume"), def.volume);
        s.speed = readInt(QStringLiteral("Speed"), def.speed);
        s.size = readInt(QStringLiteral("Size"), def.size);
        s.balloonFontSize = readInt(QStringLiteral("BalloonFontSize"), def.balloonFontSize);
        g_cache = s.clamped();
    }
    return *g_cache;
}

void CharacterSettings::save() const
{
    const CharacterSettings s = clamped();
    settings::SaveAppSetting(kApp, kSection, QStringLiteral("Speech"),
                             s.speech ? QStringLiteral("1") : QStringLiteral("0"));
    settings::SaveAppSetting(kApp, kSection, QStringLiteral("Volume"), QString::number(s.volume));
    settings::SaveAppSetting(kApp, kSection, QStringLiteral("Speed"), QString::number(s.speed));
    settings::SaveAppSetting(kApp, kSection, QStringLiteral("Size"), QString::number(s.size));
    settings::SaveAppSetting(kApp, kSection, QStringLiteral("BalloonFontSize"),
                             QString::number(s.balloonFontSize));
    g_cache = s;
}

void CharacterSettings::forgetCachedForTesting()
{
    g_cache.reset();
}

} // namespace wl
