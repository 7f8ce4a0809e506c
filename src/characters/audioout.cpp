/*
 * Plays 16-bit mono PCM through the default audio output. begin opens a sink at the speech's
 * sample rate and starts its push device, write appends samples to a pending buffer, and pump
 * passes on as much as the sink has room for. While the sink is full, a 40 ms timer retries pump
 * until the buffer drains. stop drops pending samples and the device; open calls it before making
 * a new sink.
 */
#include "characters/audioout.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

namespace wl
{

bool AudioOut::deviceAvailable()
{
    // Asked once: the question costs a round trip to the sound server.
    static const bool available = !QMediaDevices::defaultAudioOutput().isNull();
    return available;
}

AudioOut::AudioOut(int sampleRate, double volume) : m_volume(volume)
{
    m_feed.setInterval(40);
    QObject::connect(&m_feed, &QTimer::timeout, [this] { pump(); });
    open(sampleRate);
}

void AudioOut::open(int sampleRate)
{
    stop();
    m_sink.reset();
    m_rate = sampleRate;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return;
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        return;
    m_sink = std::make_unique<QAudioSink>(device, format);
    m_sink->setBufferSize(sampleRate); // half a second of 16-bit samples
    m_sink->setVolume(std::clamp(m_volume, 0.0, 1.0));
}

bool AudioOut::begin(int sampleRate)
{
    // The two speech engines make sound at different rates (flite 16 kHz, espeak-ng 22 kHz).
    if (sampleRate > 0 && sampleRate != m_rate)
        open(sampleRate);
    // No device or an unsupported format leaves m_sink null, and begin reports false.
    if (!m_sink)
        return false;
    // The device is started once and reused for later speeches at the same rate; stop clears it,
    // so a new rate starts a fresh one.
    if (!m_io)
        m_io = m_sink->start();
    return m_io != nullptr;
}

void AudioOut::setVolume(double volume)
{
    m_volume = volume;
    if (m_sink)
        m_sink->setVolume(std::clamp(volume, 0.0, 1.0));
}

AudioOut::~AudioOut()
{
    stop();
}

void AudioOut::write(const QByteArray &pcm)
{
    if (!m_io)
        return;
    m_pending += pcm;
    pump();
}

void AudioOut::pump()
{
    if (!m_io || m_pending.isEmpty()) {
        m_feed.stop();
        return;
    }
    // Only whole 16-bit samples go out: the room is rounded down to an even byte count, so 5 free
    // bytes take 4.
    const qint64 room = std::min<qint64>(m_sink->bytesFree(), m_pending.size()) & ~qint64(1);
    if (room <= 0) {
        if (!m_feed.isActive())
            m_feed.start(); // the device is full: try again shortly
        return;
    }
    const qint64 written = m_io->write(m_pending.constData(), room);
    // A short write keeps the rest pending for the timer's next try.
    if (written > 0)
        m_pending.remove(0, written);
    if (m_pending.isEmpty())
        m_feed.stop();
    else if (!m_feed.isActive())
        m_feed.start();
}

void AudioOut::stop()
{
    m_feed.stop();
    m_pending.clear();
    if (m_sink)
        m_sink->stop();
    m_io = nullptr;
}

} // namespace wl
