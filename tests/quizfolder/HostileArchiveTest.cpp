/*
 * Feeds damaged, oversized and misleading quiz archives, built in memory with MakeZip, to
 * CheckQuizArchive, UnpackQuizArchive and TakeInQuiz, and requires the same refusal from all
 * three. Most rows add one bad entry to the small quiz that Quiz() builds, so the refusal can only
 * come from that entry. After each row the target folder, the menu folder and the places a path
 * could escape to are inspected. A second test unpacks an acceptable archive, so that a check
 * refusing everything would not pass.
 */
#include "ZipMaker.h"
#include "errors/Error.h"
#include "quizfolder/QuizArchive.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;
using Kind = ZipEntry::Kind;

namespace {

// The name is padded to 15 columns, so the two digits stand in columns 16 and 18, where the quiz
// reads them.
const std::string Catalogue = "Apfel          1 1\n";

// A good quiz's entries with `more` after them.
std::vector<ZipEntry> Quiz(std::vector<ZipEntry> more) {
    // The manifest has to come first: an archive that does not start with it is refused for that
    // reason, and the fault a row is about would never be reached. The entry data/apfel.jpg is the
    // one the duplicate and case twin rows collide with.
    std::vector<ZipEntry> entries{{"lumivora.json", Manifest("Obst")},
                                  {"data/obst.txt", Catalogue},
                                  {"data/apfel.jpg", "jpeg"}};
    // Going last makes an added entry the second of a colliding pair, which fixes the order in
    // which the case twin message names the two.
    entries.insert(entries.end(), more.begin(), more.end());
    return entries;
}

std::string Zeros(std::size_t size) {
    return std::string(size, '\0');
}

// One row of the table. The archive is a std::string because ZIP bytes contain zeros; the other
// two members point to string literals and need no owner.
struct Hostile {
    const char* what;
    std::string archive;
    const char* message; // a part of the German message
};

// Takes an absolute path inside the test's own temporary folder, so the test can look there
// afterwards for a file that should not have been written.
std::vector<Hostile> HostileArchives(const std::string& outside) {
    // The three entries of the base quiz and the 1000 pictures make 1003, over the limit of 1000.
    std::vector<ZipEntry> many = Quiz({});
    for (int i = 0; i < 1000; ++i)
        many.push_back({"data/bild" + std::to_string(i) + "x.jpg", "x"});
    // The truncated row keeps the first half of this archive. A ZIP's directory stands at its end,
    // so the cut loses it.
    const std::string good = MakeZip(Quiz({{"data/birne.jpg", std::string(5000, 'b')}}));
    // The size rows are built to trip one limit each. The two large ones are stored uncompressed,
    // so their ratio stays near one and the hundredfold rule cannot answer first. In the large
    // total row each picture has 32 MiB, under the limit for one entry; together they make exactly
    // 64 MiB, and the manifest, catalogue and small picture push the sum over it. The bomb is
    // compressed but unpacks to 40 MiB, under both size limits, so only its ratio is left to
    // refuse.
    return {
        {"dot-dot", MakeZip(Quiz({{"data/../../boese.jpg", "x"}})),
         "„data/../../boese.jpg“ führt mit „..“ aus dem Quiz-Ordner hinaus"},
        {"absolute", MakeZip(Quiz({{outside, "x"}})), "ist ein absoluter Pfad"},
        // libarchive reads a backslash as the folder separator it is on
        // Windows: such a name is judged as the path it leads to.
        {"backslash dot-dot", MakeZip(Quiz({{"data\\..\\..\\boese.jpg", "x"}})),
         "„data/../../boese.jpg“ führt mit „..“ aus dem Quiz-Ordner hinaus"},
        {"backslash absolute", MakeZip(Quiz({{"\\tmp\\boese.jpg", "x"}})),
         "„/tmp/boese.jpg“ ist ein absoluter Pfad"},
        {"symlink", MakeZip(Quiz({{"data/birne.jpg", "/etc/passwd", Kind::Symlink}})),
         "„data/birne.jpg“ ist eine Verknüpfung (ein symbolischer Link)"},
        {"device", MakeZip(Quiz({{"data/birne.jpg", "", Kind::Device}})),
         "„data/birne.jpg“ ist eine Gerätedatei"},
        {"duplicate", MakeZip(Quiz({{"data/apfel.jpg", "anders"}})),
         "„data/apfel.jpg“ steht zweimal in der Datei"},
        {"case twin", MakeZip(Quiz({{"data/Apfel.jpg", "anders"}})),
         "„data/apfel.jpg“ und „data/Apfel.jpg“ unterscheiden sich nur in der Schreibweise"},
        {"umlaut twin",
         MakeZip(Quiz({{"data/k\xC3\xBCrbis.jpg", "1"}, {"data/ku\xCC\x88rbis.jpg", "2"}})),
         "„data/kürbis.jpg“ steht zweimal in der Datei"}, // libarchive gives both as one
        {"1001 entries", MakeZip(many), "mehr als 1000 Einträge"},
        {"large entry", MakeZip(Quiz({{"data/birne.jpg", Zeros((64 << 20) + 1)}}), {true}),
         "„data/birne.jpg“ ist ausgepackt größer als 64 MiB"},
        {"large total",
         MakeZip(Quiz({{"data/birne.jpg", Zeros(32 << 20)}, {"data/kiwi.jpg", Zeros(32 << 20)}}),
                 {true}),
         "Das Quiz ist ausgepackt größer als 64 MiB"},
        {"bomb", MakeZip(Quiz({{"data/birne.jpg", Zeros(40 << 20)}})),
         "mehr als das Hundertfache ihrer Größe"},
        {"encrypted", MakeZip(Quiz({}), {false, true}), "ist verschlüsselt"},
        {"truncated", good.substr(0, good.size() / 2), "unvollständig oder beschädigt"},
        {"no zip", "Apfel          1 1\nBirne          1 1\n", "keine ZIP-Datei"},
        {"empty", "", "keine ZIP-Datei"},
        {"newer format",
         MakeZip({{"lumivora.json", Manifest("Obst", 2)}, {"data/obst.txt", Catalogue}}),
         "in einem neueren Format weitergegeben"},
        {"no manifest", MakeZip({{"data/obst.txt", Catalogue}}),
         "fehlt am Anfang die Beschreibung „lumivora.json“"},
        {"manifest not JSON", MakeZip({{"lumivora.json", "Obst"}, {"data/obst.txt", Catalogue}}),
         "„lumivora.json“ in der Datei ist unlesbar"},
        {"title with a line break",
         MakeZip({{"lumivora.json", Manifest("Obst\\nmehr")}, {"data/obst.txt", Catalogue}}),
         "Der Titel des Quiz"},
        {"set-aside photos", MakeZip(Quiz({{"ersetzt/foto.jpg", "privat"}})),
         "„ersetzt/foto.jpg“ gehört nicht zu einem Quiz"},
        {"hidden file", MakeZip(Quiz({{"data/.lumivora-sperre", "x"}})),
         "gehört nicht zu einem Quiz"},
        {"other folder", MakeZip(Quiz({{"data/fotos/", "", Kind::Directory}})),
         "„data/fotos/“ gehört nicht zu einem Quiz"},
        {"no catalogue", MakeZip({{"lumivora.json", Manifest("Obst")}, {"data/a.jpg", "x"}}),
         "fehlt der Katalog"},
    };
}

// A directory iterator equals the end iterator when there is no first entry. Hidden names count as
// entries, and a folder that does not exist throws, so the folder must be created beforehand.
bool Empty(const fs::path& folder) {
    return fs::directory_iterator(folder) == fs::directory_iterator();
}

// Every hostile archive is refused by the check, by unpacking and by taking
// it in, with its German message, and leaves nothing behind anywhere.
TEST(HostileArchive, IsRefusedAndLeavesNothingBehind) {
    TempDir dir;
    // Menu entries go below this folder, so a wrongly accepted quiz would leave its entry where
    // the test looks and not in the user's own menu.
    ScopedEnv dataHome{"XDG_DATA_HOME", (dir.path() / "share").string()};
    // With the quiz unpacked to a/b/Obst, the name data/../../boese.jpg leads to a/b/boese.jpg,
    // which the check for an empty parent would notice.
    const fs::path parent = dir.path() / "a" / "b";
    const std::string outside = (dir.path() / "boese.jpg").string();
    fs::create_directories(parent);
    fs::create_directories(dir.path() / "share" / "applications");
    for (const Hostile& row : HostileArchives(outside)) {
        SCOPED_TRACE(row.what);
        // Only errors::Error is caught; another exception type ends the test as a failure.
        // ADD_FAILURE and the EXPECT macros do not stop it, so the remaining calls and rows still
        // run.
        const auto refused = [&](const auto& call) {
            try {
                call();
                ADD_FAILURE() << "taken";
            } catch (const errors::Error& error) {
                EXPECT_EQ(error.kind(), errors::Kind::Refused);
                EXPECT_NE(std::string(error.what()).find(row.message), std::string::npos)
                    << error.what();
            }
        };
        refused([&] { quizfolder::CheckQuizArchive(row.archive); });
        const fs::path file = dir.path() / "quiz.lumivora";
        // The temporary stream is closed at the end of this statement, so the bytes are on disk
        // before the next call opens the file.
        std::ofstream(file, std::ios::binary) << row.archive;
        refused([&] { quizfolder::UnpackQuizArchive(file, parent / "Obst"); });
        refused([&] { quizfolder::TakeInQuiz(file, parent); });
        fs::remove(file);
        // Looking at the whole parent also finds a half-filled or hidden unpacking folder, not
        // just one named Obst.
        EXPECT_TRUE(Empty(parent));
        EXPECT_TRUE(Empty(dir.path() / "share" / "applications"));
        EXPECT_FALSE(fs::exists(dir.path() / "boese.jpg"));
        EXPECT_FALSE(fs::exists(dir.path() / "a" / "boese.jpg"));
    }
}

TEST(HostileArchive, GoodArchiveUnpacksOnlyIntoTheNewFolder) {
    TempDir dir;
    // Shows what must stay allowed next to the refused rows: an entry for data/ itself, a licence
    // text in data/LICENSES and an umlaut in a file name.
    const std::string zip = MakeZip(Quiz({{"data/", "", Kind::Directory},
                                          {"data/LICENSES/CC0-1.0.txt", "frei"},
                                          {"data/k\xC3\xBCrbis.jpg", "k"}}));
    EXPECT_EQ(quizfolder::CheckQuizArchive(zip).title, "Obst");
    const fs::path file = dir.path() / "quiz.lumivora";
    std::ofstream(file, std::ios::binary) << zip;
    fs::create_directory(dir.path() / "neu");
    // The version comes from the manifest, where Manifest() always writes 9.9.9.
    EXPECT_EQ(quizfolder::UnpackQuizArchive(file, dir.path() / "neu" / "Obst").programVersion,
              "9.9.9");
    EXPECT_TRUE(
        fs::is_regular_file(dir.path() / "neu" / "Obst" / "data" / "LICENSES" / "CC0-1.0.txt"));
    EXPECT_TRUE(fs::is_regular_file(dir.path() / "neu" / "Obst" / "data" / "k\xC3\xBCrbis.jpg"));
    // One entry means that Obst is there and no temporary folder was left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "neu"), fs::directory_iterator()),
              1);
    // A folder that is there already is never written into.
    try {
        quizfolder::UnpackQuizArchive(file, dir.path() / "neu" / "Obst");
        ADD_FAILURE() << "unpacked over an existing folder";
    } catch (const errors::Error& error) {
        EXPECT_EQ(error.kind(), errors::Kind::Refused);
    }
}

} // namespace
