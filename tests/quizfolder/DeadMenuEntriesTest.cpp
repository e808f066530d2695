// Menu entries whose quiz folder is gone: only entries this program wrote are
// found, and only those whose folder is really gone are removed.
#include "quizfolder/DeadMenuEntries.h"

#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using quizfolder::FindDeadMenuEntries;

namespace {

void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> Names(const std::vector<quizfolder::DeadMenuEntry>& entries) {
    std::vector<std::string> names;
    for (const auto& dead : entries)
        names.push_back(dead.entry.filename().string());
    return names;
}

class DeadMenuEntriesTest : public testing::Test {
protected:
    fs::path Entry(const std::string& folder, const std::string& title) {
        fs::create_directories(home.path() / folder);
        return quizfolder::WriteMenuEntry(home.path() / folder, title);
    }

    TempDir home;
    ScopedEnv dataHome{"XDG_DATA_HOME", (home.path() / "share").string()};
    fs::path applications = home.path() / "share" / "applications";
};

TEST_F(DeadMenuEntriesTest, OnlyOwnEntriesOfFoldersThatAreGoneAreFound) {
    const fs::path gone = Entry("Weg", "Igel\\Obst\n2");
    fs::remove(home.path() / "Weg");
    Entry("Da", "Noch da");
    // Ours in name and text, but Path= names another (gone) folder than the
    // checksum in the name.
    const fs::path moved = Entry("Verschoben", "Verschoben");
    std::ifstream in(moved);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    text.replace(text.find("\nPath=") + 6, 0, "/nirgends");
    Write(moved, text);
    // A folder on a stick that is out.
    const fs::path stick("/media/lehrer/STICK/Quiz");
    Write(quizfolder::MenuEntryPath(stick),
          quizfolder::MenuEntryText(stick, "Stick", home.path() / "lumivora"));
    // Another program's entries, one named like ours.
    Write(applications / "lumivora-fremd-0badc0de.desktop",
          "[Desktop Entry]\nType=Application\nName=Fremd\nPath=/nirgends\n");
    const fs::path other = home.path() / "Anderes";
    Write(applications / "org.example.Anders.desktop",
          quizfolder::MenuEntryText(other, "Anders", home.path() / "lumivora"));

    const auto dead = FindDeadMenuEntries(applications);
    ASSERT_EQ(Names(dead), std::vector<std::string>{gone.filename().string()});
    EXPECT_EQ(dead[0].folder, home.path() / "Weg");
    EXPECT_EQ(dead[0].title, "Igel\\Obst\n2");
    EXPECT_TRUE(FindDeadMenuEntries(home.path() / "fehlt").empty());
}

TEST_F(DeadMenuEntriesTest, RemovingSparesAnEntryWhoseFolderCameBack) {
    const fs::path first = Entry("Eins", "Eins");
    const fs::path second = Entry("Zwei", "Zwei");
    fs::remove(home.path() / "Eins");
    fs::remove(home.path() / "Zwei");
    const auto dead = FindDeadMenuEntries(applications);
    ASSERT_EQ(dead.size(), 2u);
    fs::create_directory(home.path() / "Zwei");
    EXPECT_EQ(quizfolder::RemoveDeadMenuEntries(dead), 1);
    EXPECT_FALSE(fs::exists(first));
    EXPECT_TRUE(fs::exists(second));
}

} // namespace
