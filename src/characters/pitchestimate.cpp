/*
 * Estimates pitch in three stages: rejects silent or too-short input, autocorrelates overlapping
 * frames that are loud enough, and takes the median of the frames' answers. Frames are a window
 * long and half a window apart, and each also reads maxLag extra samples so that every lag
 * compares samples inside the input.
 */
#include "characters/pitchestimate.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace wl
{

double estimatePitchHz(const qint16 *samples, int count, int sampleRate, double minHz, double maxHz)
{
    if (!samples || count <= 0 || sampleRate <= 0 || !(minHz > 0) || !(maxHz > minHz))
        return 0.0;
    // Lags in samples: at 16000 Hz with 60 to 600 Hz, minLag is 26 and maxLag 267.
    const int minLag = std::max(2, int(sampleRate / maxHz));
    const int maxLag = int(sampleRate / minHz) + 1;
    // At least two of the longest periods and at least 30 ms: 534 samples in that case, so the hop
    // is 267 and one frame needs 801 samples; shorter input gets no frame and returns 0.
    const int window = std::max(maxLag * 2, sampleRate * 30 / 1000);
    const int hop = window / 2;
    if (count < window)
        return 0.0;

    // Loud frames only: the quiet ones are pauses, breath and consonants.
    double peak = 0;
    for (int i = 0; i < count; ++i)
        peak = std::max(peak, std::abs(double(samples[i])));
    // A peak under 200 is taken as silence.
    if (peak < 200)
        return 0.0;

    std::vector<double> estimates;
    std::vector<double> x(size_t(window) + size_t(maxLag));
    for (int start = 0; start + window + maxLag <= count; start += hop) {
        double energy = 0;
        for (int i = 0; i < window + maxLag; ++i) {
            x[size_t(i)] = samples[start + i];
            if (i < window)
                energy += x[size_t(i)] * x[size_t(i)];
        }
        // Frames whose RMS is under 12% of the peak are skipped.
        if (std::sqrt(energy / window) < peak * 0.12)
            continue;
        // Normalized correlation for every lag; the first lag close to the best one wins,
        // so that a strong second period does not halve the answer.
        std::vector<double> nacf(size_t(maxLag) + 1, 0.0);
        double best = 0;
        for (int lag = minLag; lag <= maxLag; ++lag) {
            double xy = 0, yy = 0;
            for (int i = 0; i < window; ++i) {
                xy += x[size_t(i)] * x[size_t(i + lag)];
                yy += x[size_t(i + lag)] * x[size_t(i + lag)];
            }
            const double v = (energy > 0 && yy > 0) ? xy / std::sqrt(energy * yy) : 0;
            nacf[size_t(lag)] = v;
            best = std::max(best, v);
        }
        // Below 0.6 the frame counts as unvoiced.
        if (best < 0.6)
            continue;
        // The first and last lag are left out because the peak test needs both neighbours.
        for (int lag = minLag + 1; lag < maxLag; ++lag) {
            const double v = nacf[size_t(lag)];
            if (v >= best * 0.9 && v >= nacf[size_t(lag - 1)] && v >= nacf[size_t(lag + 1)]) {
                // Parabolic interpolation around the peak.
                const double a = nacf[size_t(lag - 1)], b = v, c = nacf[size_t(lag + 1)];
                const double denom = a - 2 * b + c;
                // Moves the lag by at most half a sample toward the higher neighbour: a = 0.8, b =
                // 0.9 and c = 0.85 give a shift of 0.167, so lag 100 at 16000 Hz becomes about
                // 159.7 Hz.
                const double shift = denom != 0 ? 0.5 * (a - c) / denom : 0;
                estimates.push_back(sampleRate / (lag + shift));
                break;
            }
        }
    }
    if (estimates.empty())
        return 0.0;
    // Partial sort to the middle; with an even count this takes the upper of the two middle
    // values.
    std::nth_element(estimates.begin(), estimates.begin() + estimates.size() / 2, estimates.end());
    return estimates[estimates.size() / 2];
}

} // namespace wl
