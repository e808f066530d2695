// Writes into folders an ordinary user may not change, where only the file
// may be: nothing is written in place, and a step half done is undone. Run as
// root, the checks run in a child as the user nobody, in folders of the
// test's own that nobody can reach.
#include "errors/Error.h"
#include "quizfolder/MenuEntry.h"
#include "quizfolder/SafeFile.h"
#include "quizfolder/SetAside.h"
#include "support/AsOrdinaryUser.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using ordinary_user::Nobody;
using ordinary_user::Unreachable;

// 0 when `write` throws errors::Error with `says`, 1 when it writes, 2 for
// another message.
int RefusedSaying(const std::function<void()>& write, const std::string& says) {
    try {
        write();
    } catch (const errors::Error& error) {
        return std::string(error.what()).find(says) != std::string::npos ? 0 : 2;
    }
    return 1;
}

std::string BytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteFile(const fs::path& path, const std::string& bytes, fs::perms mode) {
    std::ofstream(path, std::ios::binary) << bytes;
    fs::permissions(path, mode);
}

const fs::perms Everyone = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                           fs::perms::group_write | fs::perms::others_read |
                           fs::perms::others_write; // 0666
const fs::perms ReadOnlyFolder = fs::perms::owner_read | fs::perms::owner_exec |
                                 fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec; // 0555

// A folder that may not be written holding a file that may: the file is
// replaced through a new one beside it or not at all, never written in place,
// as a cut-off write in place would lose the old bytes. A menu entry in such
// an applications folder is the same.
TEST(OrdinaryUser, AFileInAFolderThatMayNotBeWrittenIsNeverWrittenInPlace) {
    TempDir place;
    fs::permissions(place.path(), ReadOnlyFolder | fs::perms::owner_write);
    const fs::path folder = place.path() / "schreibgeschuetzt";
    fs::create_directory(folder);
    WriteFile(folder / "obst.txt", "alter Katalog\n", Everyone);
    const fs::path home = place.path() / "home";
    const fs::path applications = home / "share/applications";
    fs::create_directories(applications);
    const fs::path entry = [&] {
        const char* old = std::getenv("XDG_DATA_HOME");
        const std::optional<std::string> kept =
            old ? std::optional<std::string>(old) : std::nullopt;
        setenv("XDG_DATA_HOME", (home / "share").c_str(), 1);
        const fs::path path = quizfolder::MenuEntryPath(place.path() / "quiz");
        kept ? setenv("XDG_DATA_HOME", kept->c_str(), 1) : unsetenv("XDG_DATA_HOME");
        return path;
    }();
    WriteFile(entry, "alter Eintrag\n", Everyone);
    fs::permissions(folder, ReadOnlyFolder);
    fs::permissions(applications, ReadOnlyFolder);
    fs::permissions(home, ReadOnlyFolder);
    fs::permissions(home / "share", ReadOnlyFolder);

    const int written = AsOrdinaryUser(place.path(), [&] {
        return RefusedSaying(
            [&] {
                quizfolder::WriteFileSafely((folder / "obst.txt").string(), "neu\n",
                                            "data/obst.txt");
            },
            "schreibgeschützt");
    });
    // A menu entry names the quiz program beside this test program: from a
    // build tree the user cannot reach (root's home), it is not looked for.
    const fs::path programs = fs::read_symlink("/proc/self/exe").parent_path();
    const int menu = AsOrdinaryUser(place.path(), [&] {
        if (::access(programs.c_str(), X_OK) != 0)
            return 0;
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_DATA_HOME", (home / "share").c_str(), 1);
        return RefusedSaying([&] { quizfolder::WriteMenuEntry(place.path() / "quiz", "Neu"); },
                             "schreibgeschützt");
    });
    for (const fs::path& back : {folder, applications, home, home / "share"})
        fs::permissions(back, fs::perms::owner_all, fs::perm_options::add);
    if (written == Unreachable)
        GTEST_SKIP() << "the user nobody cannot reach " << place.path();
    EXPECT_EQ(written, 0) << "1: written in place, 2: another message";
    EXPECT_EQ(menu, 0) << "1: written in place, 2: another message";
    EXPECT_EQ(BytesOf(folder / "obst.txt"), "alter Katalog\n");
    EXPECT_EQ(BytesOf(entry), "alter Eintrag\n");
}

// Setting a picture aside links it into ersetzt/ and then removes its old
// name. Where the removal is refused (a folder with the sticky bit, a file of
// another user) the link goes again: the picture stays where it was, and no
// second name of it is left in ersetzt/.
TEST(OrdinaryUser, APictureThatCannotLeaveItsFolderIsNotSetAsideHalfway) {
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root: the picture and its folder belong to another user";
    TempDir place;
    fs::permissions(place.path(), ReadOnlyFolder | fs::perms::owner_write);
    const fs::path quiz = place.path() / "quiz";
    fs::create_directories(quiz / "data");
    ASSERT_EQ(chown(quiz.c_str(), Nobody, Nobody), 0);                      // ersetzt/ may be made
    fs::permissions(quiz / "data", fs::perms::all | fs::perms::sticky_bit); // 1777, root's
    WriteFile(quiz / "data/x.jpg", "Bild", Everyone);                       // root's

    const int result = AsOrdinaryUser(place.path(), [&] {
        return RefusedSaying(
            [&] { quizfolder::MoveAside(quiz.string(), (quiz / "data/x.jpg").string()); }, "");
    });
    if (result == Unreachable)
        GTEST_SKIP() << "the user nobody cannot reach " << place.path();
    EXPECT_EQ(result, 0) << "1: moved aside";
    EXPECT_EQ(BytesOf(quiz / "data/x.jpg"), "Bild");
    std::vector<std::string> left;
    std::error_code none;
    for (const auto& file : fs::recursive_directory_iterator(quiz / "ersetzt", none))
        left.push_back(file.path().string());
    EXPECT_EQ(left, std::vector<std::string>{});
}

} // namespace
