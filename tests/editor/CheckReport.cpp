/*
 * Turns the check command's printed output and the editor's problem list into lists of lines of
 * the same form, so a test can compare them one by one.
 */
#include "CheckReport.h"

#include "katalog/CheckCommand.h"

#include <filesystem>
#include <sstream>

std::vector<std::string> CheckReport(const std::string& folder) {
    std::ostringstream out;
    katalog::RunCheck(katalog::CheckCommand{folder, false}, out);
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    lines.pop_back(); // the summary
    return lines;
}

std::vector<std::string> Report(const std::string& folder, const quizfolder::Problems& problems) {
    std::vector<std::string> lines;
    for (const quizfolder::Problem& p : problems)
        lines.push_back((std::filesystem::path(folder) / "data/obst.txt").string() + ":" +
                        std::to_string(p.line) + ":" + std::to_string(p.column) + ": " +
                        (p.severity == quizfolder::Severity::Error ? "Fehler: " : "Warnung: ") +
                        p.text);
    return lines;
}
