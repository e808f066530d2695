#pragma once

#include "sounds/Recording.h"

#include <string>

namespace quizfolder {

// What giving a fruit a recording, or taking it away, did.
struct RecordingOutcome {
    std::string fruit;    // the fruit's name as the catalogue has it
    std::string file;     // the recording, e.g. "data/zitrone.wav"
    std::string setAside; // where the recording it replaced or removed went; "" for none
};

// Makes `recording` the recorded name of the fruit `name` (any case), written
// safely; a recording it replaces is set aside first, so nothing is lost.
// Refuses a name no fruit of the quiz has and a recording the quiz would not
// play. Throws errors::Error. The caller holds the quiz's lock.
RecordingOutcome SetRecording(const std::string& directory, const std::string& name,
                              const sounds::Recording& recording);

// Sets the fruit's recording aside into ersetzt/. Refuses a fruit without
// one. Throws errors::Error. The caller holds the quiz's lock.
RecordingOutcome RemoveRecording(const std::string& directory, const std::string& name);

} // namespace quizfolder
