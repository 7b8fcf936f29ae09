#pragma once
#include <cstdint>
#include <random>

// The one uniform [0, 1) generator of a table; start-up seeds it from the clock, tests seed it
// with a fixed value.
class RandomSource {
public:
    void Seed(std::uint32_t seed) { engine_.seed(seed); }
    double Next() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

private:
    std::mt19937 engine_{0};
};
