#pragma once

#include "characters/agentrequest.h"

namespace wl
{

class CharacterRef;

// Waits that must not let the child's clicks and keys run, while the character service goes on
// animating and speaking. Each is bounded: a character that is missing or never finishes its
// queue cannot hang the window. `seconds` is scaled by WORDLARK_TIME_SCALE.
inline constexpr double kCharacterWaitSeconds = 60.0;

// Until the character's `hide` request has been carried out and its Visible reads false. The
// request matters: right after Show ... Hide are queued the character is not visible yet, and
// reading Visible alone would end the wait before anything was said.
void waitUntilHidden(const CharacterRef &character, const AgentRequest &hide,
                     double seconds = kCharacterWaitSeconds);
// Until the character's `show` request has been carried out and its Visible reads true; at
// once for a character that is not loaded.
void waitUntilShown(const CharacterRef &character, const AgentRequest &show,
                    double seconds = kCharacterWaitSeconds);

} // namespace wl
