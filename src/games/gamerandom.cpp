#include "games/gamerandom.h"

#include <chrono>
#include <ctime>

namespace wl
{

namespace
{

constexpr std::uint64_t Golden = 0x9e3779b97f4a7c15ULL;

std::uint64_t mix(std::uint64_t z)
{
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// The time of day in nanoseconds. The coarse clock is read from memory the kernel keeps up to
// date, so reseeding on every placement attempt stays cheap; its few milliseconds of grain do
// not matter because the reseed also mixes in the running state and a count.
std::uint64_t systemClock()
{
#ifdef CLOCK_REALTIME_COARSE
    timespec ts{};
    if (clock_gettime(CLOCK_REALTIME_COARSE, &ts) == 0)
        return std::uint64_t(ts.tv_sec) * 1000000000ULL + std::uint64_t(ts.tv_nsec);
#endif
    return std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
}

} // namespace

int randomBelow(RandomSource &rng, int n)
{
    if (n <= 0)
        return 0;
    const int v = int(double(n) * double(rng.next()));
    return v < n ? v : n - 1; // guards a source that rounds up to 1.0
}

GameRandom::GameRandom(std::uint64_t seed, std::function<std::uint64_t()> clock)
    : m_state(mix(seed)), m_clock(clock ? std::move(clock) : systemClock)
{
}

GameRandom::GameRandom() : GameRandom(systemClock()) {}

float GameRandom::next()
{
    m_state += Golden;
    // 24 random bits: every float step of [0, 1), never 1 itself.
    return float(mix(m_state) >> 40) * (1.0f / 16777216.0f);
}

void GameRandom::reseed()
{
    ++m_reseeds;
    m_state = mix(m_state ^ mix(m_clock() + m_reseeds * Golden));
}

} // namespace wl
