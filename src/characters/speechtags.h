#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The speech tags that spoken texts carry, read into a list of speech pieces that either
// engine can speak (SSML for espeak-ng's sung lines, one call per line for flite) and the
// words the balloon shows:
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

// One stretch of speech said the same way: words, or a silence.
struct SpeechPiece {
    enum Kind { Words, Pause } kind = Words;
    QStringList words;    // Words: as written, never empty, no spaces inside
    QList<int> shownEnds; // for each word: how much of the balloon's text shows once it is said
    int pauseMs = 0;      // Pause
    double pitchHz = 0;   // 0: the voice's own
    double wpm = 0;       // 0: the voice's own speed
    bool monotone = false;
};

struct SpeechText {
    QList<SpeechPiece> pieces;
    QString shown;     // the balloon's text
    int pauseMs = 0;   // total of the pauses asked for
    bool sung = false; // carries pitch tags: sung, not spoken
};

SpeechText parseSpeechTags(const QString &text);

// espeak-ng's SSML for `speech`, sung lines moved by octaves to fit `voice`.
SpeechPlan ssmlForSpeech(const SpeechText &speech, const SpeechVoiceInfo &voice);

// How a flite voice speaks when no tag says otherwise.
struct FliteVoiceInfo {
    int rate = 160;        // the words per minute that \Spd compares with
    double stretch = 1.0;  // duration stretch (the speed setting already in it)
    double f0Hz = 0;       // 0: the voice's own pitch
    bool monotone = false; // a flat voice throughout
};

// One call into flite, or a silence the program makes itself.
struct FliteLine {
    QString text;         // words separated by single spaces, only characters flite can say
    QList<int> shownEnds; // for each word of `text`
    int silenceMs = 0;    // a silence instead of words
    double f0Hz = 0;      // 0: the voice's own
    double stretch = 1.0;
    bool monotone = false;
    bool operator==(const FliteLine &o) const = default;
};

// The calls flite makes for `speech`: a line per sentence (long ones cut), words flite cannot
// say left out (they still show), the pauses as silences of their own.
QList<FliteLine> fliteLinesForSpeech(const SpeechText &speech, const FliteVoiceInfo &voice);

// The engine's 0..100 pitch value for `hz` on `scale`, clamped.
int pitchValueForHz(double hz, const PitchScale &scale);
// The Hz that `value` gives on `scale`.
double hzForPitchValue(double value, const PitchScale &scale);

// parseSpeechTags and ssmlForSpeech in one.
SpeechPlan translateSpeechTags(const QString &text, const SpeechVoiceInfo &voice = {});

} // namespace wl
