// The computer voice through the system's espeak-ng: a name becomes a
// recording the quiz can play, and missing voice data is a German refusal.
#include "sounds/ComputerVoice.h"

#include "errors/Error.h"
#include "support/TempDir.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>

namespace {

TEST(ComputerVoice, SpeaksANameAsAPlayableRecording) {
    const sounds::Recording spoken = sounds::SpeakGerman("Zitrone");
    // A word: longer than a fifth of a second, far below the ten allowed.
    EXPECT_GT(spoken.samples.size(), static_cast<std::size_t>(spoken.sampleRate / 5));
    EXPECT_LT(spoken.samples.size(), static_cast<std::size_t>(spoken.sampleRate * 3));
    const auto [low, high] = std::minmax_element(spoken.samples.begin(), spoken.samples.end());
    EXPECT_EQ(std::max(-static_cast<int>(*low), static_cast<int>(*high)), 29491); // levelled
    const sounds::Recording read = sounds::ReadWav(sounds::WavBytes(spoken));
    EXPECT_EQ(read.samples, spoken.samples);
}

// The first use in a process reads the voice data: a process of its own.
void SpeakWithoutData(const std::string& folder) {
    try {
        sounds::SpeakGerman("Zitrone", folder);
    } catch (const errors::Error& error) {
        std::cerr << error.what() << '\n';
        std::exit(error.kind() == errors::Kind::NotFound ? 3 : 4);
    }
    std::exit(0);
}

TEST(ComputerVoice, MissingVoiceDataIsRefusedInGerman) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempDir empty;
    EXPECT_EXIT(SpeakWithoutData(empty.path().string()), testing::ExitedWithCode(3),
                "„espeak-ng-data“ installieren");
}

} // namespace
