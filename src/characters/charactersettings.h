#pragma once

namespace wl
{

// The user's own settings for the characters, from the service's settings sheet. Stored per
// user in the application settings area (application "Wordlark", section "Characters").
struct CharacterSettings {
    bool speech = true;       // sound on; off keeps the speech's timing silently
    int volume = 80;          // 0..100
    int speed = 100;          // percent of each voice's own rate, 50..200
    int size = 100;           // percent of each character's own size, 50..200
    int balloonFontSize = 14; // points, 8..32

    static CharacterSettings load();
    void save() const;
    CharacterSettings clamped() const;
    // For tests: read the store afresh at the next load().
    static void forgetCachedForTesting();
    friend bool operator==(const CharacterSettings &, const CharacterSettings &) = default;
};

} // namespace wl
