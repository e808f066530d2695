#pragma once

#include "quizfolder/CatalogueListing.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quizfolder {

// The rules for the names that the catalogue tool and the editor write into
// a catalogue. Each returns why a name breaks them, in German, or none.

// Every name: one line of valid UTF-8 without control characters and
// without blanks at its ends (the quiz would keep them). `what` begins the
// message ("Der Name", "Ein weiterer Name").
std::optional<std::string> TextFault(std::string_view text, const std::string& what);

// A fruit's name, which also names its picture files: a text as above of at
// most NameColumns characters, without a slash and not ending in a digit
// (the files of a name ending in 2 are the second pictures of another), and
// without a comma (a looks-like link to it would read as other names).
// `longer` is a sentence saying where a longer name can go instead.
std::optional<std::string> NameFault(const std::string& name, const std::string& longer);

// A fruit's other names, one or two: texts as above, without the comma that
// separates them, the first not beginning with the "*" of a look-alike, and
// long enough together for the quiz to read them. `what` begins the message.
std::optional<std::string> OtherNamesFault(const std::vector<std::string>& names,
                                           const std::string& what);

// Whether two names lead the quiz to the same picture files (it looks them up
// by the name in lower case).
bool SharePictures(const std::string& a, const std::string& b);

// The entry whose picture files `name` would share; -1 for none. `except` is
// left out.
int EntrySharingPictures(const CatalogueListing& listing, std::string_view name, int except = -1);

} // namespace quizfolder
