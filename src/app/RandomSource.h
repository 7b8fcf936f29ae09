#pragma once
#include <cmath>
#include <cstdint>
#include <random>

// The one uniform [0, 1) generator of a table; start-up seeds it from the clock, tests seed it
// with a fixed value.
class RandomSource {
public:
    void Seed(std::uint32_t seed) { engine_.seed(seed); }
    double Next() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }
    // The same draw in single precision, still below 1.
    float NextSingle()
    {
        const float value = float(Next());
        return value < 1.0f ? value : std::nextafter(1.0f, 0.0f);
    }

private:
    std::mt19937 engine_{0};
};
