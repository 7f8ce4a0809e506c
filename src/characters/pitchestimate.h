#pragma once

#include <QtGlobal>

namespace wl
{

// The fundamental frequency of voiced sound in 16-bit mono samples, in Hz: the median of
// per-frame estimates by normalized autocorrelation over the loud frames; 0 when nothing
// in the range [minHz, maxHz] is voiced. Used to fit sung lines to a voice and to check
// them.
double estimatePitchHz(const qint16 *samples, int count, int sampleRate, double minHz = 60.0,
                       double maxHz = 600.0);

} // namespace wl
