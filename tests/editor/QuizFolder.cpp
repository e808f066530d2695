/*
 * Builds a complete small quiz on disk for the editor's tests and reads folders back for
 * comparison. The constructor writes a valid quiz; a test then changes `lines` or single files and
 * calls WriteCatalogue, since changes to `lines` reach the disk only there. ReadFolder goes
 * through the quiz's own catalogue reader, so what it returns can be held against a document's
 * table and pictures.
 */
#include "QuizFolder.h"

#include "quiz/CatalogueReader.h"
#include "support/JpegWriter.h"

#include <QString>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes exact. A file that cannot be opened gives an empty string, the same
// as an empty file.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace

QuizFolder::QuizFolder() {
    fs::create_directories(dir_.path() / "data" / "LICENSES");
    for (int i = 0; i < FruitSlots; ++i) {
        lines.push_back(EntryLine(Name(i), 1, i < 15 ? 1 : i < 30 ? 2 : 3));
        // Puts a small "s" in place of the capital, as picture files carry the fruit's name in
        // lower case: "Sorteab" has data/sorteab.jpg.
        Write("data/s" + Name(i).substr(1) + ".jpg", Picture(i));
    }
    Write("data/BILDNACHWEIS.txt", "Bilder: eigene Fotos\n");
    Write("data/LICENSES/CC0-1.0.txt", "CC0\n");
    WriteCatalogue();
}

// Two letters count in base 26: 0 gives "Sorteaa", 30 gives "Sortebe". Indexes up to 675 stay
// within a to z.
std::string QuizFolder::Name(int index) {
    return std::string("Sorte") + static_cast<char>('a' + index / 26) +
           static_cast<char>('a' + index % 26);
}

std::string QuizFolder::Picture(int colour) {
    return EncodeJpeg(20, 30, [colour](int, int) {
        // Colour 3 gives (111, 17, 159), the green being 273 - 256. As 37 is odd, the red alone
        // differs for all numbers from 0 to 255.
        return QColor((colour * 37) % 256, (colour * 91) % 256, (colour * 53) % 256);
    });
}

void QuizFolder::WriteCatalogue() const {
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\n";
    Write("data/obst.txt", bytes);
}

void QuizFolder::Write(const std::string& relative, const std::string& bytes) const {
    fs::create_directories((dir_.path() / relative).parent_path());
    dir_.Write(relative, bytes);
}

std::string QuizFolder::Read(const std::string& relative) const {
    return ReadFile(dir_.path() / relative);
}

bool QuizFolder::Exists(const std::string& relative) const {
    return fs::exists(dir_.path() / relative);
}

QImage OneColourPhoto(QColor colour) {
    QImage image(20, 30, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

bool SameTable(const TFruits& a, const TFruits& b) {
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].Name != b[i].Name || a[i].AltName1 != b[i].AltName1 ||
            a[i].AltName2 != b[i].AltName2 || a[i].SimilarTo != b[i].SimilarTo ||
            a[i].Pictures != b[i].Pictures || a[i].Group != b[i].Group)
            return false;
    return true;
}

ReadBack ReadFolder(const std::string& folder) {
    ReadBack back;
    const std::string catalogue = ReadFile(fs::path(folder) / "data/obst.txt");
    try {
        // Entries read before a rejected line stay in the table, so the exception is no reason to
        // give up the result.
        ReadCatalogue(std::string_view(catalogue), back.fruits);
    } catch (const EConvertError&) {
        // The quiz stops at a line it rejects; the table is what it read.
    }
    for (const TFruit& fruit : back.fruits) {
        if (fruit.Name.empty())
            continue;
        // QString also lowers umlauts, which in UTF-8 take more than one byte: "Äpfelchen" becomes
        // "äpfelchen".
        const std::string stem = QString::fromStdString(fruit.Name).toLower().toStdString();
        // Picture 1 has no number in its file name, and it is looked up even for a count of 0. A
        // count of 2 for "Kiwi" gives kiwi.jpg and kiwi2.jpg.
        for (int number = 1; number <= std::max(fruit.Pictures, 1); ++number) {
            const std::string name =
                stem + (number >= 2 ? std::to_string(number) : std::string()) + ".jpg";
            const fs::path path = fs::path(folder) / "data" / name;
            // The marker keeps a missing file apart from an empty one.
            back.pictures[name] = fs::exists(path) ? ReadFile(path) : std::string("(fehlt)");
        }
    }
    return back;
}

std::map<std::string, std::string> FilesBelow(const std::string& folder, const std::string& sub) {
    std::map<std::string, std::string> files;
    const fs::path base = fs::path(folder) / sub;
    // With an error code, a folder that does not exist gives an empty map instead of an exception.
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(base, error);
         !error && it != fs::recursive_directory_iterator(); ++it)
        if (it->is_regular_file())
            files[it->path().lexically_relative(base).string()] = ReadFile(it->path());
    return files;
}
