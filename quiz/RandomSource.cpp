/*
 * Answers n <= 0 without drawing, because the range 0 to n - 1 would be invalid.
 */
#include "quiz/RandomSource.h"

int TwisterRandom::Below(int n) {
    if (n <= 0)
        return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(engine_);
}
