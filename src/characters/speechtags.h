#pragma once

#include <QList>
#include <QString>

// The speech tags that spoken texts carry, turned into SSML for the speech engine and into
// the words the balloon shows:
//   \pau=N\               a pause of N milliseconds
//   \Pit=N\ and \Spd=N\   the pitch (Hz) and speed (words per minute) of the words after it
//   \Chr="Monotone"\      a flat voice from here on ("Normal" brings the voice's own back)
//   \Map="spoken"="shown"\  speaks the first text while the balloon shows the second
// No tag is ever spoken or shown. A broken tag (unterminated, malformed, a Map inside a Map)
// is dropped and the text around it is spoken.
namespace wl
{

// How the voice that will speak relates pitch in Hz to the speech engine's 0..100 scale:
// hzAt50 at 50, multiplied by ratioPer10 for every 10 steps up.
struct PitchScale {
    double hzAt50 = 89.0;
    double ratioPer10 = 1.12;
};

struct SpeechVoiceInfo {
    int rate = 160; // words per minute the voice speaks at without tags
    PitchScale pitch;
};

struct SpeechPlan {
    // One spoken word: where it starts in `ssml` (0-based, in UTF-16 characters) and how much
    // of `shown` is on display once it is being spoken.
    struct Reveal {
        int ssmlPos = 0;
        int shownEnd = 0;
    };
    QString ssml;          // the text for the engine in SSML mode, markup escaped
    QString shown;         // the balloon's text
    QList<Reveal> reveals; // ascending ssmlPos
    int pauseMs = 0;       // total of the pauses asked for
    bool sung = false;     // carries pitch tags: sung, not spoken
    // How much of `shown` is on display when the word that starts at ssmlPos is spoken.
    int shownEndAt(int ssmlPos) const;
};

// The engine's 0..100 pitch value for `hz` on `scale`, clamped.
int pitchValueForHz(double hz, const PitchScale &scale);
// The Hz that `value` gives on `scale`.
double hzForPitchValue(double value, const PitchScale &scale);

SpeechPlan translateSpeechTags(const QString &text, const SpeechVoiceInfo &voice = {});

} // namespace wl
