#pragma once

#include "characters/charactermodel.h"
#include "characters/speechengine.h"
#include "characters/speechtags.h"

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <memory>

namespace wl
{

class Utterance;
class AudioOut;

// One Speak request while it plays: the speech engine's sound going out (or, with no sound
// device or the speech switched off, only its timing), the words the balloon shows so far
// and the mouth shape of the moment.
class SpeechSession
{
public:
    struct Options {
        bool sound = true;   // false: silent, the timing stays
        double volume = 1.0; // 0..1
        double speed = 1.0;  // factor on the voice's rate
        SpeechEngine::Choice engine = SpeechEngine::Choice::Auto;
    };

    // `output`: the character's sound output, or nullptr for none (silent).
    SpeechSession(const QString &text, const VoiceSpec &voice, const Options &options,
                  AudioOut *output = nullptr);
    ~SpeechSession();

    void start();
    // Advances to the present; returns false once the speech has ended.
    bool update();
    void stop();

    QString shownText() const { return m_speech.shown.left(m_shownEnd); }
    QString fullText() const { return m_speech.shown; }
    MouthShape mouth() const { return m_mouth; }
    // The position in the speech, in unscaled milliseconds.
    qint64 positionMs() const;
    // Real milliseconds from start() to the first sample handed to the sound output (or to
    // the first sample known, when silent); -1 before it.
    double firstSampleLatencyMs() const { return m_firstSampleMs; }

private:
    SpeechText m_speech;
    QList<int> m_wordEnds; // each word's shown end, for the steady pace without an engine
    Options m_options;
    VoiceSpec m_voice;
    std::shared_ptr<Utterance> m_utterance;
    AudioOut *m_output = nullptr;
    AudioOut *m_audio = nullptr; // m_output while this speech plays through it
    QElapsedTimer m_clock;
    double m_firstSampleMs = -1;
    int m_shownEnd = 0;
    QList<SpeechEvent> m_events; // taken from the engine, in order of time
    int m_eventIndex = 0;        // engine events taken so far
    int m_phonemeIndex = 0;      // of m_events, those already played
    MouthShape m_mouth = MouthShape::Closed;
    bool m_started = false;
    bool m_ended = false;
};

} // namespace wl
