#include "katalog/CheckCommand.h"

#include "katalog/CatalogueProblems.h"
#include "katalog/ExitCode.h"
#include "katalog/PictureCheck.h"
#include "quiz/Exceptions.h"
#include "quiz/PicturePath.h"

#include <algorithm>
#include <filesystem>

namespace katalog {
namespace {

std::string Counted(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

void Print(std::ostream& out, const std::string& file, const Problem& problem) {
    out << file << ':' << problem.line << ':' << problem.column << ": "
        << (problem.severity == Severity::Error ? "Fehler: " : "Warnung: ") << problem.text << '\n';
}

} // namespace

int RunCheck(const CheckCommand& command, std::ostream& out) {
    const std::string shown =
        command.directory == "."
            ? "data/obst.txt"
            : (std::filesystem::path(command.directory) / "data/obst.txt").string();
    CatalogueListing listing;
    try {
        listing = ReadCatalogueListing(CataloguePath(command.directory));
    } catch (const EInOutError& error) {
        out << shown << ": Fehler: " << error.what()
            << " – ohne Katalog zeigt das Quiz beim Start nur eine Fehlermeldung.\n"
            << shown << ": 1 Fehler – so läuft das Quiz nicht.\n";
        return ExitFailed;
    }
    Problems problems = FindCatalogueProblems(listing);
    PictureCount pictures;
    Problems pictureProblems = CheckPictures(command.directory, listing, pictures);
    problems.insert(problems.end(), pictureProblems.begin(), pictureProblems.end());
    std::stable_sort(problems.begin(), problems.end(), [](const Problem& a, const Problem& b) {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    });

    const auto errors = static_cast<std::size_t>(
        std::count_if(problems.begin(), problems.end(),
                      [](const Problem& p) { return p.severity == Severity::Error; }));
    const std::size_t warnings = problems.size() - errors;
    if (!command.quiet)
        for (const Problem& problem : problems)
            Print(out, shown, problem);

    out << shown << ": " << Counted(static_cast<std::size_t>(listing.entries), "Frucht", "Früchte")
        << ", " << Counted(static_cast<std::size_t>(pictures.checked), "Bild", "Bilder") << "; ";
    if (errors > 0)
        out << Counted(errors, "Fehler", "Fehler") << ", "
            << Counted(warnings, "Warnung", "Warnungen")
            << " – so läuft das Quiz nicht fehlerfrei.\n";
    else if (warnings > 0)
        out << "keine Fehler, " << Counted(warnings, "Warnung", "Warnungen")
            << " – das Quiz läuft.\n";
    else
        out << "alles in Ordnung – das Quiz läuft.\n";
    return errors > 0 ? ExitFailed : ExitOk;
}

} // namespace katalog
