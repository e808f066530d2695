#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace quizfolder {

// An error keeps the quiz from running as meant (an error dialog, a question
// that cannot be asked or judged right); a warning does not.
enum class Severity { Error, Warning };

// What a problem is about, so that each reader can word it in its own terms:
// the tool's text speaks of lines, columns and commands, a window of fields
// and pictures. Other: only the text says.
enum class ProblemKind {
    Other,
    // One line of the catalogue.
    LineRejected,   // the quiz stops at (or complains about) the line; field says where
    LineIgnored,    // a line after the last place; fruit is empty
    AfterEnd,       // a Ctrl-Z ends the file early
    TabInColumns,   // a tab in the fixed columns
    NotUtf8,        // bytes that are no UTF-8
    UnreadColumn,   // a character between group and other names is lost
    ShortOtherName, // a one-character other name the quiz does not read
    PicturesZero,   // picture count 0
    GroupZero,      // group 0: in every round
    GroupUnknown,   // counts.group: a group no round asks
    OtherNameEmpty, // nothing before the comma
    OtherNameBlank, // a blank before or after the comma
    OtherNamesTooMany,
    LooksLikeEmpty,   // "*" with no fruit after it
    LooksLikeBlank,   // a blank after "*"
    LooksLikeUnknown, // file: the name after "*", no fruit of the quiz
    NameTwice,        // file: the earlier spelling of the name
    // The whole quiz.
    TooFewFruits,        // counts.have fruits of counts.need places
    GroupTooSmall,       // counts.group asks counts.need, counts.have fruits take part
    TooFewOtherPictures, // counts.group; counts.have others of counts.need; counts.linked
    // The pictures; picture is the number of the picture meant.
    PictureMissing,
    PicturesMissing, // the count says counts.need, only counts.have are there
    PictureIsFolder,
    PictureUnreadable,
    PictureNotJpeg,
    PictureCut,
    PictureDamaged,
    PictureEmpty,
    PictureTooLarge,
    FileUnused, // file: a picture-like file of fruit that the quiz does not show
    FileOfNoFruit,
    // The recordings; file is the recording's path in the quiz folder.
    RecordingUnreadable, // a folder, FIFO or unreadable file of that name
    RecordingDamaged,    // no WAV, cut off, sizes that lie, or empty
    RecordingWrongFormat,
    RecordingTooLong,
    RecordingOfNoFruit,
};

// The field of the fruit a problem concerns.
enum class ProblemField { None, Name, Pictures, Group, OtherNames, LooksLike };

// The counts a problem's kind speaks of (see ProblemKind).
struct ProblemCounts {
    int group = 0;
    int have = 0;
    int need = 0;
    int linked = 0;
};

// One problem at a place of the catalogue file: its line and column count from
// 1, the column in characters of the file line. `text` is the tool's wording;
// the fields after it say the same for other wordings.
struct Problem {
    int line = 1;
    std::size_t column = 1;
    Severity severity = Severity::Error;
    std::string text;
    ProblemKind kind = ProblemKind::Other;
    std::string fruit = {}; // the fruit's name, as the catalogue has it
    ProblemField field = ProblemField::None;
    int picture = 0; // from 1; 0 when no picture is meant
    ProblemCounts counts = {};
    std::string file = {}; // a file or name the kind names (see ProblemKind)

    // The fields after `text`, set on a problem as it is made:
    // Problem{line, column, severity, text}.About(kind, fruit, field).Counting({…}).
    Problem About(ProblemKind k, std::string name = {}, ProblemField f = ProblemField::None) && {
        kind = k;
        fruit = std::move(name);
        field = f;
        return std::move(*this);
    }
    Problem Counting(ProblemCounts c) && {
        counts = c;
        return std::move(*this);
    }
    Problem Naming(std::string name) && {
        file = std::move(name);
        return std::move(*this);
    }
    Problem AtPicture(int number) && {
        picture = number;
        return std::move(*this);
    }
};

using Problems = std::vector<Problem>;

} // namespace quizfolder
