// Quizzes for every user: which folders are listed, which count as such a
// quiz, and taking one away with its menu entry.
#include "quizfolder/SystemQuizzes.h"

#include "errors/Error.h"
#include "quizfolder/MenuEntry.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using quizfolder::SystemPlaces;

namespace {

// Creates missing parent folders too, so the tests need not make the root first. The file
// data/obst.txt is what makes a folder count as a quiz.
void MakeQuiz(const fs::path& folder) {
    fs::create_directories(folder / "data");
    std::ofstream(folder / "data/obst.txt") << "Apfel          11\n";
}

// Keeps the order of the input, so a comparison with a list also checks the sorting.
std::vector<std::string> Names(const std::vector<fs::path>& folders) {
    std::vector<std::string> names;
    for (const fs::path& folder : folders)
        names.push_back(folder.filename().string());
    return names;
}

// Each folder or file that must be missing from the list fails for a different reason: a hidden
// name, no catalogue, not a folder, or a link.
TEST(SystemQuizzes, OnlyVisibleFoldersWithACatalogueAreListedByName) {
    TempDir root;
    MakeQuiz(root.path() / "Zoo");
    MakeQuiz(root.path() / "Igelgruppe");
    MakeQuiz(root.path() / ".lumivora-einrichten-42"); // an install under way
    fs::create_directories(root.path() / "ohne Katalog/data");
    root.Write("datei", "kein Ordner");
    MakeQuiz(root.path() / "anderswo");
    // The link's target is a proper quiz, so only being a link can keep Verweis off the list.
    fs::create_directory_symlink(root.path() / "anderswo", root.path() / "Verweis");

    // The order is by bytes, where capitals precede small letters: anderswo comes after Zoo.
    EXPECT_EQ(Names(quizfolder::SystemQuizFolders(root.path())),
              (std::vector<std::string>{"Igelgruppe", "Zoo", "anderswo"}));
    // A root that does not exist gives an empty list and no exception.
    EXPECT_TRUE(quizfolder::SystemQuizFolders(root.path() / "fehlt").empty());
}

TEST(SystemQuizzes, AFolderInTheRootIsOneLinksResolved) {
    TempDir place;
    const fs::path root = place.path() / "quizze";
    MakeQuiz(root / "Zoo");
    // The link lies outside the root and points into it, so its path as written would give the
    // wrong answer.
    fs::create_directory_symlink(root / "Zoo", place.path() / "Verweis");
    // A folder inside a quiz counts, but the root itself does not. The path with two dot-dots
    // leaves the root and comes back to Zoo. The name quizze-nicht begins with the root's name, so
    // comparing the paths as plain text would wrongly take it for a folder inside.
    const struct {
        fs::path folder;
        bool system;
    } cases[] = {
        {root / "Zoo", true},
        {root / "Zoo/data", true},
        {place.path() / "Verweis", true},
        {root / "Zoo/../../quizze/Zoo", true},
        {root, false},
        {place.path(), false},
        {place.path() / "quizze-nicht", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(quizfolder::IsSystemQuiz(c.folder, root), c.system) << c.folder;
}

// Gives each test its own quiz and menu folders in a temporary place, handed to the code under
// test as SystemPlaces.
class RemoveForAll : public testing::Test {
protected:
    TempDir place;
    // Must stay below place, because members are initialised in the order they are declared.
    SystemPlaces places{place.path() / "quizze", place.path() / "applications"};

    // Sets up a quiz with its menu entry and returns the entry's path. The file name is derived
    // from the quiz folder's path, which ties the entry to its quiz.
    fs::path Install(const std::string& name) {
        MakeQuiz(places.quizzes / name);
        fs::create_directories(places.applications);
        const fs::path entry =
            places.applications / quizfolder::MenuEntryFileName(places.quizzes / name);
        std::ofstream(entry) << "[Desktop Entry]\n";
        return entry;
    }
};

TEST_F(RemoveForAll, TakesTheFolderAndItsEntryAndNothingElse) {
    const fs::path entry = Install("Zoo");
    // The second quiz shows that removing one leaves another's entry alone.
    const fs::path other = Install("Igelgruppe");
    quizfolder::RemoveQuizForAll("Zoo", places);
    EXPECT_FALSE(fs::exists(places.quizzes / "Zoo"));
    EXPECT_FALSE(fs::exists(entry));
    EXPECT_TRUE(fs::exists(other));
    EXPECT_EQ(Names(quizfolder::SystemQuizFolders(places.quizzes)),
              std::vector<std::string>{"Igelgruppe"});
    // Counts the raw directory entries, because SystemQuizFolders leaves hidden folders out and
    // would not show a leftover.
    EXPECT_EQ(std::distance(fs::directory_iterator(places.quizzes), fs::directory_iterator()), 1)
        << "a hidden folder was left";
}

// A name that is no installed quiz, or that would lead elsewhere, removes
// nothing and says which quizzes there are.
TEST_F(RemoveForAll, AnUnknownOrLeadingNameRemovesNothing) {
    const fs::path entry = Install("Zoo");
    fs::create_directories(place.path() / "draussen/data");
    // The empty name and the single dot would lead to the root itself, two dots to the folder
    // above it, and ../draussen to a folder that does exist there.
    for (const std::string name : {"Unbekannt", "", ".", "..", "../draussen", "Zoo/data", ".Zoo"}) {
        try {
            quizfolder::RemoveQuizForAll(name, places);
            ADD_FAILURE() << "removed " << name;
        } catch (const errors::Error& error) {
            // All of these names get the answer for an unknown quiz. Zoo is the only one
            // installed, so the message lists just that.
            EXPECT_EQ(error.kind(), errors::Kind::NotFound) << name;
            EXPECT_NE(std::string(error.what()).find("gibt es nicht. Eingerichtet ist: „Zoo“."),
                      std::string::npos)
                << error.what();
        }
    }
    // Looks at the catalogue inside Zoo, since a partly emptied folder would still exist.
    EXPECT_TRUE(fs::exists(places.quizzes / "Zoo/data/obst.txt"));
    EXPECT_TRUE(fs::exists(entry));
    EXPECT_TRUE(fs::exists(place.path() / "draussen/data"));
}

} // namespace
