#pragma once

#include <QByteArray>
#include <QTimer>
#include <memory>

class QAudioSink;
class QIODevice;

namespace wl
{

// Speech sound going out through the default sound device as 16-bit mono. Each character
// opens the device once and starts a new piece of sound for each speech. Without a device
// (a machine with no sound card, a test run) it is never constructed: the speech keeps its
// timing silently.
class AudioOut
{
public:
    static bool deviceAvailable();

    AudioOut(int sampleRate, double volume);
    ~AudioOut();

    bool isUsable() const { return m_sink != nullptr; }
    // Starts a new piece of sound at `sampleRate` (0: the rate the device is open at),
    // reopening the device when the rate differs; false when the device refuses.
    bool begin(int sampleRate = 0);
    // Queues sound and hands the device as much as it takes now.
    void write(const QByteArray &pcm);
    void pump();
    void setVolume(double volume);
    void stop();

private:
    void open(int sampleRate);

    int m_rate = 0;
    double m_volume = 1.0;
    std::unique_ptr<QAudioSink> m_sink;
    QIODevice *m_io = nullptr;
    QByteArray m_pending;
    QTimer m_feed; // hands the device what it can take while sound waits
};

} // namespace wl
