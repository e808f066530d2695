/*
 * Works out what data/ is to hold after a save, without writing anything. PlanFolder first gives
 * the pictures and usable recordings of the new state their paths, then reads the catalogue on
 * disk to learn which files belonged to it. A last walk over data/ carries along what is neither
 * planned, nor set aside as an old file, nor the catalogue itself. The steps share sets of paths
 * relative to data/, so the planning has to be complete before the walk begins.
 */
#include "editor/model/FolderPlan.h"

#include "errors/Error.h"
#include "errors/Exceptions.h"
#include "quiz/PicturePath.h"
#include "quizfolder/EntryText.h"
#include "quizfolder/Recordings.h"

#include <algorithm>
#include <set>

namespace fs = std::filesystem;

namespace editor {
namespace {

// `path` below `base`, or empty when it lies elsewhere (a name with "..").
fs::path Below(const fs::path& base, const fs::path& path) {
    // Purely lexical, so the file need not exist. With base q/data, the path q/data/a/../b.jpg
    // gives b.jpg, while q/data/../x.jpg gives ../x.jpg and is turned down.
    const fs::path relative = path.lexically_normal().lexically_relative(base.lexically_normal());
    if (relative.empty() || relative.is_absolute() || *relative.begin() == "..")
        return {};
    return relative;
}

// The recordings of the entries of `listing`, below data/.
std::set<fs::path> RecordingsNamed(const std::string& folder,
                                   const quizfolder::CatalogueListing& listing) {
    const fs::path data = fs::path(folder) / "data";
    std::set<fs::path> named;
    for (const quizfolder::ListedLine& line : listing.lines)
        if (line.kind == quizfolder::LineKind::Entry)
            if (fs::path relative = Below(
                    data, RecordingFile(folder,
                                        listing.fruits[static_cast<std::size_t>(line.entry)].Name));
                !relative.empty())
                named.insert(std::move(relative));
    return named;
}

} // namespace

std::string RecordingFile(const std::string& folder, const std::string& name) {
    return quizfolder::RecordingPath(folder, name);
}

std::vector<fs::path> PicturesNamed(const std::string& folder,
                                    const quizfolder::CatalogueListing& listing) {
    const fs::path data = fs::path(folder) / "data";
    // Two entries of one name list the same paths twice here; PlanFolder removes the repeats by
    // putting them into a set.
    std::vector<fs::path> named;
    for (const quizfolder::ListedLine& line : listing.lines) {
        if (line.kind != quizfolder::LineKind::Entry)
            continue;
        const TFruit& fruit = listing.fruits[static_cast<std::size_t>(line.entry)];
        for (int number = 1; number <= std::max(fruit.Pictures, 1); ++number)
            if (fs::path relative = Below(data, PicturePath(folder, fruit.Name, number));
                !relative.empty())
                named.push_back(std::move(relative));
    }
    return named;
}

FolderPlan PlanFolder(const std::string& folder, const DocumentState& state,
                      const quizfolder::CatalogueListing& listing) {
    const fs::path data = fs::path(folder) / "data";
    FolderPlan plan;
    // Holds the paths of pictures and recordings alike, so no file is planned twice, and the walk
    // at the end can ask one set.
    std::set<fs::path> planned;
    for (const quizfolder::ListedLine& line : listing.lines) {
        if (line.kind != quizfolder::LineKind::Entry)
            continue;
        const auto entry = static_cast<std::size_t>(line.entry);
        const TFruit& fruit = listing.fruits[entry];
        const std::vector<Picture>& pictures = state.pictures[entry];
        // The number of pictures comes from the state, not from the count in the catalogue line.
        // Index 0 is picture 1, hence the + 1 below.
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            const fs::path relative =
                Below(data, PicturePath(folder, fruit.Name, static_cast<int>(i) + 1));
            // The catalogue's own path is refused as well, since a picture planned there would
            // collide with it.
            if (relative.empty() || relative == "obst.txt")
                throw errors::Error(
                    errors::Kind::Refused,
                    "Die Bilder von " + quizfolder::Quoted(fruit.Name) +
                        " lägen außerhalb des Ordners data; bitte die Frucht umbenennen.");
            // Two fruits of one name share their files: the first one's stay.
            if (planned.insert(relative).second)
                plan.pictures.push_back({relative, pictures[i]});
        }
    }

    // A recording that cannot be used stays where it is, not planned anew.
    std::set<fs::path> keptAsIs;
    for (const quizfolder::ListedLine& line : listing.lines) {
        if (line.kind != quizfolder::LineKind::Entry)
            continue;
        const auto entry = static_cast<std::size_t>(line.entry);
        const RecordingRef& recording = state.recordings[entry];
        if (!recording)
            continue;
        const fs::path relative = Below(data, RecordingFile(folder, listing.fruits[entry].Name));
        // Unlike a picture, a recording whose path leads out of data/ does not stop the plan; it
        // is left out.
        if (relative.empty())
            continue;
        if (!recording->sound) {
            // Kept only if the file lies exactly where this fruit's recording belongs. After a
            // renaming the two paths differ, and the file is treated like any other recording of
            // the old catalogue.
            if (recording->file == (data / relative).string())
                keptAsIs.insert(relative);
        } else if (planned.insert(relative).second) {
            plan.recordings.push_back({relative, recording});
        }
    }

    std::set<fs::path> oldFiles;
    try {
        // Read from the disk, so this is the catalogue that the save replaces, not the one in
        // `state`.
        const quizfolder::CatalogueListing old =
            quizfolder::ReadCatalogueListing(CataloguePath(folder));
        for (fs::path& relative : PicturesNamed(folder, old))
            oldFiles.insert(std::move(relative));
        for (const fs::path& relative : RecordingsNamed(folder, old))
            oldFiles.insert(relative);
    } catch (const errors::Error&) {
        // Without a readable catalogue no file is known as one of its pictures.
    }
    // A file where a fruit without a recording would have one, e.g. left
    // from an earlier fruit of that name, is set aside: the quiz would play it.
    for (const fs::path& relative : RecordingsNamed(folder, listing))
        oldFiles.insert(relative);
    // This has to come after both sources of oldFiles, because either may have added the path of a
    // recording that is to stay.
    for (const fs::path& relative : keptAsIs)
        oldFiles.erase(relative);

    std::error_code error;
    // The walk reports a folder before what lies in it, which gives `carried` the order that
    // BuildShadow relies on. Links to folders are reported but not entered.
    for (auto it = fs::recursive_directory_iterator(data, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        const fs::path relative = it->path().lexically_relative(data);
        if (relative == "obst.txt" || planned.count(relative) || oldFiles.count(relative))
            continue;
        // A folder in the way of a picture, e.g. one named apfel2.jpg, goes as a whole.
        bool inPlanned = false;
        // If apfel2.jpg is planned and a folder of that name holds a.txt, the folder itself is
        // passed over by the test above, and apfel2.jpg/a.txt here because of its parent.
        for (fs::path up = relative.parent_path(); !up.empty(); up = up.parent_path())
            inPlanned = inPlanned || planned.count(up) > 0;
        if (!inPlanned)
            plan.carried.push_back(relative);
    }
    // A walk that broke off must not count as complete: files it did not reach would be missing
    // from `carried`.
    if (error)
        throw errors::Error(errors::Kind::Refused,
                            "Der Ordner " + quizfolder::Quoted(data.string()) +
                                " lässt sich nicht lesen – fehlt die Leseberechtigung?");
    return plan;
}

} // namespace editor
