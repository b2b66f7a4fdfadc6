#pragma once

#include <cstdint>

// The picture is committed and must be remade bit for bit, so randomness comes
// from a fixed-seed xorshift64* and is shaped here rather than by <random>,
// whose distributions differ between standard libraries.
class Rng
{
public:
    explicit Rng(std::uint64_t seed) : m_state(seed ? seed : 0x9E3779B97F4A7C15ull) {}

    std::uint64_t next()
    {
        m_state ^= m_state >> 12;
        m_state ^= m_state << 25;
        m_state ^= m_state >> 27;
        return m_state * 0x2545F4914F6CDD1Dull;
    }

    double uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    double uniform(double lo, double hi) { return lo + (hi - lo) * uniform(); }

    // Irwin-Hall sum of four: near enough to Gaussian for grain and wear, and
    // it needs no libm call whose last bit could vary between machines.
    double normal()
    {
        double sum = 0.0;
        for (int i = 0; i < 4; ++i)
            sum += uniform();
        return (sum - 2.0) * 1.7320508075688772;
    }

private:
    std::uint64_t m_state;
};
