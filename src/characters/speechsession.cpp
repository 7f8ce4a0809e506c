#include "characters/speechsession.h"

#include "common/timescale.h"

#include <algorithm>

namespace wl
{

class Utterance
{
};
class AudioOut
{
};

namespace
{
// Until the engine speaks: a steady pace of words.
constexpr int kMsPerWord = 330;
} // namespace

SpeechSession::SpeechSession(const QString &text, const VoiceSpec &voice, const Options &options)
    : m_options(options), m_voice(voice)
{
    m_plan = translateSpeechTags(text, SpeechVoiceInfo{voice.rate, PitchScale{}});
}

SpeechSession::~SpeechSession() = default;

void SpeechSession::start()
{
    m_clock.start();
    m_started = true;
    m_firstSampleMs = 0;
}

qint64 SpeechSession::positionMs() const
{
    if (!m_started)
        return 0;
    const double scale = timeScale();
    return qint64(m_clock.elapsed() / (scale > 0 ? scale : 1.0));
}

bool SpeechSession::update()
{
    if (m_ended || !m_started)
        return !m_ended;
    const qint64 pos = positionMs();
    const int words = int(pos / kMsPerWord);
    const int total = int(m_plan.reveals.size());
    if (words < total) {
        m_shownEnd = m_plan.reveals[words].shownEnd;
        m_mouth = (pos / 110) % 3 == 0
                      ? MouthShape::Closed
                      : ((pos / 110) % 3 == 1 ? MouthShape::Open : MouthShape::Wide);
        return true;
    }
    if (pos < qint64(total) * kMsPerWord + m_plan.pauseMs)
        return true;
    m_shownEnd = int(m_plan.shown.size());
    m_mouth = MouthShape::Closed;
    m_ended = true;
    return false;
}

void SpeechSession::stop()
{
    m_ended = true;
    m_mouth = MouthShape::Closed;
}

} // namespace wl
