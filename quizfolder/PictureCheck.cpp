/*
 * Compares the pictures a catalogue promises with the files that are there and turns each
 * difference into a problem with a line, a column and advice in German. The accepted entries are
 * gone through first: their pictures are looked up, loaded and measured, and each expected path is
 * noted in a shared set. Only then is data/ searched for picture files that are not in that set,
 * so the order of the two passes matters: with an unfilled set, pictures in use would be reported
 * as unused.
 */
#include "quizfolder/PictureCheck.h"

#include "errors/Exceptions.h"
#include "pictures/Photo.h"
#include "pictures/PictureErrors.h"
#include "pictures/PictureFile.h"
#include "quiz/CatalogueRules.h"
#include "quiz/PicturePath.h"
#include "quiz/Utf8Text.h"
#include "quizfolder/CatalogueProblems.h"
#include "quizfolder/CountedMessages.h"
#include "quizfolder/EntryText.h"
#include "quizfolder/NameRules.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

namespace fs = std::filesystem;

namespace quizfolder {
using pictures::PictureBox;
namespace {

// Returns at most `bytes` bytes from the start of the file. The string is cut to what was really
// read, so a short file gives a short result and one that cannot be opened gives "".
std::string Head(const std::string& path, std::size_t bytes) {
    std::ifstream in(path, std::ios::binary);
    std::string head(bytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(bytes));
    head.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return head;
}

// A JPEG stream closes with the marker FF D9. Opening at the end makes tellg() the file's size, so
// files of fewer than two bytes are turned away before the seek.
bool EndsWithEndMarker(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in || in.tellg() < 2)
        return false;
    in.seekg(-2, std::ios::end);
    char tail[2]{};
    in.read(tail, 2);
    return tail[0] == '\xFF' && tail[1] == '\xD9';
}

// What a file that is no JPEG is instead, by Qt's look at its first bytes.
std::string OtherFormat(const std::string& path) {
    // The buffer reads from `head` without owning it, so `head` has to outlive it.
    QByteArray head = QByteArray::fromStdString(Head(path, 64));
    QBuffer buffer(&head);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray format = QImageReader::imageFormat(&buffer);
    if (!format.isEmpty())
        return ", sondern ein " + format.toUpper().toStdString() + "-Bild";
    // HEIC files carry "ftyp" in bytes 4 to 7, but so do other formats of the same container
    // family, hence the "wohl" in the message. Qt is asked first and wins when it recognises the
    // format.
    if (head.mid(4, 4) == "ftyp")
        return ", sondern wohl ein HEIC-Foto";
    return {};
}

// Why the quiz could not show a picture file that is there, or nothing.
std::optional<Problem> CheckPictureFile(const std::string& path, const std::string& shown,
                                        Severity severity, const std::string& renew) {
    const auto problem = [&](ProblemKind kind, std::string text) {
        return Problem{0, 1, severity, Quoted(shown) + " " + std::move(text)}.About(kind);
    };
    std::error_code error;
    if (fs::is_directory(path, error))
        return problem(ProblemKind::PictureIsFolder,
                       "ist ein Ordner, kein Bild. Bitte den Ordner umbenennen.");
    QImage picture;
    try {
        // A file that cannot be opened is handled apart from one with bad contents, since only the
        // latter can be examined further by its bytes.
        picture = LoadPictureFile(path);
    } catch (const EFOpenError&) {
        return problem(ProblemKind::PictureUnreadable,
                       "lässt sich nicht öffnen, wohl weil die Leseberechtigung fehlt; das Quiz "
                       "meldet dann „Unable to open file“. Bitte die Datei für alle lesbar machen "
                       "(im Dateimanager unter Eigenschaften, Berechtigungen).");
    } catch (const Exception&) {
        // The cause is narrowed down in steps: a wrong start means another format, a right start
        // without the end marker means a cut file, and a file with both is damaged or too large.
        // Testing the end first would call a PNG a cut JPEG.
        if (!Head(path, 3).starts_with("\xFF\xD8\xFF"))
            return problem(ProblemKind::PictureNotJpeg,
                           "ist kein JPEG-Bild" + OtherFormat(path) +
                               ". Das Quiz zeigt nur JPEG; „" + renew +
                               "“ macht aus einem Foto ein passendes Bild an seiner Stelle.");
        if (!EndsWithEndMarker(path))
            return problem(ProblemKind::PictureCut,
                           "ist abgeschnitten: die Datei endet mitten im Bild. Das Quiz meldet "
                           "„JPEG error“. Ein neues Bild aus einem Foto: „" +
                               renew + "“.");
        return problem(ProblemKind::PictureDamaged,
                       "ist beschädigt oder zu groß: das Quiz kann es nicht lesen und meldet "
                       "„JPEG error“. Ein neues Bild aus einem Foto: „" +
                           renew + "“.");
    }
    // Loading can also succeed without giving an image; that is a problem of its own, not an
    // exception.
    if (picture.isNull())
        return problem(ProblemKind::PictureEmpty,
                       "ist leer: das Quiz zeigt an seiner Stelle nichts.");
    const int width = picture.width();
    const int height = picture.height();
    // A picture exactly as large as the box still fits, and smaller ones are no problem either.
    if (width <= PictureBox.width() && height <= PictureBox.height())
        return std::nullopt;
    // Names only the sides that stick out. A picture 100 pixels wider and 20 higher than the box
    // gives "100 Pixel der Breite und 20 Pixel der Höhe"; if only the height is too large, the "
    // und " is left out.
    std::string cut;
    if (width > PictureBox.width())
        cut = std::to_string(width - PictureBox.width()) + " Pixel der Breite";
    if (height > PictureBox.height())
        cut += (cut.empty() ? "" : " und ") + std::to_string(height - PictureBox.height()) +
               " Pixel der Höhe";
    Problem tooLarge =
        problem(ProblemKind::PictureTooLarge,
                "ist " + std::to_string(width) + " × " + std::to_string(height) +
                    " Pixel groß; das Quiz zeigt davon nur die Mitte, " +
                    std::to_string(PictureBox.width()) + " × " +
                    std::to_string(PictureBox.height()) + " Pixel, und schneidet " + cut +
                    " ab. „" + renew + "“ macht aus dem Foto ein Bild in passender Größe.");
    // Overrides the caller's severity: the quiz still shows the middle of such a picture, so it is
    // a warning even for a fruit that is asked.
    tooLarge.severity = Severity::Warning;
    return tooLarge;
}

// Works on the text of the paths alone, without touching the disk: "quiz/data/apfel.jpg" seen from
// "quiz" becomes "data/apfel.jpg".
std::string Relative(const std::string& directory, const std::string& path) {
    return fs::path(path).lexically_relative(directory).generic_string();
}

// Picture-like files the quiz might have been meant to show, such as a photo
// copied into data/ instead of imported: each gets a warning that names it.
bool LooksLikePicture(const fs::path& file) {
    static const std::set<std::string> extensions{".jpg",  ".jpeg", ".jpe",  ".jfif", ".png",
                                                  ".gif",  ".bmp",  ".webp", ".heic", ".heif",
                                                  ".avif", ".tif",  ".tiff"};
    // Lower case first, so that ".JPG" from a camera is found in the set as well.
    return extensions.count(utf8::LowerCase(file.extension().string())) > 0;
}

// Checks all pictures of one entry. `line` must be an accepted entry, because its `entry` is used
// as an index into listing.fruits. `used` and `count` grow from call to call, and missing pictures
// count as checked too.
void CheckFruitPictures(const std::string& directory, const CatalogueListing& listing,
                        const ListedLine& line, std::set<std::string>& used, PictureCount& count,
                        Problems& problems) {
    const TFruit& fruit = listing.fruits[static_cast<std::size_t>(line.entry)];
    // A fruit outside the quiz's groups is never shown: its pictures cannot fail.
    const Severity severity = IsEligible(fruit, QuizGroups) ? Severity::Error : Severity::Warning;
    // At least one picture is looked for, even when the catalogue gives a count of 0.
    const int pictures = std::max(fruit.Pictures, 1);
    std::vector<int> missing;
    for (int number = 1; number <= pictures; ++number) {
        const std::string path = PicturePath(directory, fruit.Name, number);
        // Normalised, because CheckUnusedFiles compares paths as text: "./data/apfel.jpg" and
        // "data/apfel.jpg" have to be the same entry.
        used.insert(fs::path(path).lexically_normal().string());
        ++count.checked;
        std::error_code error;
        if (!fs::exists(path, error)) {
            missing.push_back(number);
            continue;
        }
        // The command line that makes a new picture N from a photo.
        const std::string renew = "lumivora-katalog hinzufuegen FOTO " + CommandWord(fruit.Name) +
                                  " --bild " + std::to_string(number);
        if (auto problem = CheckPictureFile(path, Relative(directory, path), severity, renew)) {
            problem->line = line.number;
            problem->column = line.FileColumn(1);
            problem->fruit = fruit.Name;
            problem->picture = number;
            problems.push_back(std::move(*problem));
        }
    }
    // Only the last pictures missing: the count says more than there are.
    const bool countTooHigh =
        !missing.empty() && missing.front() > 1 &&
        missing.back() - missing.front() + 1 == static_cast<int>(missing.size()) &&
        missing.back() == pictures;
    // With a count of 4 and pictures 3 and 4 missing, 4 - 3 + 1 equals the two missing ones and
    // the last is number 4, so one problem at the count's column says that 2 exist. With 2 and 4
    // missing the span is 3 but only two are missing: a gap, reported picture by picture. When
    // picture 1 is missing, the count is not blamed either.
    if (countTooHigh) {
        const int existing = missing.front() - 1;
        const std::string name = Relative(directory, PicturePath(directory, fruit.Name, existing));
        problems.push_back(
            Problem{line.number, line.FileColumn(PicturesColumn), severity,
                    PictureCountTooHighText(
                        fruit.Name, fruit.Pictures, existing, name,
                        Relative(directory, PicturePath(directory, fruit.Name, missing.front())))}
                .About(ProblemKind::PicturesMissing, fruit.Name, ProblemField::Pictures)
                .AtPicture(missing.front())
                .Counting({0, existing, fruit.Pictures}));
        // Leaves out the loop below, which would report the same pictures again one at a time.
        return;
    }
    for (const int number : missing)
        problems.push_back(Problem{
            line.number, line.FileColumn(1), severity,
            Quoted(Relative(directory, PicturePath(directory, fruit.Name, number))) +
                " fehlt: das Quiz meldet „Unable to open file“, wenn es dieses Bild "
                "zeigen will. Ein neues Bild aus einem Foto machen Sie mit: lumivora-katalog "
                "hinzufuegen FOTO " +
                CommandWord(fruit.Name) + " --bild " + std::to_string(number)}
                               .About(ProblemKind::PictureMissing, fruit.Name)
                               .AtPicture(number));
}

// The fruit whose pictures an unused file was probably meant to be, among
// the accepted entry lines (at most 50, where the file may have millions of
// lines).
const ListedLine* OwnerOf(const CatalogueListing& listing,
                          const std::vector<const ListedLine*>& entries, const fs::path& file) {
    // Reduces the file name to what a fruit could be called: "Apfel12.png" becomes "apfel".
    // SharePictures then compares it the way the quiz finds its files, and the first matching line
    // wins.
    std::string stem = utf8::LowerCase(file.stem().string());
    while (!stem.empty() && stem.back() >= '0' && stem.back() <= '9')
        stem.pop_back();
    for (const ListedLine* line : entries)
        if (SharePictures(listing.fruits[static_cast<std::size_t>(line->entry)].Name, stem))
            return line;
    return nullptr;
}

void CheckUnusedFiles(const std::string& directory, const CatalogueListing& listing,
                      const std::set<std::string>& used, Problems& problems) {
    // If data/ is missing or cannot be opened, the iterator starts at its end and there are no
    // files to report.
    std::error_code error;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(fs::path(directory) / "data", error))
        if (entry.is_regular_file(error) && LooksLikePicture(entry.path()))
            files.push_back(entry.path());
    // A directory is listed in no particular order; sorting keeps the messages the same from run
    // to run.
    std::sort(files.begin(), files.end());
    // Collected once for all files. The pointers lead into listing.lines, which must stay
    // unchanged while they are in use.
    std::vector<const ListedLine*> entries;
    for (const ListedLine& line : listing.lines)
        if (line.kind == LineKind::Entry && !line.rejection)
            entries.push_back(&line);
    // A file that belongs to no fruit has no catalogue line of its own, so its problem is placed
    // at this one.
    const int end = EndLine(listing);
    for (const fs::path& file : files) {
        if (used.count(file.lexically_normal().string()))
            continue;
        const std::string shown = Quoted(Relative(directory, file.string()));
        const ListedLine* owner = OwnerOf(listing, entries, file);
        if (!owner) {
            problems.push_back(
                Problem{end, 1, Severity::Warning, shown + " gehört zu keiner Frucht des Katalogs."}
                    .About(ProblemKind::FileOfNoFruit)
                    .Naming(Relative(directory, file.string())));
            continue;
        }
        const TFruit& fruit = listing.fruits[static_cast<std::size_t>(owner->entry)];
        std::string text = shown + " zeigt das Quiz nicht: ";
        const std::string stem = file.stem().string();
        // The digits at the end of the stem: "apfel3" gives "3" and "apfel" gives "". For a stem
        // of digits alone, npos + 1 wraps to 0 and the whole stem is taken. An empty number
        // becomes 0 in atoi and is raised to picture 1.
        const std::string number = stem.substr(stem.find_last_not_of("0123456789") + 1);
        const std::string wanted = Quoted(Relative(
            directory, PicturePath(directory, fruit.Name, std::max(1, std::atoi(number.c_str())))));
        // The first reason that applies is given, so the order counts: ending, then capitals, then
        // a needless 1. What reaches the last branch has a well-formed name but is not among the
        // expected pictures, such as apfel3.jpg for a fruit with a count of 2.
        if (file.extension() != ".jpg")
            text += "es sucht die Bilder von " + Quoted(fruit.Name) + " als " +
                    Quoted(Relative(directory, PicturePath(directory, fruit.Name, 1))) +
                    " usw., mit der Endung .jpg.";
        else if (stem != utf8::LowerCase(stem))
            text += "die Namen der Bilder sind klein geschrieben, also " + wanted +
                    ". Bitte entsprechend umbenennen.";
        else if (number == "1")
            text += "das erste Bild heißt ohne Nummer " +
                    Quoted(Relative(directory, PicturePath(directory, fruit.Name, 1))) + ".";
        else
            text += "die Bildanzahl von " + Quoted(fruit.Name) + " ist " +
                    std::to_string(fruit.Pictures) + ". Soll das Quiz es zeigen, bitte in Spalte " +
                    std::to_string(PicturesColumn) + " die Bildanzahl erhöhen.";
        // Points at the picture count in the owner's line, whichever reason the text gives.
        problems.push_back(
            Problem{owner->number, owner->FileColumn(PicturesColumn), Severity::Warning, text}
                .About(ProblemKind::FileUnused, fruit.Name, ProblemField::Pictures)
                .Naming(Relative(directory, file.string())));
    }
}

} // namespace

// Returns the problems of the entries in catalogue order, followed by those of unused files in
// path order. `count` is added to, never reset here.
Problems CheckPictures(const std::string& directory, const CatalogueListing& listing,
                       PictureCount& count) {
    Problems problems;
    std::set<std::string> used;
    for (const ListedLine& line : listing.lines)
        if (line.kind == LineKind::Entry && !line.rejection)
            CheckFruitPictures(directory, listing, line, used, count, problems);
    // Which files a rejected line means to use is unknown.
    if (!listing.firstRejected)
        CheckUnusedFiles(directory, listing, used, problems);
    return problems;
}

} // namespace quizfolder
