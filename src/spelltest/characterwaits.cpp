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

void waitUntilHidden(const CharacterRef &character, const AgentRequest &hide, double seconds)
{
    waitUntil([&] { return hide.isDone() && !character.Visible(); }, boundMs(seconds));
}

void waitUntilShown(const CharacterRef &character, const AgentRequest &show, double seconds)
{
    if (!character.IsValid())
        return;
    waitUntil([&] { return !character.IsValid() || (show.isDone() && character.Visible()); },
              boundMs(seconds));
}

} // namespace wl
