/*
 * Brings a new picture and, if given, a new catalogue into a quiz folder, undoing earlier steps
 * when a later one fails. A picture to be replaced first gets a second name through LinkAside,
 * then the picture is written, then the catalogue. That second name is the way back, so it must
 * exist before the picture is written.
 */
#include "quizfolder/FolderWrite.h"

#include "errors/Error.h"
#include "quiz/PicturePath.h"
#include "quizfolder/EntryText.h"
#include "quizfolder/SafeFile.h"
#include "quizfolder/SetAside.h"
#include "quizfolder/ShownPath.h"

#include <cstdio>
#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace quizfolder {
namespace {

[[noreturn]] void NotWritten(const std::string& why) {
    throw errors::Error(errors::Kind::NotWritten, why + " Nichts wurde geändert.");
}

// Writes `bytes` to `path`; on failure runs `undo` and says why.
void WriteOrUndo(const std::string& path, const std::string& bytes, const std::string& shown,
                 const std::function<void()>& undo) {
    try {
        WriteFileSafely(path, bytes, shown);
    } catch (const errors::Error& error) {
        // The undo comes before the throw, because the thrown message tells the user that nothing
        // was changed.
        undo();
        NotWritten(error.what());
    }
}

} // namespace

std::string WriteFolderChange(const std::string& directory, const FolderWrite& write) {
    const std::string shownPicture = ShownPath(directory, write.picturePath);
    std::string aside;
    if (write.replacesPicture) {
        try {
            aside = LinkAside(directory, write.picturePath);
        } catch (const errors::Error& error) {
            NotWritten(Quoted(shownPicture) + " ließ sich nicht in den Ordner " +
                       Quoted(ShownPath(directory, (fs::path(directory) / SetAsideFolderName))) +
                       " legen: " + error.what() + ".");
        }
    }
    // The second name goes again: the replaced picture is still in place.
    const auto dropAside = [&] {
        std::error_code ignored;
        if (!aside.empty())
            fs::remove(aside, ignored);
    };
    WriteOrUndo(write.picturePath, write.jpeg, shownPicture, dropAside);
    if (write.catalogue)
        WriteOrUndo(CataloguePath(directory), *write.catalogue,
                    ShownPath(directory, CataloguePath(directory)), [&] {
                        std::error_code ignored;
                        // By now the new picture is in place: an added one is deleted, a replaced
                        // one is overwritten by renaming the old picture back.
                        if (aside.empty())
                            fs::remove(write.picturePath, ignored);
                        else // should this fail, the old picture stays safe in ersetzt/
                            std::rename(aside.c_str(), write.picturePath.c_str());
                    });
    // An empty result means that no picture was replaced.
    return aside.empty() ? "" : ShownPath(directory, aside);
}

} // namespace quizfolder
