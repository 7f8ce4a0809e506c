#pragma once

#include <QtGlobal>
#include <random>

namespace wl
{

// A source of single-precision random numbers 0 <= r < 1, passed to every rule that draws
// (sayings, greeting remarks, the test's order) so that tests can fix the sequence.
class RandomSource
{
public:
    virtual ~RandomSource() = default;
    virtual float next() = 0;
    // Starts a fresh sequence from the clock. Rules that reseed before each draw call this.
    virtual void reseed() {}
};

// A Mersenne twister; seeded from a fixed number for tests, from the clock otherwise.
class SeededRandom : public RandomSource
{
public:
    explicit SeededRandom(quint32 seed) : m_gen(seed) {}
    SeededRandom();

    float next() override;
    void reseed() override;

private:
    std::mt19937 m_gen;
};

// The program's random generator, shared by every procedure of the main window.
RandomSource &programRandom();

} // namespace wl
