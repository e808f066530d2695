// An editable copy of a quiz the user may only look at: data/ alone, the
// user's own files, a menu entry; all or nothing.
#include "quizfolder/CopyQuiz.h"

#include "errors/Error.h"
#include "quizfolder/MenuEntry.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>

namespace fs = std::filesystem;

namespace {

// Creates missing parent folders first, because ofstream makes none. The stream is a temporary, so
// the file is closed when the statement ends and can be read or made read-only right after.
void Write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Relative path to bytes, for every regular file below `folder`.
std::map<std::string, std::string> Files(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            // Keys are relative, so a copy can be compared without knowing the temporary folder.
            // is_regular_file follows links, so a copied link to a file would appear here too.
            files[fs::relative(entry.path(), folder).string()] =
                std::string((std::istreambuf_iterator<char>(in)), {});
        }
    return files;
}

// Builds a read-only quiz in a temporary home for each test. Members are initialised in the order
// they are declared, so home has to stay first: the other three take their paths from it.
class CopyQuizTest : public testing::Test {
protected:
    // Four files under data/ belong in a copy. The replaced picture, the lock file and the link
    // must stay out of it.
    CopyQuizTest() {
        Write(from / "data" / "obst.txt", "Apfel\n");
        Write(from / "data" / "apfel.jpg", "jpeg");
        Write(from / "data" / "LICENSES" / "CC0-1.0.txt", "frei");
        Write(from / "data" / "namen" / "apfel.wav", "RIFF");
        Write(from / "ersetzt" / "alt.jpg", "privat");
        Write(from / ".lumivora-sperre", "1");
        Write(home.path() / "geheim.txt", "geheim");
        // The link leads out of the quiz folder, so following it would put a private file into the
        // copy. The loop below skips it because fs::permissions follows links and would change
        // geheim.txt itself.
        fs::create_symlink(home.path() / "geheim.txt", from / "data" / "birne.jpg");
        // Installed read-only, as a quiz for every user is.
        for (const auto& entry : fs::recursive_directory_iterator(from))
            if (!entry.is_symlink())
                fs::permissions(entry.path(), fs::perms::owner_write | fs::perms::group_write,
                                fs::perm_options::remove);
    }
    // Gives the write permission back before the members are destroyed, since files cannot be
    // deleted from a folder that is not writable.
    ~CopyQuizTest() override {
        for (const auto& entry : fs::recursive_directory_iterator(from))
            if (!entry.is_symlink())
                fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add);
    }
    // What the library holds besides the copy: nothing, after a failure.
    std::vector<std::string> Library() const {
        // Hidden names are listed as well, so a leftover working folder would be noticed. The
        // iterator throws on a missing folder, hence the check first.
        std::vector<std::string> names;
        if (fs::exists(library))
            for (const auto& entry : fs::directory_iterator(library))
                names.push_back(entry.path().filename().string());
        return names;
    }

    TempDir home;
    ScopedEnv dataHome{"XDG_DATA_HOME", (home.path() / "share").string()};
    fs::path from = home.path() / "quizze" / "obst";
    fs::path library = home.path() / "Dokumente" / "Lumivora";
};

TEST_F(CopyQuizTest, TheCopyHoldsDataAloneAsTheUsersOwnFilesWithAMenuEntry) {
    const fs::path folder = library / "Obst der 1b";
    const quizfolder::CreatedQuiz copy = quizfolder::CopyQuiz(from, folder, "Obst der 1b");
    EXPECT_EQ(copy.folder, folder);
    // Counts files at any depth below data/, without folders and without the link.
    EXPECT_EQ(copy.files, 4);
    const std::map<std::string, std::string> expected = {{"data/obst.txt", "Apfel\n"},
                                                         {"data/apfel.jpg", "jpeg"},
                                                         {"data/LICENSES/CC0-1.0.txt", "frei"},
                                                         {"data/namen/apfel.wav", "RIFF"}};
    EXPECT_EQ(Files(folder), expected);
    // symlink_status looks at the link itself, so even a link whose target is gone would be found.
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder / "data" / "birne.jpg")));
    // The source is read-only, so a copy that took over its permissions could not be edited.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        EXPECT_NE(entry.status().permissions() & fs::perms::owner_write, fs::perms::none)
            << entry.path();
    EXPECT_EQ(copy.menuEntry, quizfolder::MenuEntryPath(folder));
    EXPECT_EQ(quizfolder::MenuEntryTitle(folder), "Obst der 1b");
    EXPECT_EQ(Library(), std::vector<std::string>{"Obst der 1b"});
}

TEST_F(CopyQuizTest, AFailureLeavesNothingBehind) {
    // Another quiz is there beforehand, which shows that cleaning up after a failure removes no
    // more than the failed copy.
    Write(library / "Schon da" / "datei", "bleibt");
    const struct {
        const char* what;
        fs::path folder;
        std::string title;
        bool menuBlocked;
    } cases[] = {
        {"title no entry can hold", library / "Neu", " ", false},
        {"folder taken", library / "Schon da", "Schon da", false},
        {"menu entry cannot be written", library / "Neu", "Neu", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A file where the applications folder should be.
        ScopedEnv blocked("XDG_DATA_HOME",
                          (c.menuBlocked ? home.path() / "quizze" / "obst" / "data" / "obst.txt"
                                         : home.path() / "share")
                              .string());
        // In the last case title and folder are good and only the menu entry fails: no folder can
        // be made below a regular file. Whatever was copied must be gone again.
        EXPECT_THROW(quizfolder::CopyQuiz(from, c.folder, c.title), errors::Error);
        EXPECT_EQ(Library(), std::vector<std::string>{"Schon da"});
        EXPECT_EQ(Files(library / "Schon da").size(), 1u);
    }
}

} // namespace
