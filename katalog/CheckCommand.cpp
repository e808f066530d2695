/*
 * Checks a quiz folder and prints the result as text, with an exit code for scripts. RunCheck
 * first reads the catalogue; if that fails, it works out from the file system whether the file is
 * missing or unreadable, prints one error with advice and stops. Otherwise CheckQuiz collects the
 * problems, which are printed one per line and followed by a summary.
 */
#include "katalog/CheckCommand.h"

#include "errors/Error.h"
#include "katalog/ExitCode.h"
#include "quiz/PicturePath.h"
#include "quiz/Utf8Text.h"
#include "quizfolder/AddFruit.h" // ShownPath
#include "quizfolder/CheckQuiz.h"
#include "quizfolder/CountedMessages.h"
#include "quizfolder/EntryText.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace katalog {
using namespace quizfolder;
namespace {

namespace fs = std::filesystem;

// Files in data/ that were probably meant as the catalogue: "Obst.txt",
// "obst.txt.txt", "obst.TXT".
std::vector<std::string> LookAlikeCatalogues(const fs::path& data) {
    std::vector<std::string> found;
    std::error_code error;
    // If the folder cannot be opened, the error overload gives an end iterator, so the list stays
    // empty and nothing is thrown at that point.
    for (const auto& entry : fs::directory_iterator(data, error)) {
        const std::string name = entry.path().filename().string();
        // Only the beginning is compared, so "Obst.txt" and "obst-alt.txt" are both found; the
        // exact name is left out because it is no look-alike.
        if (name != "obst.txt" && utf8::LowerCase(name).starts_with("obst"))
            found.push_back(name);
    }
    // Directory order is unspecified; sorting gives the same message on each run.
    std::sort(found.begin(), found.end());
    return found;
}

// Why there is no catalogue where the quiz looks, and what to do.
std::string MissingCatalogue(const std::string& directory) {
    const fs::path data = fs::path(directory) / "data";
    std::error_code error;
    if (!fs::is_directory(data, error)) {
        const std::string folder =
            directory == "." ? "Im aktuellen Ordner" : "In „" + directory + "“";
        return folder +
               " gibt es keinen Ordner „data“ – ist das der Quiz-Ordner? Das Quiz meldet hier "
               "beim Start „Invalid filename“. Einen anderen Quiz-Ordner prüfen Sie mit: "
               "lumivora-katalog pruefen ORDNER; einen neuen legen Sie an mit: lumivora-katalog "
               "anlegen ORDNER";
    }
    std::string text = "Die Datei gibt es nicht; das Quiz meldet beim Start „File not found“.";
    const std::vector<std::string> others = LookAlikeCatalogues(data);
    if (others.empty())
        return text + " Einen neuen Quiz-Ordner mit Katalog macht: lumivora-katalog anlegen ORDNER";
    text += " Im Ordner data liegt aber ";
    // Joins the names as a German list: two become "A und B", three become "A, B und C".
    for (std::size_t i = 0; i < others.size(); ++i)
        text += (i == 0 ? "" : i + 1 == others.size() ? " und " : ", ") + Quoted(others[i]);
    return text + "; das Quiz sucht genau „obst.txt“, in Kleinbuchstaben und mit nur einer "
                  "Endung. Bitte entsprechend umbenennen.";
}

// Writes file:line:column before the text, the form many editors can jump to.
void Print(std::ostream& out, const std::string& file, const Problem& problem) {
    out << file << ':' << problem.line << ':' << problem.column << ": "
        << (problem.severity == Severity::Error ? "Fehler: " : "Warnung: ") << problem.text << '\n';
}

} // namespace

int RunCheck(const CheckCommand& command, std::ostream& out) {
    const std::string catalogue = CataloguePath(command.directory);
    const std::string shown = ShownPath(command.directory, catalogue);
    CatalogueListing listing;
    try {
        listing = ReadCatalogueListing(catalogue);
    } catch (const errors::Error& error) {
        std::error_code statusError;
        // The link itself is looked at, so a catalogue link that points nowhere is reported as
        // unreadable, not as missing. A missing data folder also gives not_found, and
        // MissingCatalogue tells the two cases apart.
        const fs::file_type type = fs::symlink_status(catalogue, statusError).type();
        // A data folder that may not be looked into, or a catalogue file that
        // may not be read: the rights are the cause, not a missing file.
        const bool noPermission =
            statusError == std::errc::permission_denied || type == fs::file_type::regular;
        std::string text;
        if (type == fs::file_type::not_found)
            text = MissingCatalogue(command.directory);
        else
            text = "Die Datei lässt sich nicht lesen (" + std::string(error.what()) +
                   "). Ohne Katalog zeigt das Quiz beim Start nur eine Fehlermeldung." +
                   (noPermission ? " Bitte die Rechte des Ordners data und der Datei prüfen, "
                                   "etwa mit: chmod a+rX data"
                                 : "");
        // Printed even when `quiet` is set, and always counted as one error.
        out << shown << ": Fehler: " << text << '\n'
            << shown << ": 1 Fehler – so läuft das Quiz nicht.\n";
        return ExitFailed;
    }
    const QuizCheck check = CheckQuiz(command.directory, listing);
    const Problems& problems = check.problems;

    const auto errors = static_cast<std::size_t>(
        std::count_if(problems.begin(), problems.end(),
                      [](const Problem& p) { return p.severity == Severity::Error; }));
    // Whatever is not an error counts as a warning, the same split that Print makes.
    const std::size_t warnings = problems.size() - errors;
    // `quiet` drops only the single messages; the summary and the exit code stay the same.
    if (!command.quiet)
        for (const Problem& problem : problems)
            Print(out, shown, problem);

    out << shown << ": "
        << CheckSummaryText(listing.entries, check.picturesChecked, static_cast<int>(errors),
                            static_cast<int>(warnings))
        << '\n';
    // Warnings alone still count as success.
    return errors > 0 ? ExitFailed : ExitOk;
}

} // namespace katalog
