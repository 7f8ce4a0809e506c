#pragma once

namespace wl
{

// The source of chance for the games' rules: uniform numbers in [0, 1) and a reseed from the
// time of day. Tests pass a seeded source so that a board or a draw can be reproduced.
class RandomSource
{
public:
    virtual ~RandomSource() = default;
    // A fresh number drawn uniformly from [0, 1).
    virtual double uniform() = 0;
    // Seeds the generator again from the time of day. Reseeding never takes the generator back
    // to numbers it has already given, so two reseeds within one clock tick still move on.
    virtual void reseed() = 0;

    // Int(n x u): a whole number from 0 to n - 1 (0 when n <= 0).
    int below(int n);
};

} // namespace wl
