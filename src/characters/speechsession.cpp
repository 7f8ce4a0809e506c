/*
 * Plays one tagged speech request from start to end. The constructor parses the text and gathers
 * every word's shown end. start() asks the engine to speak and opens the sound output. update(),
 * called repeatedly, streams PCM out and replays the engine's timed events, which move the shown
 * text and the mouth shape forward. If the engine failed, update() instead reveals words at a
 * fixed pace. stop() cancels the utterance, silences the output and shows the whole text.
 */
#include "characters/speechsession.h"

#include "characters/audioout.h"
#include "characters/speechengine.h"
#include "common/timescale.h"

#include <QDeadlineTimer>
#include <QThread>
#include <algorithm>

namespace wl
{

namespace
{
// When the engine cannot speak at all: a steady pace of words, so the timing stays.
constexpr int kFallbackMsPerWord = 330;
// The longest time start() waits for the engine's first chunk, checking every 200 µs.
constexpr int kFirstChunkWaitMs = 25;
} // namespace

SpeechSession::SpeechSession(const QString &text, const VoiceSpec &voice, const Options &options,
                             AudioOut *output)
    : m_speech(parseSpeechTags(text)), m_options(options), m_voice(voice), m_output(output)
{
    // Pause pieces carry no shown ends, so the list holds only words, in spoken order.
    for (const SpeechPiece &p : m_speech.pieces)
        m_wordEnds << p.shownEnds;
}

SpeechSession::~SpeechSession()
{
    // The destructor goes through stop() so that the utterance is cancelled and the device
    // silenced.
    stop();
}

void SpeechSession::start()
{
    SpeechEngine &engine = SpeechEngine::instance();
    // Sound plays only at time scale 1.0, because positionMs() divides the clock by the scale
    // while samples play in real time.
    const bool sound = m_options.sound && timeScale() == 1.0 && m_output && m_output->isUsable();
    m_clock.start();
    m_started = true;
    m_utterance = engine.speak(m_speech, m_voice, m_options.speed, sound, m_options.engine);
    if (sound && !m_utterance->failed()) {
        m_output->setVolume(m_options.volume);
        // m_audio is set only if the device opens; otherwise the session stays silent and the
        // events alone drive the timing.
        if (m_output->begin(m_utterance->sampleRate()))
            m_audio = m_output;
    }
    // The first chunk comes within a few milliseconds: hand it over now rather than at the
    // next frame, so the voice starts with the request.
    QDeadlineTimer soon(kFirstChunkWaitMs);
    while (m_utterance->firstChunkMs() < 0 && !m_utterance->isFinished() && !soon.hasExpired())
        QThread::usleep(200);
    update();
}

qint64 SpeechSession::positionMs() const
{
    if (!m_started)
        return 0;
    const double scale = timeScale();
    // For example, with a scale of 2.0, 1000 ms elapsed gives position 500; a scale of zero or
    // below counts as 1.
    return qint64(m_clock.elapsed() / (scale > 0 ? scale : 1.0));
}

bool SpeechSession::update()
{
    // Before start() this returns true (still pending); after an end it returns false.
    if (m_ended || !m_started)
        return !m_ended;
    const qint64 pos = positionMs();

    if (m_utterance->failed()) {
        // No engine: words at a steady pace.
        const int words = int(pos / kFallbackMsPerWord);
        const int total = int(m_wordEnds.size());
        if (m_firstSampleMs < 0)
            m_firstSampleMs = m_clock.nsecsElapsed() / 1e6;
        if (words < total) {
            m_shownEnd = std::max(m_shownEnd, m_wordEnds[words]);
            // The mouth toggles every 120 ms.
            m_mouth = (pos / 120) % 2 ? MouthShape::Open : MouthShape::Closed;
            return true;
        }
        // After the last word, the session holds on for the total of the requested pauses before
        // it ends.
        if (pos < qint64(total) * kFallbackMsPerWord + m_speech.pauseMs)
            return true;
        stop();
        return false;
    }

    if (m_audio) {
        const QByteArray pcm = m_utterance->takePcm();
        if (!pcm.isEmpty() && m_firstSampleMs < 0)
            m_firstSampleMs = m_clock.nsecsElapsed() / 1e6;
        m_audio->write(pcm);
    } else if (m_firstSampleMs < 0 && m_utterance->firstChunkMs() >= 0) {
        m_firstSampleMs = m_utterance->firstChunkMs();
    }

    // takeEvents advances m_eventIndex, so only new events are appended; m_phonemeIndex then plays
    // those whose audioMs has been reached.
    m_events += m_utterance->takeEvents(&m_eventIndex);
    while (m_phonemeIndex < m_events.size() && m_events[m_phonemeIndex].audioMs <= pos) {
        const SpeechEvent &e = m_events[m_phonemeIndex++];
        switch (e.kind) {
        case SpeechEvent::Word:
            m_shownEnd = std::max(m_shownEnd, e.shownEnd);
            break;
        case SpeechEvent::Phoneme:
            m_mouth = e.mouth;
            break;
        case SpeechEvent::SentenceEnd:
            m_mouth = MouthShape::Closed;
            break;
        }
    }
    const bool allMade = m_utterance->isFinished();
    // The session ends only when the engine has finished, every event has played and the clock has
    // passed all the produced audio.
    if (allMade && m_phonemeIndex >= m_events.size() && pos >= m_utterance->producedMs()) {
        // Ended by itself: the device keeps the last few milliseconds it holds and plays
        // them out; only a speech cut short silences it.
        if (m_audio)
            m_audio->write(m_utterance->takePcm());
        // Cleared before stop() so that stop() does not call m_audio->stop() and cut off the tail.
        m_audio = nullptr;
        stop();
        return false;
    }
    return true;
}

void SpeechSession::stop()
{
    if (m_utterance)
        m_utterance->cancel();
    if (m_audio)
        m_audio->stop();
    m_audio = nullptr;
    // The first stop() shows the whole text, whether the speech ended by itself or was cut short;
    // later calls, such as the destructor's, change nothing.
    if (m_started && !m_ended)
        m_shownEnd = int(m_speech.shown.size());
    m_ended = true;
    m_mouth = MouthShape::Closed;
}

} // namespace wl
