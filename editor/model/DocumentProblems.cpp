/*
 * Checks a quiz folder as a save would leave it, without changing that folder. BuildShadow
 * rebuilds data/ in a shadow folder from the plan, with links where a file already lies in the
 * right state and written bytes elsewhere; the folder check then runs on the shadow, with the
 * catalogue given to it as `listing`. File system errors during the building are not reported, so
 * whatever could not be made is absent when the check looks.
 */
#include "editor/model/DocumentProblems.h"

#include "quizfolder/CheckQuiz.h"
#include "sounds/Recording.h"

#include <fstream>

namespace fs = std::filesystem;

namespace editor {
namespace {

void Write(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The shadow's data/: links to the files that a save would keep or link, and
// the bytes of the others.
void BuildShadow(const std::string& folder, const fs::path& shadow, const FolderPlan& plan,
                 int generation) {
    const fs::path data = shadow / "data";
    std::error_code error;
    // Starting from nothing keeps entries of an earlier check from lingering. remove_all deletes
    // the links themselves, not the files they point to.
    fs::remove_all(data, error);
    fs::create_directories(data, error);
    const fs::path source = fs::path(folder) / "data";
    for (const fs::path& relative : plan.carried) {
        // Real folders are made anew rather than linked, so that a picture written below one lands
        // in the shadow and not in the quiz folder. symlink_status does not follow links, so a
        // link to a folder is itself linked.
        if (fs::is_directory(fs::symlink_status(source / relative, error)))
            fs::create_directories(data / relative, error);
        else
            fs::create_symlink(source / relative, data / relative, error);
    }
    for (const PlannedPicture& planned : plan.pictures) {
        const PictureData& picture = *planned.picture;
        const fs::path target = data / planned.relative;
        fs::create_directories(target.parent_path(), error);
        // A hint of another generation may name a file that has since moved, so the bytes are
        // written instead. A picture whose bytes cannot be had gets no file.
        if (picture.generation == generation && !picture.file.empty())
            fs::create_symlink(picture.file, target, error);
        else if (const auto bytes = PictureBytes(picture))
            Write(target, *bytes);
    }
    for (const PlannedRecording& planned : plan.recordings) {
        const fs::path target = data / planned.relative;
        fs::create_directories(target.parent_path(), error);
        const RecordingData& recording = *planned.recording;
        if (recording.generation == generation && !recording.file.empty())
            fs::create_symlink(recording.file, target, error);
        else
            Write(target, sounds::WavBytes(*recording.sound));
    }
}

} // namespace

quizfolder::Problems CheckAsSaved(const std::string& folder, const std::string& shadow,
                                  const FolderPlan& plan,
                                  const quizfolder::CatalogueListing& listing, int generation) {
    BuildShadow(folder, shadow, plan, generation);
    return quizfolder::CheckQuiz(shadow, listing).problems;
}

} // namespace editor
