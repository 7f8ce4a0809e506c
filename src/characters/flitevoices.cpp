#include "characters/flitevoices.h"

#include "characters/mouthshapes.h"
#include "characters/speechengine.h"

#include <flite/flite.h>

#include <QDebug>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <vector>

extern "C" {
cst_voice *register_cmu_us_rms(const char *voxdir);
cst_voice *register_cmu_us_awb(const char *voxdir);
cst_voice *register_cmu_us_slt(const char *voxdir);
cst_voice *register_cmu_us_kal16(const char *voxdir);
}

namespace wl
{

namespace
{

// Quieter than this (about -54 dB; flite's pauses stay below 40) counts as its silence around
// a line. Higher cuts the faint start of "k", "d" or "h" and makes letters hard to tell.
constexpr int kQuiet = 64;
// Kept of that silence, so that the first and last sounds are not clipped.
constexpr int kLeadMs = 30, kTailMs = 50;

using Register = cst_voice *(*)(const char *);

// kal16 speaks about 7 dB below the other voices; this brings it level with them.
double gainFor(const QString &name)
{
    return name.toLower().endsWith(QLatin1String("kal16")) ? 2.2 : 1.0;
}

Register registerFunction(const QString &name)
{
    QString n = name.toLower();
    if (n.startsWith(QLatin1String("cmu_us_")))
        n = n.mid(7);
    if (n == QLatin1String("rms"))
        return register_cmu_us_rms;
    if (n == QLatin1String("awb"))
        return register_cmu_us_awb;
    if (n == QLatin1String("slt"))
        return register_cmu_us_slt;
    if (n == QLatin1String("kal16"))
        return register_cmu_us_kal16;
    return nullptr;
}

// One line on its way out of flite's stream.
struct LineState {
    Utterance *u = nullptr;
    const FliteLine *line = nullptr;
    int rate = 16000;
    double gain = 1.0;
    qint64 lineStart = 0; // the utterance's samples before this line
    bool trimTail = false;
    bool started = false;    // the first sound of the line has gone out
    qint64 waveOffset = 0;   // the sample of flite's wave that went out first
    std::deque<short> lead;  // the quiet just before the first sound
    std::vector<short> held; // quiet at the end, held back in case nothing follows it
};

int msAt(const LineState &st, double seconds)
{
    const qint64 sample =
        st.lineStart + std::max<qint64>(0, qint64(seconds * st.rate) - st.waveOffset);
    return int(sample * 1000 / st.rate);
}

QList<SpeechEvent> lineEvents(const LineState &st, const cst_utterance *utt)
{
    QList<SpeechEvent> events;
    if (!utt)
        return events;
    // Each token is one word of the line (flite splits at the spaces the line has).
    int word = 0;
    for (const cst_item *t = relation_head(utt_relation(utt, "Token")); t;
         t = item_next(t), ++word) {
        for (const cst_item *w = item_daughter(t); w; w = item_next(w)) {
            // A token's first word with sound ("," and the like have none).
            if (!flite_path_to_item(w, "R:SylStructure.daughter1.daughter1.R:Segment"))
                continue;
            SpeechEvent e;
            e.kind = SpeechEvent::Word;
            e.audioMs = msAt(
                st, flite_ffeature_float(w, "R:SylStructure.daughter1.daughter1.R:Segment.p.end"));
            e.shownEnd =
                st.line->shownEnds.value(std::min(word, int(st.line->shownEnds.size()) - 1));
            events << e;
            break;
        }
    }
    QList<SpeechEvent> phones;
    double start = 0;
    for (const cst_item *s = relation_head(utt_relation(utt, "Segment")); s; s = item_next(s)) {
        SpeechEvent e;
        e.kind = item_next(s) ? SpeechEvent::Phoneme : SpeechEvent::SentenceEnd;
        e.audioMs = msAt(st, start);
        e.mouth = mouthShapeForFlitePhone(QString::fromLatin1(item_feat_string(s, "name")));
        phones << e;
        start = item_feat_float(s, "end");
    }
    // Both lists are in order of time; the engine's events are expected in one order.
    QList<SpeechEvent> merged;
    std::merge(events.begin(), events.end(), phones.begin(), phones.end(),
               std::back_inserter(merged),
               [](const SpeechEvent &a, const SpeechEvent &b) { return a.audioMs < b.audioMs; });
    return merged;
}

int streamChunk(const cst_wave *w, int start, int size, int last, cst_audio_streaming_info *asi)
{
    auto *st = static_cast<LineState *>(asi->userdata);
    if (st->u->isCancelled())
        return CST_AUDIO_STREAM_STOP;
    const int leadMax = st->rate * kLeadMs / 1000;
    std::vector<short> out;
    out.reserve(size_t(std::max(0, size)) + st->held.size());
    QList<SpeechEvent> events;
    for (int i = 0; i < size; ++i) {
        const short x =
            short(std::clamp(std::lround(w->samples[start + i] * st->gain), -32768L, 32767L));
        const bool loud = std::abs(int(x)) > kQuiet;
        if (!st->started) {
            if (!loud) {
                st->lead.push_back(x);
                if (int(st->lead.size()) > leadMax)
                    st->lead.pop_front();
                continue;
            }
            st->started = true;
            st->waveOffset = start + i - qint64(st->lead.size());
            events = lineEvents(*st, asi->utt);
            out.insert(out.end(), st->lead.begin(), st->lead.end());
            st->lead.clear();
        }
        if (!st->trimTail) {
            out.push_back(x);
        } else if (loud) {
            out.insert(out.end(), st->held.begin(), st->held.end());
            st->held.clear();
            out.push_back(x);
        } else {
            st->held.push_back(x);
        }
    }
    if (last && st->started) {
        const size_t keep = std::min(st->held.size(), size_t(st->rate * kTailMs / 1000));
        out.insert(out.end(), st->held.begin(), st->held.begin() + qsizetype(keep));
        st->held.clear();
    }
    if (!out.empty() || !events.isEmpty())
        st->u->append(out.data(), int(out.size()), events);
    return st->u->isCancelled() ? CST_AUDIO_STREAM_STOP : CST_AUDIO_STREAM_CONT;
}

} // namespace

int FliteVoices::prepare(const QString &name)
{
    if (const auto it = m_voices.constFind(name); it != m_voices.constEnd())
        return it->sampleRate;
    if (!m_initialized) {
        flite_init();
        m_initialized = true;
    }
    Voice v;
    if (const Register reg = registerFunction(name))
        v.voice = reg(nullptr);
    if (v.voice) {
        cst_features *f = v.voice->features;
        v.stretch = flite_get_param_float(f, "duration_stretch", 1.0f);
        v.hasF0 = flite_get_param_float(f, "int_f0_target_mean", -1.0f) > 0;
        v.f0Mean = flite_get_param_float(f, "int_f0_target_mean", 0.0f);
        v.f0Stddev = flite_get_param_float(f, "int_f0_target_stddev", 0.0f);
        // The first line a voice says pages its data in: pay for it now, not on a child's word.
        cst_wave *wave = flite_text_to_wave("Hello.", v.voice);
        v.sampleRate = wave ? wave->sample_rate : 0;
        v.gain = gainFor(name);
        delete_wave(wave);
    }
    if (v.sampleRate <= 0)
        qWarning().noquote() << "flite has no voice" << name << "- speaking with espeak-ng instead";
    m_voices.insert(name, v);
    return v.sampleRate;
}

void FliteVoices::speak(Utterance &u, const QString &name, const FliteLine &line, bool trimTail)
{
    if (line.text.isEmpty()) {
        const std::vector<short> silence(size_t(qint64(line.silenceMs) * u.sampleRate() / 1000), 0);
        u.append(silence.data(), int(silence.size()), {});
        return;
    }
    const auto it = m_voices.constFind(name);
    if (it == m_voices.constEnd() || !it->voice)
        return;
    const Voice &v = *it;
    cst_features *f = v.voice->features;
    flite_feat_set_float(f, "duration_stretch", float(v.stretch * line.stretch));
    if (line.f0Hz > 0)
        flite_feat_set_float(f, "int_f0_target_mean", float(line.f0Hz));
    if (line.monotone)
        flite_feat_set_float(f, "int_f0_target_stddev", 0.0f);

    LineState st;
    st.u = &u;
    st.line = &line;
    st.rate = v.sampleRate;
    st.gain = v.gain;
    st.lineStart = u.sampleCount();
    st.trimTail = trimTail;
    cst_audio_streaming_info *asi = new_audio_streaming_info();
    asi->asc = streamChunk;
    asi->min_buffsize = 256;
    asi->userdata = &st;
    feat_set(f, "streaming_info", audio_streaming_info_val(asi));
    const QByteArray text = line.text.toLatin1();
    delete_utterance(flite_synth_text(text.constData(), v.voice));
    flite_feat_remove(f, "streaming_info"); // frees asi

    flite_feat_set_float(f, "duration_stretch", float(v.stretch));
    if (v.hasF0) {
        flite_feat_set_float(f, "int_f0_target_mean", float(v.f0Mean));
        flite_feat_set_float(f, "int_f0_target_stddev", float(v.f0Stddev));
    } else {
        flite_feat_remove(f, "int_f0_target_mean");
        flite_feat_remove(f, "int_f0_target_stddev");
    }
}

} // namespace wl
