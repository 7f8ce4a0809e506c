#pragma once

#include "characters/speechtags.h"

#include <QHash>
#include <QString>

struct cst_voice_struct;

namespace wl
{

class Utterance;

// flite's voices. flite keeps state in its voices and in globals, so one object serves the
// speech engine's worker thread and nothing else touches it: each voice is registered once,
// on first use, and a line at a time is made into an utterance.
class FliteVoices
{
public:
    // Registers and warms up voice `name` ("rms", "awb", "slt", "kal16"); returns its sample
    // rate, or 0 when flite has no such voice.
    int prepare(const QString &name);
    // Appends `line` said by voice `name` (prepared) to `u`: flite's leading silence goes,
    // and its trailing silence too when `trimTail` (a pause of the program's own follows, or
    // nothing does). Word and phone events come with the sound.
    void speak(Utterance &u, const QString &name, const FliteLine &line, bool trimTail);

private:
    struct Voice {
        cst_voice_struct *voice = nullptr;
        int sampleRate = 0;
        double gain = 1.0;
        double stretch = 1.0; // the voice's own settings, put back after each line
        double f0Mean = 0;
        double f0Stddev = 0;
        bool hasF0 = false;
    };
    QHash<QString, Voice> m_voices;
    bool m_initialized = false;
};

} // namespace wl
