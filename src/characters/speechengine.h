#pragma once

#include "characters/charactermodel.h"
#include "characters/speechtags.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <atomic>
#include <memory>

namespace wl
{

// One thing the engine reports about the sound it made, at a time in the sound.
struct SpeechEvent {
    enum Kind { Word, Phoneme, SentenceEnd } kind = Word;
    int audioMs = 0;   // where in the sound it happens
    int textIndex = 0; // Word: where the word starts in the SSML text (0-based, UTF-16)
    int shownEnd = 0;  // Word: how much of the balloon's text shows once it is said
    MouthShape mouth = MouthShape::Closed; // Phoneme: the mouth it needs
};

// One text being synthesised: the engine's worker fills it while the user-interface thread
// takes the sound and the events out, so speech can start before the text is finished.
class Utterance
{
public:
    int sampleRate() const { return m_sampleRate; }
    bool isFinished() const;
    bool failed() const;
    // Milliseconds of sound made so far.
    qint64 producedMs() const;
    qint64 sampleCount() const;
    // The sound made since the last call (16-bit mono), when the utterance keeps its sound.
    QByteArray takePcm();
    // Events from `*next` on; advances `*next`.
    QList<SpeechEvent> takeEvents(int *next) const;
    // Stops the synthesis at its next chunk.
    void cancel() { m_cancelled = true; }
    // Real milliseconds from the request to the first chunk of sound; -1 before it.
    double firstChunkMs() const;

    // The engine's side: a chunk of sound with the events in it.
    void append(const short *samples, int count, const QList<SpeechEvent> &events);
    bool isCancelled() const { return m_cancelled; }
    // The SSML index of the engine's 1-based character position.
    int ssmlIndex(int enginePosition) const;
    void prepare(int sampleRate, bool keepPcm, const QString &ssml,
                 const QList<SpeechPlan::Reveal> &reveals = {});
    int shownEndAt(int ssmlIndex) const;
    void markFailed();
    void markFinished();

private:
    friend class SpeechEngine;
    int m_sampleRate = 22050;
    bool m_keepPcm = true;
    QList<int> m_utf16Index; // engine character position (1-based) -> SSML index
    SpeechPlan m_reveals;    // only its reveals: what a word event shows
    std::atomic<bool> m_cancelled{false};
    QElapsedTimer m_requested;

    mutable QMutex m_mutex;
    QByteArray m_pcm;
    qint64 m_samples = 0;
    QList<SpeechEvent> m_events;
    double m_firstChunkMs = -1;
    bool m_finished = false;
    bool m_failed = false;
};

// The two speech engines behind one worker thread, where every call into them happens:
// flite says the characters' spoken lines (clearer words), a line at a time so that other
// characters' speech can come between; espeak-ng sings (it hits each note) and speaks for a
// character whose flite voice is missing. Both make sound far faster than it plays.
class SpeechEngine
{
public:
    enum class Choice { Auto, Flite, Espeak };
    static SpeechEngine &instance();
    ~SpeechEngine();

    bool available() const { return m_sampleRate > 0; }
    int sampleRate() const { return m_sampleRate; }

    // Starts saying `speech` with the engine `choice` names; Auto: sung lines with espeak-ng,
    // spoken ones with the voice's flite voice when it has one. `speed` multiplies the
    // voice's speed. `keepPcm` false: only the timing and the events are kept.
    std::shared_ptr<Utterance> speak(const SpeechText &speech, const VoiceSpec &voice, double speed,
                                     bool keepPcm, Choice choice = Choice::Auto);
    // The sample rate of flite voice `name`, registering it on first use; 0 when missing.
    int fliteRate(const QString &name);

    // Starts synthesising `ssml` (SSML text, see translateSpeechTags) with `voice`, its rate
    // multiplied by `speed`. `keepPcm` false: only the timing and the events are kept.
    std::shared_ptr<Utterance> start(const QString &ssml, const VoiceSpec &voice, double speed,
                                     bool keepPcm, const QList<SpeechPlan::Reveal> &reveals = {});
    // Starts saying `lines` with flite voice `name` (see fliteRate).
    std::shared_ptr<Utterance> startFlite(const QList<FliteLine> &lines, const QString &name,
                                          bool keepPcm);
    // Waits until `u` is all made.
    static void waitFor(const Utterance &u);
    // The same, waiting until the whole text is made.
    std::shared_ptr<Utterance> synthesize(const QString &ssml, const VoiceSpec &voice,
                                          double speed);
    // How `voice` turns the engine's pitch values into Hz, measured once per voice.
    PitchScale pitchScale(const VoiceSpec &voice);
    // Readies the engines and `voice` on the worker, without waiting.
    void warmUp(const VoiceSpec &voice);
    // The accent a character speaks with when its voice is plain English ("en"): the
    // signed-in child's own, such as "en-us" or "en" (British). Empty: the engine's own English.
    static void setEnglishVoice(const QString &voice);
    static QString englishVoice();

private:
    SpeechEngine();
    void postFliteLine(const std::shared_ptr<Utterance> &u, const QString &name,
                       const std::shared_ptr<const QList<FliteLine>> &lines, int index);
    struct Private;
    std::unique_ptr<Private> d;
    int m_sampleRate = 0;
    QMutex m_scalesMutex;
    QHash<QString, PitchScale> m_scales;
    QHash<QString, int> m_fliteRates; // under m_scalesMutex
};

} // namespace wl
