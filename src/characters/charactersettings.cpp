#include "characters/charactersettings.h"

#include <algorithm>

namespace wl
{

namespace
{
// The settings store lands separately; until then the settings live for the run.
CharacterSettings g_current;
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
    return g_current.clamped();
}

void CharacterSettings::save() const
{
    g_current = clamped();
}

} // namespace wl
