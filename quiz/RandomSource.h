#pragma once

#include <cstdint>
#include <random>

// The program's one pseudo-random generator. Tests inject their own source.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void Seed(std::uint32_t seed) = 0;
    // An integer from 0 to n - 1, each equally likely; 0 when n <= 0.
    virtual int Below(int n) = 0;
};

// Mersenne Twister; unseeded it starts from its fixed default state, so a run
// that never seeds draws the same sequence every time.
class TwisterRandom : public RandomSource {
public:
    TwisterRandom() = default;
    explicit TwisterRandom(std::uint32_t seed) : engine_(seed) {}

    void Seed(std::uint32_t seed) override { engine_.seed(seed); }
    int Below(int n) override;

private:
    std::mt19937 engine_;
};
