#pragma once

namespace wl
{

class CharacterRef;

// Waits that must not let the child's clicks and keys run, while the character service goes on
// animating and speaking. Each is bounded: a character that is missing or never finishes its
// queue cannot hang the window. `seconds` is scaled by WORDLARK_TIME_SCALE.
inline constexpr double kCharacterWaitSeconds = 60.0;

// Until the character's Visible reads false (at once for a character that is not loaded).
void waitUntilHidden(const CharacterRef &character, double seconds = kCharacterWaitSeconds);
// Until the character's Visible reads true; returns at once for a character that is not loaded.
void waitUntilShown(const CharacterRef &character, double seconds = kCharacterWaitSeconds);

} // namespace wl
