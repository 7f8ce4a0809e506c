#pragma once

#include "common/randomsource.h"

#include <cstdint>
#include <functional>

namespace wl
{

// A small, fast generator (SplitMix64) for the games, which reseed before every placement
// draw. Reseeding mixes the clock into the current state together with a running count,
// instead of replacing the state, so a clock that reads the same value twice cannot make a
// loop draw the same numbers forever, and a reseed costs a few nanoseconds.
class GameRandom : public RandomSource
{
public:
    // `clock` gives the time of day; the default reads the system clock in nanoseconds.
    explicit GameRandom(std::uint64_t seed, std::function<std::uint64_t()> clock = {});
    // Seeded from the system clock.
    GameRandom();

    float next() override;
    void reseed() override;

private:
    std::uint64_t m_state;
    std::uint64_t m_reseeds = 0;
    std::function<std::uint64_t()> m_clock;
};

// Int(n x r) for a fresh r: a whole number from 0 to n - 1 (0 when n <= 0).
int randomBelow(RandomSource &rng, int n);

} // namespace wl
