#pragma once

#include "quizfolder/Problem.h"

#include <string>
#include <vector>

// The report lines of `lumivora-katalog pruefen` for a quiz folder, without
// its summary line.
std::vector<std::string> CheckReport(const std::string& folder);

// Problems as the check command words them for `folder`, so the editor's
// problems panel can be compared with the command's report.
std::vector<std::string> Report(const std::string& folder, const quizfolder::Problems& problems);
