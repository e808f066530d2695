#pragma once

// The rules of the fruit catalogue and of a quiz over it, in one place: the
// quiz reads and draws by them, and the catalogue tool checks and writes
// catalogues by them. A catalogue line is counted in characters (UTF-8
// sequences, see quiz/Utf8Text.h) of the line after trimming.

#include "quiz/Fruits.h"

#include <cstddef>
#include <string>
#include <string_view>

// The fixed columns of a catalogue line, counting characters from 1: the name
// in 1 to 15 (filled up with blanks), the picture count in 16, the group in 18,
// the extras (other names or a looks-like link) from 20 to the end. Columns 17
// and 19 are not read.
inline constexpr std::size_t NameColumns = 15;
inline constexpr std::size_t PicturesColumn = 16;
inline constexpr std::size_t GroupColumn = 18;
inline constexpr std::size_t ExtrasColumn = 20;

// The picture count is one digit.
inline constexpr int MaxPictures = 9;

// Quizzes run over groups 1 to QuizGroups.
inline constexpr int QuizGroups = 3;

// The bytes at which the reader ends a line: CR, LF and the Ctrl-Z that ends
// the file. A line's text holds none of them.
inline constexpr std::string_view LineEndBytes = "\r\n\x1A";

// Every question first puts a picture of another fruit at each of its eight
// positions, so a fruit needs this many others that may be shown beside it.
inline constexpr int OtherPicturesNeeded = 8;

// Whether the quiz looks at the extras of a trimmed line at all: only when the
// line is longer than 20 bytes. The test counts bytes, not characters.
bool ExtrasAreRead(std::string_view trimmedLine);

// The extras of a trimmed line, trimmed: the characters from column 20 on when
// ExtrasAreRead(trimmedLine), else empty. A view into `trimmedLine`.
std::string_view ExtrasField(std::string_view trimmedLine);

// An extras field split as the quiz splits it: with a comma, the text before
// the first comma is the first other name and all after it the second;
// otherwise "*name" is a looks-like link to name; otherwise the whole field is
// the first other name. Nothing is trimmed again. The parts are views into the
// field.
struct ExtrasParts {
    std::string_view altName1;
    std::string_view altName2;
    std::string_view similarTo;
    bool otherNames = false; // split at a comma
    bool looksLike = false;  // a "*" link
};
ExtrasParts SplitExtras(std::string_view extras);

// Sets AltName1, AltName2 and SimilarTo from an extras field, split as above.
// Empty extras leave all three empty.
void SetExtras(TFruit& fruit, std::string_view extras);

// The extras field that SplitExtras reads back as the fruit's look-alike link
// ("*name") or its other names ("first,second", or "first" alone).
std::string ExtrasText(const TFruit& fruit);

// Empties the four texts of an entry; its picture count and group stay.
void ClearTexts(TFruit& fruit);
void ClearTexts(TFruits& fruits);

// Questions of a quiz over `group` (15, 30, 50), or 0 for a group that has none.
int QuizSize(int group);

// Whether an entry takes part in a quiz of `group`: groups are cumulative,
// and empty slots (group 0) take part in every quiz.
bool IsEligible(const TFruit& fruit, int group);

// The fruits a quiz of `group` asks among: the filled entries that take part
// in it. The drawing also lands on empty slots, but such a question has no
// name and no picture, so the quiz needs QuizSize(group) fruits, not slots;
// this is the count the catalogue's limits keep and the editor shows. Every
// catalogue line gives its entry a name, so a fruit is an entry with one.
int EligibleFruits(const TFruits& fruits, int group);

// Whether `shown` may be a wrong picture while `asked` is asked: unless its
// looks-like link names the asked fruit, byte for byte. An empty link names
// no fruit, not even an empty slot.
bool MayShowBeside(const TFruit& shown, const TFruit& asked);

// Whether entry `slot` may be one of the other pictures of a question of
// `group` that asks entry `asked`: another entry, eligible, and not one that
// looks like the asked fruit.
bool MayBeOtherPicture(const TFruits& fruits, int slot, int asked, int group);
