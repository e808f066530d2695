#pragma once

#include <string>
#include <string_view>

// The messages of `pruefen` that count something. Each count goes through
// Count() (katalog/GermanCount.h); where a count of 0 or 1 needs another
// sentence, the sentence changes with it.
namespace quizfolder {

// The catalogue fills `entries` of the quiz's 50 places (fewer than 50).
std::string TooFewFruitsText(int entries);

// A quiz of `group` asks `questions` questions, but only `eligible` (fewer)
// fruits take part in it.
std::string GroupTooSmallText(int group, int questions, int eligible);

// While `asked` is asked in a quiz of `group`, only `others` other fruits
// (fewer than `needed`) may be shown beside it; `linked` fruits of the quiz
// are kept away by their looks-like link to it.
std::string TooFewOtherPicturesText(int group, std::string_view asked, int others, int needed,
                                    int linked);

// A fruit's picture count says `pictures`, but only the first `existing`
// pictures are there; `lastShown` names the last existing one, `firstMissing`
// the first missing one.
std::string PictureCountTooHighText(std::string_view fruit, int pictures, int existing,
                                    std::string_view lastShown, std::string_view firstMissing);

// A digit stands `shift` columns before (`early`) or after where it belongs.
std::string ShiftedDigitText(std::size_t fileColumn, std::size_t shift, bool early);

// The group digits that put a fruit into a quiz of `group`: "1", "1 oder 2",
// "1, 2 oder 3" (or with "und").
std::string GroupDigitsUpTo(int group, std::string_view conjunction = "oder");

// The last line of `pruefen`.
std::string CheckSummaryText(int fruits, int pictures, int errors, int warnings);

// A fruit's name as a word of a command line: in double quotes when it holds
// a blank or a character the shell would take for its own; as $'...' with
// escapes ("\t", "\x1B") when it holds a control character or bytes that
// are no UTF-8.
std::string CommandWord(std::string_view text);

} // namespace quizfolder
