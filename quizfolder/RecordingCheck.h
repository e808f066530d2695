#pragma once

#include "quizfolder/CatalogueListing.h"
#include "quizfolder/Problem.h"

#include <string>

namespace quizfolder {

// Problems of the recordings in <directory>/data, each at the line of its
// fruit: one the quiz could not play (damaged, too long, another format, a
// folder or FIFO of that name) is an error for a fruit the quiz asks, and a
// recording of no fruit a warning at the catalogue's end.
Problems CheckRecordings(const std::string& directory, const CatalogueListing& listing);

} // namespace quizfolder
