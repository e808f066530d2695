/*
 * Describes how to start the programs under test on a run's folder, and builds the quiz folder and
 * photo they work on. FindWay picks an entry from a table; LaunchOf then turns one of its variants
 * into a full command line, with the environment and the folders to watch. The arguments name
 * fruits such as Sorteab and Sortebo, so they rely on the names and picture counts that
 * MakeQuizFolder writes.
 */
#include "Ways.h"

#include "support/EntryLine.h"
#include "support/JpegWriter.h"

#include <QColor>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace crash {
namespace {

constexpr int Fruits = 50; // a quiz has 50 places, all filled

// Counts in base 26 with two letters: 0 gives Sorteaa, 26 gives Sorteba and 40 gives Sortebo. The
// index must stay from 0 to 675 for both to be letters from a to z.
std::string Name(int index) {
    return std::string("Sorte") + static_cast<char>('a' + index / 26) +
           static_cast<char>('a' + index % 26);
}

// The multipliers are odd, so two colours less than 256 apart differ in every channel before
// encoding; 7 gives (3, 125, 115).
std::string Picture(int colour) {
    return EncodeJpeg(20, 30, [colour](int, int) {
        return QColor((colour * 37) % 256, (colour * 91) % 256, (colour * 53) % 256);
    });
}

void Write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

std::vector<std::string> Quiz(const fs::path& root) {
    return {"-o", (root / "quiz").string()};
}

std::vector<std::string> Join(std::vector<std::string> head, const std::vector<std::string>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// Built on the first call and kept until the program ends, so the references FindWay hands out
// stay valid. The argument functions are plain pointers and cannot capture, so root and photo come
// in as parameters.
const std::vector<Way>& Ways() {
    static const std::vector<Way> ways = {
        {"editor",
         {{"editor", false, true,
           [](const fs::path& root, const fs::path&) {
               // The mark must lie in root/mark, the folder LaunchOf watches for this variant.
               return std::vector<std::string>{LUMIVORA_EDITOR_SAVE_DRIVER,
                                               (root / "quiz").string(),
                                               (root / "mark" / "saving").string()};
           }}}},
        {"hinzufuegen",
         {{"hinzufuegen another picture", false, false,
           [](const fs::path& root, const fs::path& photo) {
               return Join({LUMIVORA_KATALOG_PROGRAM, "hinzufuegen", photo.string(), "Sorteaa"},
                           Quiz(root));
           }},
          {"hinzufuegen --bild", false, false,
           [](const fs::path& root, const fs::path& photo) {
               // Sorteab starts with two pictures, so number 2 is already taken.
               return Join({LUMIVORA_KATALOG_PROGRAM, "hinzufuegen", photo.string(), "Sorteab",
                            "--bild", "2"},
                           Quiz(root));
           }},
          {"hinzufuegen --verschieben", false, false,
           [](const fs::path& root, const fs::path& photo) {
               // Sortebo is index 40, so it starts with one picture and in group 3.
               return Join({LUMIVORA_KATALOG_PROGRAM, "hinzufuegen", photo.string(), "Sortebo", "2",
                            "--verschieben"},
                           Quiz(root));
           }}}},
        {"ersetzen",
         {{"ersetzen", false, false,
           [](const fs::path& root, const fs::path& photo) {
               return Join(
                   {LUMIVORA_KATALOG_PROGRAM, "ersetzen", "Sorteab", "Neufrucht", photo.string()},
                   Quiz(root));
           }}}},
        {"anlegen",
         {{"anlegen", true, false,
           [](const fs::path& root, const fs::path&) {
               return std::vector<std::string>{LUMIVORA_KATALOG_PROGRAM, "anlegen",
                                               (root / "quiz").string(), "Crash-Test"};
           }}}},
    };
    return ways;
}

} // namespace

const Way& FindWay(const std::string& name) {
    for (const Way& way : Ways())
        if (way.name == name)
            return way;
    throw std::invalid_argument("no way named " + name);
}

void MakeQuizFolder(const fs::path& folder) {
    std::string catalogue;
    // Counts pictures, not fruits, so a second picture gets a colour of its own: Sorteab takes 2
    // and 3, Sorteac 4 and 5, and the last of the 53 pictures takes 53.
    int colour = 0;
    for (int i = 0; i < Fruits; ++i) {
        const int pictures = i == 1 || i == 2 || i == 4 ? 2 : 1;
        catalogue += EntryLine(Name(i), pictures, i < 15 ? 1 : i < 30 ? 2 : 3) + "\n";
        // Sorteab becomes the file stem sorteab, and its second picture is sorteab2.jpg.
        const std::string stem = "s" + Name(i).substr(1);
        Write(folder / "data" / (stem + ".jpg"), Picture(++colour));
        if (pictures == 2)
            Write(folder / "data" / (stem + "2.jpg"), Picture(++colour));
    }
    Write(folder / "data" / "obst.txt", catalogue);
    Write(folder / "data" / "BILDNACHWEIS.txt", "Bilder: eigene Fotos\n");
    Write(folder / "data" / "LICENSES" / "CC0-1.0.txt", "CC0\n");
}

void MakePhoto(const fs::path& file) {
    Write(file, EncodeJpeg(40, 30, [](int x, int) {
              return x < 20 ? QColor(255, 200, 0) : QColor(0, 200, 255);
          }));
}

Launch LaunchOf(const Variant& variant, const fs::path& root, const fs::path& photo) {
    Launch launch;
    launch.arguments = variant.arguments(root, photo);
    // anlegen writes its menu entry into a home of the run's own.
    launch.environment = {"HOME=" + (root / "home").string(),
                          "XDG_DATA_HOME=" + (root / "home" / "share").string()};
    // With createsQuiz, root/quiz does not exist before the call, so its parent is watched
    // instead.
    if (variant.marksItsStart)
        launch.watched = {root / "mark"};
    else if (variant.createsQuiz)
        launch.watched = {root};
    else
        launch.watched = {root / "quiz", root / "quiz" / "data"};
    // The tool probes the disk and takes its lock in the quiz folder under
    // such names before it reads the photo; its writing starts later.
    launch.notWriting = {".lumivora-"};
    launch.output = root / "log" / "output.txt"; // outside the watched folders
    return launch;
}

} // namespace crash
