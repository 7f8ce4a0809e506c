#include "common/randomsource.h"

#include <chrono>

namespace wl
{

namespace
{
std::seed_seq clockSeed()
{
    // The clock alone repeats within a millisecond; the counter keeps two quick reseeds apart.
    static quint32 counter = 0;
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return std::seed_seq{quint32(ticks), quint32(quint64(ticks) >> 32), ++counter};
}
} // namespace

SeededRandom::SeededRandom()
{
    reseed();
}

float SeededRandom::next()
{
    // 24 random bits give every float step of [0, 1) and never 1 itself.
    return float(m_gen() >> 8) * (1.0f / 16777216.0f);
}

void SeededRandom::reseed()
{
    std::seed_seq seq = clockSeed();
    m_gen.seed(seq);
}

RandomSource &programRandom()
{
    static SeededRandom generator;
    return generator;
}

} // namespace wl
