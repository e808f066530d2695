#pragma once

#include "quiz/Fruits.h"
#include "window/QuestionVoice.h"

#include <optional>
#include <string>

// Speaks the asked fruit's recorded name, for children who cannot read the
// question yet. Without recordings it does nothing and loads nothing; any
// failure (no player, a bad or missing file, no sound) means silence.
class SpokenQuestion {
public:
    explicit SpokenQuestion(QuestionVoiceLoader load) : load_(std::move(load)) {}

    // Loads the player when data/ holds a recording of a fruit of `fruits`.
    void Prepare(const std::string& workingDir, const TFruits& fruits);
    bool HasVoice() const { return voice_ != nullptr; }

    // A question about the fruit named `name` is shown: plays its recording
    // once, read and checked afresh.
    void Ask(const std::string& workingDir, const std::string& name);
    // Plays the asked fruit's recording again, if it has one.
    void Repeat();
    // No question is shown any more: stops, and leaves nothing to repeat.
    void Forget();

private:
    QuestionVoiceLoader load_;
    std::unique_ptr<QuestionVoice> voice_;
    std::optional<sounds::Recording> asked_;
};
