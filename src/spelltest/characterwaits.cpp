#include "spelltest/characterwaits.h"

#include "characters/characterref.h"
#include "common/timescale.h"
#include "common/waits.h"

#include <algorithm>

namespace wl
{

namespace
{
// Never below two real seconds, so a very small time scale still leaves the service room.
int boundMs(double seconds)
{
    return std::max(2000, scaledMs(seconds * 1000.0));
}
} // namespace

void waitUntilHidden(const CharacterRef &character, double seconds)
{
    waitUntil([&character] { return !character.Visible(); }, boundMs(seconds));
}

void waitUntilShown(const CharacterRef &character, double seconds)
{
    if (!character.isValid())
        return;
    waitUntil([&character] { return !character.isValid() || character.Visible(); },
              boundMs(seconds));
}

} // namespace wl
