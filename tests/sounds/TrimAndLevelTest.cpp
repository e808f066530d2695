// Cutting silence off a recording and evening out its level. Expected values
// are worked out by hand: sound is what reaches a twentieth of the peak, 50 ms
// are kept on either side, and the peak becomes 29491 (90 % of full scale).
#include "sounds/Recording.h"

#include <gtest/gtest.h>

namespace {

using sounds::Recording;
using sounds::TrimAndLevel;
using Samples = std::vector<std::int16_t>;

Samples Repeat(std::size_t count, std::int16_t value) {
    return Samples(count, value);
}

Samples Join(std::initializer_list<Samples> parts) {
    Samples out;
    for (const Samples& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

TEST(TrimAndLevel, CutsQuietEndsKeepingAMargin) {
    // 1000 samples a second: the margin is 50 samples. Noise at 99 lies below
    // a twentieth of the peak (100) and is cut with the silence.
    const Recording in{
        1000, Join({Repeat(100, 0), Repeat(30, 99), {1000, -2000, 100}, Repeat(200, -99)})};
    const Recording out = TrimAndLevel(in);
    EXPECT_EQ(out.sampleRate, 1000);
    // From 50 before the first loud sample (index 130) to 50 after the last
    // (index 132).
    const Samples expected =
        Join({Repeat(20, 0), Repeat(30, 1460), {14746, -29491, 1475}, Repeat(50, -1460)});
    EXPECT_EQ(out.samples, expected);
}

TEST(TrimAndLevel, KeepsWhatIsCloseToTheEnds) {
    // Sound within the margin of both ends: nothing is cut, a quiet recording
    // is raised to the level.
    const Recording out = TrimAndLevel({8000, {0, 100, -50, 0}});
    EXPECT_EQ(out.samples, (Samples{0, 29491, -14746, 0}));
}

TEST(TrimAndLevel, LowersTheLoudestPossibleSample) {
    const Recording out = TrimAndLevel({8000, {-32768, 16384}});
    EXPECT_EQ(out.samples, (Samples{-29491, 14746}));
}

TEST(TrimAndLevel, SilenceLeavesNothing) {
    EXPECT_TRUE(TrimAndLevel({8000, Repeat(500, 0)}).samples.empty());
    EXPECT_TRUE(TrimAndLevel({8000, {}}).samples.empty());
}

} // namespace
