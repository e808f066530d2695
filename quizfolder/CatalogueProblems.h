#pragma once

#include "quizfolder/CatalogueListing.h"
#include "quizfolder/Problem.h"

namespace quizfolder {

// The line of the catalogue where problems of the whole catalogue are shown:
// just after the last entry, where a missing fruit would go.
int EndLine(const CatalogueListing& listing);

// Problems of the catalogue's text, line by line and as a whole: rejected and
// ignored lines, too few entries, the two data limits of every group, names
// used twice, looks-like links that lead nowhere, blanks that stay in names,
// cut names, tabs in the fixed columns, text that is not UTF-8.
Problems FindCatalogueProblems(const CatalogueListing& listing);

} // namespace quizfolder
