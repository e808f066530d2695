#pragma once

#include "sounds/Recording.h"

#include <functional>
#include <memory>

// Plays a fruit's recorded name. The player lives in a module of its own,
// which alone links the sound library: a quiz without recordings never loads
// it, and so starts and runs as a quiz without sound always has.
class QuestionVoice {
public:
    virtual ~QuestionVoice() = default;
    // Plays `recording` from its start, ending whatever played before. No
    // sound device, or a sound that fails, means silence: it never throws.
    virtual void Play(const sounds::Recording& recording) = 0;
    virtual void Stop() = 0;
};

// Makes the quiz's player; null when there is none. Tests give a fake one.
using QuestionVoiceLoader = std::function<std::unique_ptr<QuestionVoice>()>;

// Loads the module installed beside the program and makes its player; null
// when the module is missing or cannot be loaded.
std::unique_ptr<QuestionVoice> LoadQuestionVoice();

// The module's one exported function, looked up by this name: a new player,
// owned by the caller. The module stays loaded for the rest of the run.
extern "C" {
using MakeQuestionVoice = QuestionVoice* (*)();
}
inline constexpr char MakeQuestionVoiceName[] = "lumivora_make_question_voice";
