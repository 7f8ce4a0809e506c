#pragma once

#include <QByteArray>
#include <memory>

class QAudioSink;
class QIODevice;

namespace wl
{

// Speech sound going out through the default sound device as 16-bit mono. Without a device
// (a machine with no sound card, a test run) it is never constructed: the speech keeps its
// timing silently.
class AudioOut
{
public:
    static bool deviceAvailable();

    AudioOut(int sampleRate, double volume);
    ~AudioOut();

    bool isOpen() const { return m_io != nullptr; }
    // Queues sound and hands the device as much as it takes now.
    void write(const QByteArray &pcm);
    void pump();
    void stop();

private:
    std::unique_ptr<QAudioSink> m_sink;
    QIODevice *m_io = nullptr;
    QByteArray m_pending;
};

} // namespace wl
