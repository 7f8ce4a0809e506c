/*
 * Runs espeak-ng and flite speech synthesis on one worker thread that executes queued jobs in
 * order, while callers on other threads read results through shared Utterance objects. speak picks
 * the engine, builds SSML or flite lines and queues the jobs. The espeak callback turns each sound
 * chunk and its word, phoneme and end events into Utterance::append calls, and flite lines are
 * queued as one job each. Utterance guards its sound, events and status with its own mutex, and
 * pitch scales and flite sample rates are cached per name under m_scalesMutex. Blocking calls post
 * a job and wait for its result.
 */
#include "characters/speechengine.h"

#include "characters/flitevoices.h"
#include "characters/mouthshapes.h"
#include "characters/pitchestimate.h"

#include <espeak-ng/speak_lib.h>

#include <QMutexLocker>
#include <QThread>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

namespace wl
{

namespace
{
// The utterance being synthesised; only the worker thread touches it.
Utterance *g_current = nullptr;

// Engine positions count characters (code points) from 1; the SSML text is UTF-16.
QList<int> codePointToUtf16(const QString &text)
{
    // Element 0 fills the unused position 0. Each code point then adds its first UTF-16 index, and
    // the text's length closes the map. For "a", a surrogate pair, "b" (UTF-16 length 4) the map
    // is 0,0,1,3,4, so engine position 3 gives index 3.
    QList<int> map;
    map.reserve(text.size() + 2);
    map << 0;
    for (int i = 0; i < text.size(); ++i) {
        map << i;
        // A high surrogate followed by another unit is one code point, so its low half is skipped
        // and the next entry is the next character.
        if (text[i].isHighSurrogate() && i + 1 < text.size())
            ++i;
    }
    map << int(text.size());
    return map;
}
} // namespace

bool Utterance::isFinished() const
{
    QMutexLocker lock(&m_mutex);
    return m_finished;
}

bool Utterance::failed() const
{
    QMutexLocker lock(&m_mutex);
    return m_failed;
}

qint64 Utterance::producedMs() const
{
    QMutexLocker lock(&m_mutex);
    // The result is in whole milliseconds: 11025 samples at 22050 Hz give 500. The max keeps a
    // zero rate from dividing by zero.
    return m_samples * 1000 / std::max(1, m_sampleRate);
}

QByteArray Utterance::takePcm()
{
    QMutexLocker lock(&m_mutex);
    // Swapping leaves the buffer empty, so each call returns only the sound appended since the
    // previous call.
    QByteArray out;
    out.swap(m_pcm);
    return out;
}

QList<SpeechEvent> Utterance::takeEvents(int *next) const
{
    QMutexLocker lock(&m_mutex);
    QList<SpeechEvent> out;
    // The caller keeps the cursor, so each event comes out once per cursor. A cursor at or past
    // the end yields nothing and is set to the current count.
    if (*next < m_events.size())
        out = m_events.mid(*next);
    *next = int(m_events.size());
    return out;
}

qint64 Utterance::sampleCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_samples;
}

double Utterance::firstChunkMs() const
{
    QMutexLocker lock(&m_mutex);
    return m_firstChunkMs;
}

void Utterance::append(const short *samples, int count, const QList<SpeechEvent> &events)
{
    QMutexLocker lock(&m_mutex);
    if (samples && count > 0) {
        // This is recorded once, at the first chunk that holds samples; later chunks leave it
        // alone.
        if (m_firstChunkMs < 0)
            m_firstChunkMs = m_requested.nsecsElapsed() / 1e6;
        if (m_keepPcm)
            m_pcm.append(reinterpret_cast<const char *>(samples), qsizetype(count) * 2);
        m_samples += count;
    }
    // Events are kept even for chunks that carry no sound.
    m_events << events;
}

void Utterance::prepare(int sampleRate, bool keepPcm, const QString &ssml,
                        const QList<SpeechPlan::Reveal> &reveals)
{
    // The clock starts here, before the job is posted, so firstChunkMs includes the time the job
    // waits in the queue.
    m_requested.start();
    m_sampleRate = sampleRate;
    m_keepPcm = keepPcm;
    m_utf16Index = codePointToUtf16(ssml);
    m_reveals.reveals = reveals;
}

int Utterance::shownEndAt(int ssmlIndex) const
{
    return m_reveals.shownEndAt(ssmlIndex);
}

void Utterance::markFailed()
{
    QMutexLocker lock(&m_mutex);
    m_failed = true;
}

void Utterance::markFinished()
{
    QMutexLocker lock(&m_mutex);
    m_finished = true;
}

int Utterance::ssmlIndex(int enginePosition) const
{
    if (m_utf16Index.isEmpty())
        return 0;
    // Positions outside the map are clamped to its ends: 0 or less maps like position 1, and
    // anything past the text maps to the text's length.
    return m_utf16Index[std::clamp(enginePosition, 1, int(m_utf16Index.size()) - 1)];
}

static int synthCallback(short *wav, int count, espeak_EVENT *events)
{
    // g_current is set only while espeak_Synth runs on the worker. With no utterance, the nonzero
    // return asks the engine to stop.
    Utterance *u = g_current;
    if (!u)
        return 1;
    QList<SpeechEvent> found;
    for (espeak_EVENT *e = events; e && e->type != espeakEVENT_LIST_TERMINATED; ++e) {
        SpeechEvent ev;
        ev.audioMs = e->audio_position;
        if (e->type == espeakEVENT_WORD) {
            if (e->length <= 0)
                continue; // the engine's extra word events at clause ends
            ev.kind = SpeechEvent::Word;
            // The engine's 1-based code-point position becomes an SSML UTF-16 index, and then the
            // amount of balloon text shown once the word is said.
            ev.textIndex = u->ssmlIndex(e->text_position);
            ev.shownEnd = u->shownEndAt(ev.textIndex);
        } else if (e->type == espeakEVENT_PHONEME) {
            ev.kind = SpeechEvent::Phoneme;
            // strnlen stops at 8 bytes in case the 8-byte name field is full and has no
            // terminating null.
            ev.mouth = mouthShapeForPhoneme(
                QString::fromUtf8(e->id.string, int(strnlen(e->id.string, 8))));
        } else if (e->type == espeakEVENT_END) {
            ev.kind = SpeechEvent::SentenceEnd;
        } else {
            continue;
        }
        found << ev;
    }
    u->append(wav, count, found);
    // Returning 1 makes espeak-ng abort the synthesis, which is how cancel takes effect at the
    // next chunk.
    return u->isCancelled() ? 1 : 0;
}

struct SpeechEngine::Private {
    std::thread worker;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    bool quit = false;
    std::atomic<bool> stopping{false}; // the program is ending: no further flite lines
    FliteVoices flite;                 // only on the worker

    void run()
    {
        // Jobs run one at a time in queue order. The lock is released before a job runs, so other
        // threads can post meanwhile.
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return quit || !jobs.empty(); });
                // This is reached only when quit is set and the queue is empty, so jobs posted
                // before quit still run.
                if (jobs.empty())
                    return;
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            job();
        }
    }
    void post(std::function<void()> job)
    {
        {
            std::lock_guard lock(mutex);
            jobs.push_back(std::move(job));
        }
        wake.notify_one();
    }
    // Blocks the caller until the worker has run the job, then returns its value. Capturing the
    // task by reference holds because this frame waits. A call made from the worker itself would
    // never return, since the job would queue behind the one running.
    template <typename T> T call(std::function<T()> job)
    {
        std::packaged_task<T()> task(std::move(job));
        std::future<T> result = task.get_future();
        post([&task] { task(); });
        return result.get();
    }
};

SpeechEngine &SpeechEngine::instance()
{
    static SpeechEngine engine;
    return engine;
}

SpeechEngine::SpeechEngine() : d(std::make_unique<Private>())
{
    // The worker starts first because espeak-ng is initialised on it, like every later engine
    // call. A failed initialise leaves the rate at 0, so available() is false.
    d->worker = std::thread([this] { d->run(); });
    m_sampleRate = d->call<int>([] {
        const int rate =
            espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 100, nullptr,
                              espeakINITIALIZE_PHONEME_EVENTS | espeakINITIALIZE_PHONEME_IPA |
                                  espeakINITIALIZE_DONT_EXIT);
        if (rate > 0)
            espeak_SetSynthCallback(synthCallback);
        return rate > 0 ? rate : 0;
    });
}

SpeechEngine::~SpeechEngine()
{
    // Set first, so a flite chain in progress ends after its current line instead of posting more.
    d->stopping = true;
    if (available())
        d->post([] { espeak_Terminate(); });
    {
        std::lock_guard lock(d->mutex);
        d->quit = true;
    }
    d->wake.notify_one();
    // The worker drains the queue, including the terminate job, before it returns.
    if (d->worker.joinable())
        d->worker.join();
}

namespace
{
// The accent has a mutex of its own because the worker reads it through espeakName while another
// thread may set it.
std::mutex g_englishMutex;
QString g_englishVoice;
} // namespace

void SpeechEngine::setEnglishVoice(const QString &voice)
{
    std::lock_guard lock(g_englishMutex);
    g_englishVoice = voice;
}

QString SpeechEngine::englishVoice()
{
    std::lock_guard lock(g_englishMutex);
    return g_englishVoice;
}

namespace
{
// The espeak-ng voice as the engine is asked for it: plain English takes the child's accent.
QString espeakName(const VoiceSpec &voice)
{
    // An empty voice means "en". With accent "en-us" and variant "v", the name becomes "en-us+v",
    // while a voice such as "de" keeps its own name.
    QString name = voice.voice.isEmpty() ? QStringLiteral("en") : voice.voice;
    if (name == QLatin1String("en")) {
        const QString accent = SpeechEngine::englishVoice();
        if (!accent.isEmpty())
            name = accent;
    }
    if (!voice.variant.isEmpty())
        name += QLatin1Char('+') + voice.variant;
    return name;
}

void applyVoice(const VoiceSpec &voice, double speed)
{
    // An unknown name falls back to plain "en", so synthesis still has a voice.
    if (espeak_SetVoiceByName(espeakName(voice).toUtf8().constData()) != EE_OK)
        espeak_SetVoiceByName("en");
    // Rate 175 at speed 3 gives 525, which is clamped to 450. Pitch and range are kept within
    // 0..100.
    const int rate = std::clamp(int(std::lround(voice.rate * speed)), 80, 450);
    espeak_SetParameter(espeakRATE, rate, 0);
    espeak_SetParameter(espeakPITCH, std::clamp(voice.pitch, 0, 100), 0);
    espeak_SetParameter(espeakRANGE, std::clamp(voice.range, 0, 100), 0);
    espeak_SetParameter(espeakVOLUME, 100, 0);
}

} // namespace

namespace
{
// On the worker: the whole text into `u`.
void synthesizeHere(Utterance &u, const QByteArray &text, const VoiceSpec &voice, double speed)
{
    // An utterance cancelled before its turn makes no sound but still finishes without failing.
    if (!u.isCancelled()) {
        applyVoice(voice, speed);
        // g_current is set only for the length of this call, because synthCallback reads it during
        // synthesis.
        g_current = &u;
        // The length counts the terminating null of the UTF-8 text, and SSML tags in it are
        // parsed.
        const espeak_ERROR err =
            espeak_Synth(text.constData(), size_t(text.size()) + 1, 0, POS_CHARACTER, 0,
                         espeakCHARS_UTF8 | espeakSSML, nullptr, nullptr);
        g_current = nullptr;
        if (err != EE_OK)
            u.markFailed();
    }
    // The utterance is finished in every case, so waitFor and polling callers always return.
    u.markFinished();
}

// Each accent of a voice has a pitch of its own.
QString scaleKey(const VoiceSpec &voice)
{
    return espeakName(voice);
}

// On the worker: a flat vowel at two pitch values gives the voice's base and its step.
PitchScale measureScale(const VoiceSpec &voice, int sampleRate)
{
    auto measure = [&](int value) {
        VoiceSpec flat = voice;
        flat.pitch = value;
        // Range 0 and a fixed rate keep the vowel flat, so one pitch estimate between 40 and 800
        // Hz fits the whole sound.
        flat.range = 0;
        flat.rate = 160;
        Utterance u;
        u.prepare(sampleRate, true, QString());
        synthesizeHere(u, QByteArrayLiteral("ah, ah"), flat, 1.0);
        const QByteArray pcm = u.takePcm();
        return estimatePitchHz(reinterpret_cast<const qint16 *>(pcm.constData()),
                               int(pcm.size() / 2), sampleRate, 40.0, 800.0);
    };
    PitchScale scale;
    const double low = measure(25), high = measure(75);
    // The values 25 and 75 lie five steps of 10 apart. At 100 and 200 Hz the ratio per step is
    // 2^(1/5), about 1.149, and value 50 gets their geometric mean, about 141 Hz. A failed
    // estimate, or a rise of 20% or less, leaves the default scale.
    if (low > 0 && high > low * 1.2) {
        scale.ratioPer10 = std::pow(high / low, 1.0 / 5.0);
        scale.hzAt50 = std::sqrt(low * high);
    }
    return scale;
}
} // namespace

std::shared_ptr<Utterance> SpeechEngine::speak(const SpeechText &speech, const VoiceSpec &voice,
                                               double speed, bool keepPcm, Choice choice)
{
    // Speed is kept within 0.1..10 before it scales any rate.
    speed = std::clamp(speed, 0.1, 10.0);
    // Choice::Espeak, a sung line under Auto, a voice with no flite name, or a flite voice whose
    // rate is 0 all fall through to espeak-ng.
    const bool flite = choice == Choice::Flite || (choice == Choice::Auto && !speech.sung);
    if (flite && !voice.flite.isEmpty() && fliteRate(voice.flite) > 0) {
        FliteVoiceInfo info;
        info.rate = voice.rate;
        // The stretch is divided by speed, whereas the espeak path multiplies its rate by speed.
        info.stretch = voice.fliteStretch / speed;
        info.f0Hz = voice.fliteF0;
        info.monotone = voice.fliteMonotone;
        return startFlite(fliteLinesForSpeech(speech, info), voice.flite, keepPcm);
    }
    SpeechVoiceInfo info;
    info.rate = std::clamp(int(voice.rate * speed), 80, 450);
    if (speech.sung) // sung lines need the voice's own pitch scale to land on their notes
        info.pitch = pitchScale(voice);
    const SpeechPlan plan = ssmlForSpeech(speech, info);
    return start(plan.ssml, voice, speed, keepPcm, plan.reveals);
}

int SpeechEngine::fliteRate(const QString &name)
{
    {
        QMutexLocker lock(&m_scalesMutex);
        if (const auto it = m_fliteRates.constFind(name); it != m_fliteRates.constEnd())
            return *it;
    }
    // A cache miss asks the worker and blocks until it answers. A rate of 0 is cached too, so a
    // missing voice is not looked up again.
    const int rate = d->call<int>([this, name] { return d->flite.prepare(name); });
    QMutexLocker lock(&m_scalesMutex);
    m_fliteRates.insert(name, rate);
    return rate;
}

std::shared_ptr<Utterance> SpeechEngine::startFlite(const QList<FliteLine> &lines,
                                                    const QString &name, bool keepPcm)
{
    auto u = std::make_shared<Utterance>();
    const int rate = fliteRate(name);
    // A missing voice still gives the utterance a nonzero rate, and the utterance is marked failed
    // and finished at once so that waiters return.
    u->prepare(rate > 0 ? rate : 16000, keepPcm, QString());
    if (rate <= 0) {
        u->markFailed();
        u->markFinished();
        return u;
    }
    // Every line job shares the lines, and each job holds the utterance, which keeps both alive
    // until the chain ends.
    postFliteLine(u, name, std::make_shared<const QList<FliteLine>>(lines), 0);
    return u;
}

void SpeechEngine::postFliteLine(const std::shared_ptr<Utterance> &u, const QString &name,
                                 const std::shared_ptr<const QList<FliteLine>> &lines, int index)
{
    // One line per job: a long speech lets other characters' lines in between.
    d->post([this, u, name, lines, index] {
        const int n = int(lines->size());
        if (index < n && !u->isCancelled()) {
            // The tail is trimmed on the last line, or on a line that comes before an empty one.
            const bool trimTail = index + 1 == n || (*lines)[index + 1].text.isEmpty();
            d->flite.speak(*u, name, (*lines)[index], trimTail);
        }
        // Each job queues the next line only after its own has been said, so jobs posted meanwhile
        // run in between. A cancel or the program ending stops the chain and finishes the
        // utterance.
        if (index + 1 < n && !u->isCancelled() && !d->stopping)
            postFliteLine(u, name, lines, index + 1);
        else
            u->markFinished();
    });
}

void SpeechEngine::waitFor(const Utterance &u)
{
    // Polls every 200 microseconds and returns only once markFinished has run.
    while (!u.isFinished())
        QThread::usleep(200);
}

std::shared_ptr<Utterance> SpeechEngine::start(const QString &ssml, const VoiceSpec &voice,
                                               double speed, bool keepPcm,
                                               const QList<SpeechPlan::Reveal> &reveals)
{
    auto u = std::make_shared<Utterance>();
    // Without an engine, the utterance still gets a nonzero rate for its timing arithmetic, then
    // fails and finishes at once.
    u->prepare(m_sampleRate > 0 ? m_sampleRate : 22050, keepPcm, ssml, reveals);
    if (!available()) {
        u->markFailed();
        u->markFinished();
        return u;
    }
    // The text is converted to UTF-8 here and captured by value together with the shared
    // utterance, so the job owns everything it uses.
    d->post([u, text = ssml.toUtf8(), voice, speed] { synthesizeHere(*u, text, voice, speed); });
    return u;
}

std::shared_ptr<Utterance> SpeechEngine::synthesize(const QString &ssml, const VoiceSpec &voice,
                                                    double speed)
{
    std::shared_ptr<Utterance> u = start(ssml, voice, speed, true);
    waitFor(*u);
    return u;
}

PitchScale SpeechEngine::pitchScale(const VoiceSpec &voice)
{
    // Scales are cached per espeak name. Without an engine the default scale is cached, so no
    // later call measures again.
    const QString key = scaleKey(voice);
    {
        QMutexLocker lock(&m_scalesMutex);
        if (const auto it = m_scales.constFind(key); it != m_scales.constEnd())
            return *it;
    }
    PitchScale scale;
    if (available()) {
        const int rate = m_sampleRate;
        // The voice is captured by reference, which stays valid because call blocks until the job
        // has run.
        scale = d->call<PitchScale>([&voice, rate] { return measureScale(voice, rate); });
    }
    QMutexLocker lock(&m_scalesMutex);
    m_scales.insert(key, scale);
    return scale;
}

void SpeechEngine::warmUp(const VoiceSpec &voice)
{
    if (!voice.flite.isEmpty()) {
        // This job is queued ahead of the espeak warm-up, so flite prepares first on the worker.
        d->post([this, name = voice.flite] {
            const int rate = d->flite.prepare(name);
            QMutexLocker lock(&m_scalesMutex);
            m_fliteRates.insert(name, rate);
        });
    }
    if (!available())
        return;
    // The engine's first words and a voice's pitch measurement each cost a few milliseconds;
    // the worker pays them now, while the character is being loaded.
    d->post([this, voice, rate = m_sampleRate] {
        Utterance u;
        u.prepare(rate, false, QString());
        // A one-character synthesis pays the engine's first-use cost; its sound is not kept.
        synthesizeHere(u, QByteArrayLiteral("."), voice, 1.0);
        const QString key = scaleKey(voice);
        {
            QMutexLocker lock(&m_scalesMutex);
            // Measuring is skipped when a scale is already cached, for example by an earlier
            // pitchScale call.
            if (m_scales.contains(key))
                return;
        }
        const PitchScale scale = measureScale(voice, rate);
        QMutexLocker lock(&m_scalesMutex);
        m_scales.insert(key, scale);
    });
}

} // namespace wl
