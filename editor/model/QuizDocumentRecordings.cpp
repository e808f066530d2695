// The edits of the fruits' spoken names. A recording is checked as the quiz
// checks the file before it plays it, so the document never holds one that
// the quiz would refuse.
#include "editor/model/FolderPlan.h"
#include "editor/model/QuizDocument.h"
#include "errors/Error.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace editor {
namespace {

// `recording` as the quiz would read it back from its file.
RecordingRef Checked(const sounds::Recording& recording) {
    auto data = std::make_shared<RecordingData>();
    data->sound =
        std::make_shared<const sounds::Recording>(sounds::ReadWav(sounds::WavBytes(recording)));
    return data;
}

} // namespace

RecordingRef QuizDocument::FolderRecording(const TFruit& fruit) const {
    const std::string path = RecordingFile(folder_, fruit.Name);
    std::error_code error;
    if (!fs::exists(fs::symlink_status(path, error)))
        return nullptr;
    auto recording = std::make_shared<RecordingData>();
    recording->file = path;
    recording->generation = generation_;
    try {
        recording->sound = std::make_shared<const sounds::Recording>(
            sounds::ReadWavFile(path, fs::path(path).lexically_relative(folder_).string()));
    } catch (const errors::Error& failure) {
        recording->problem = failure.what();
    }
    return recording;
}

Refusal QuizDocument::SetRecording(int slot, const sounds::Recording& recording) {
    if (Refusal refusal = CheckEditable(slot))
        return refusal;
    return Planned([&] {
        DocumentState next = state_;
        next.recordings[Index(slot)] = Checked(recording);
        Push(QStringLiteral("Namen aufnehmen"), std::move(next));
    });
}

Refusal QuizDocument::RemoveRecording(int slot) {
    if (Refusal refusal = CheckEditable(slot))
        return refusal;
    if (!RecordingOf(slot))
        return "Diese Frucht hat keine Aufnahme.";
    DocumentState next = state_;
    next.recordings[Index(slot)] = nullptr;
    Push(QStringLiteral("Aufnahme löschen"), std::move(next));
    return std::nullopt;
}

Refusal
QuizDocument::SpeakMissingNames(const std::function<sounds::Recording(const std::string&)>& speak) {
    if (readOnly_)
        return CheckEditable(0); // the catalogue stays as it is, so a rejected line is no matter
    DocumentState next = state_;
    int spoken = 0;
    const Refusal failed = Planned([&] {
        for (const quizfolder::ListedLine& line : listing_.lines) {
            if (line.kind != quizfolder::LineKind::Entry)
                continue;
            RecordingRef& recording = next.recordings[Index(line.entry)];
            if (recording && recording->sound)
                continue;
            recording = Checked(speak(Fruit(line.entry).Name));
            ++spoken;
        }
    });
    if (failed)
        return failed;
    if (spoken == 0)
        return "Jede Frucht hat schon eine Aufnahme.";
    Push(QStringLiteral("Computerstimme für Früchte ohne Aufnahme"), std::move(next));
    return std::nullopt;
}

} // namespace editor
