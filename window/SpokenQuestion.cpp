/*
 * Plays the WAV recording of a fruit's name through a voice that Prepare loads once it finds the
 * first recorded fruit. Ask keeps the recording in asked_, so Repeat plays it without reading the
 * file again. Until a voice exists, Ask, Repeat and Forget make no sound.
 */
#include "window/SpokenQuestion.h"

#include "quiz/PicturePath.h"

#include <filesystem>

namespace {

bool HasRecording(const std::string& workingDir, const TFruit& fruit) {
    std::error_code error; // an unreadable folder: no recording
    return !fruit.Name.empty() &&
           std::filesystem::is_regular_file(RecordingPath(workingDir, fruit.Name), error);
}

} // namespace

void SpokenQuestion::Prepare(const std::string& workingDir, const TFruits& fruits) {
    if (voice_)
        return;
    for (const TFruit& fruit : fruits) {
        if (HasRecording(workingDir, fruit)) {
            voice_ = load_();
            return;
        }
    }
}

void SpokenQuestion::Ask(const std::string& workingDir, const std::string& name) {
    // Dropping the previous recording first means a failed read leaves Repeat nothing old to play.
    Forget();
    if (!voice_)
        return;
    try {
        asked_ = sounds::ReadWavFile(RecordingPath(workingDir, name));
    } catch (...) {
        return; // no recording, or a bad one: silence
    }
    voice_->Play(*asked_);
}

void SpokenQuestion::Repeat() {
    if (voice_ && asked_)
        voice_->Play(*asked_);
}

void SpokenQuestion::Forget() {
    if (voice_ && asked_)
        voice_->Stop();
    asked_.reset();
}
