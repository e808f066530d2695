/*
 * Turns a catalogue that has already been read into German messages about what the quiz would
 * reject, misread or lack. FindCatalogueProblems at the end drives it: an entry line first gets
 * the text checks, then either the explanation of its rejection or the checks of an accepted line,
 * and the checks of the whole catalogue follow. The Check functions append to one shared Problems
 * list and leave the listing unchanged. Places are mostly worked out in characters of the trimmed
 * line and turned into file columns by FileColumn when a problem is made. The limits of the groups
 * are counted only when no line was rejected.
 */
#include "quizfolder/CatalogueProblems.h"

#include "quiz/CatalogueRules.h"
#include "quiz/PicturePath.h"
#include "quiz/Utf8Text.h"
#include "quizfolder/CountedMessages.h"
#include "quizfolder/EntryText.h"
#include "quizfolder/NameRules.h"

#include <array>
#include <map>

namespace quizfolder {
namespace {

// Columns count from 1. Callers rely on an empty view for a column past the end of the line: that
// is how they tell a line that is too short from one with a wrong character.
std::string_view Char(std::string_view trimmed, std::size_t column) {
    return utf8::Characters(trimmed, column, 1);
}

// One character: the quiz's blanks, ASCII ones told without a call, as this
// runs for every character of a rejected line.
bool IsBlank(std::string_view ch) {
    // Without the cast, a byte such as 0xC3 would be negative where char is signed and would pass
    // as a control character. An empty view, meaning a column past the end, is not blank.
    if (ch.size() == 1 && static_cast<unsigned char>(ch[0]) < 0x80)
        return static_cast<unsigned char>(ch[0]) <= 0x20 || ch[0] == 0x7F;
    return !ch.empty() && utf8::IsBlank(ch);
}

// Only a single ASCII digit counts. The size is tested first, so an empty view is never indexed.
bool IsDigit(std::string_view ch) {
    return ch.size() == 1 && ch[0] >= '0' && ch[0] <= '9';
}

// A character as a parent can recognise it in a message.
std::string Describe(std::string_view ch) {
    // The order of these tests matters. A tab is also below 0x20, so it has to be named before the
    // control characters are; and by the time IsBlank is asked, the ASCII blanks are dealt with
    // and only blanks outside ASCII can still match.
    if (ch == " ")
        return "ein Leerzeichen";
    if (ch == "\t")
        return "ein Tabulator";
    const bool control =
        ch.size() == 1 && (static_cast<unsigned char>(ch[0]) < 0x20 || ch[0] == 0x7F);
    // Quoted() shows such characters as "\x0B": the message says what that is.
    if (control)
        return "ein unsichtbares Steuerzeichen (hier als " + Quoted(ch) + " geschrieben)";
    if (FirstInvalidUtf8(ch))
        return "ein Zeichen, das kein gültiges UTF-8 ist (hier als " + Quoted(ch) + " geschrieben)";
    if (IsBlank(ch))
        return "ein unsichtbares Leerzeichen";
    return Quoted(ch);
}

// What belongs in a column the quiz converts, and which digits.
std::string FieldOf(std::size_t column) {
    // Whatever is not PicturesColumn is taken as the group, here and in DigitsOf. A further
    // converted column would need its own wording in both.
    return column == PicturesColumn ? "die Bildanzahl" : "die Gruppe";
}
std::string DigitsOf(std::size_t column) {
    return column == PicturesColumn ? "eine Ziffer 1–" + std::to_string(MaxPictures)
                                    : GroupDigitsUpTo(QuizGroups);
}

// The first digit after a blank from `from` on: where a count or group that
// slipped out of its column is most likely to stand. 0 when there is none.
// One pass by byte offset, as a rejected line may be very long.
std::size_t DigitAfterBlank(std::string_view trimmed, std::size_t from) {
    // In "Kiwi 2 1" with `from` 1, the blank is column 5 and the result is 6; with `from` 7 the 2
    // is passed over and the result is 8. `previous` is kept up to date before `from` too, so a
    // digit exactly at `from` still counts when a blank precedes it. It starts empty, which is not
    // blank, so a digit in column 1 is never returned.
    std::string_view previous;
    std::size_t column = 1;
    for (std::size_t pos = 0; pos < trimmed.size(); ++column) {
        const bool ascii = static_cast<unsigned char>(trimmed[pos]) < 0x80;
        const std::string_view ch =
            trimmed.substr(pos, ascii ? 1 : utf8::CharacterLength(trimmed, pos));
        // Moves on by the bytes of the character while `column` moves on by one, which keeps the
        // two in step across multi-byte characters.
        pos += ch.size();
        if (column >= from && IsDigit(ch) && IsBlank(previous))
            return column;
        previous = ch;
    }
    return 0;
}

// The likely cause of a rejected column: a name longer than 15 characters, or
// columns shifted to the left or right.
std::string CauseHint(const ListedLine& line, std::size_t column) {
    const std::string_view trimmed = line.Trimmed();
    const std::string_view ch = Char(trimmed, column);
    // For a rejected group the search starts behind the pictures column, as otherwise the picture
    // count itself could be taken for the group that slipped.
    const std::size_t digit =
        DigitAfterBlank(trimmed, column == PicturesColumn ? 1 : PicturesColumn + 1);
    // The name is blamed only if text fills both the last name column and the pictures column, and
    // no separate digit stands at or before the pictures column. A digit further left would point
    // to a shift instead.
    const bool nameRunsOn = column == PicturesColumn && !ch.empty() && !IsBlank(ch) &&
                            !IsBlank(Char(trimmed, NameColumns)) && (digit == 0 || digit > column);
    if (nameRunsOn)
        return " Der Name ist länger als " + std::to_string(NameColumns) +
               " Zeichen: das Quiz liest nur " +
               Quoted(utf8::Trim(utf8::Characters(trimmed, 1, NameColumns))) +
               ". Bitte einen kürzeren Namen wählen.";
    // A wrong character where the digit belongs is only a shift when the
    // digit stands further left.
    const bool wrongCharacter = !ch.empty() && !IsBlank(ch);
    // No hint is better than a wrong one: there is none when no digit was found or when it already
    // stands in the right column. If the column is blank or the line ends before it, a digit on
    // either side may be the one meant.
    if (digit == 0 || digit == column || (wrongCharacter && digit > column))
        return {};
    // Both operands are unsigned, so the smaller is taken from the larger. A digit in column 15
    // that belongs in column 17 gives a shift of 2, with the last argument true because it stands
    // too far left.
    const std::size_t shift = digit > column ? digit - column : column - digit;
    return " " + ShiftedDigitText(line.FileColumn(digit), shift, digit < column);
}

// The fruit an entry line names, for the wordings that speak of fruits.
std::string NameOf(const ListedLine& line) {
    // Cut from the text of the line and not from the table, so it gives the name for rejected
    // lines as well. The blanks that pad the name columns are trimmed off.
    return std::string(utf8::Trim(utf8::Characters(line.Trimmed(), 1, NameColumns)));
}

// `line.rejection` must be set, as it is used without a test. `stopsTheQuiz` is meant for the
// first rejected line alone: the quiz never gets to the later ones, so their message is worded as
// what it would say.
Problem RejectionProblem(const ListedLine& line, bool stopsTheQuiz) {
    const Rejection& rejection = *line.rejection;
    const std::string_view trimmed = line.Trimmed();
    const std::size_t column = rejection.column;
    const std::string_view ch = Char(trimmed, column);
    std::string text;
    if (ch.empty())
        text = "Die Zeile endet vor Spalte " + std::to_string(column) + ", in der " +
               FieldOf(column) + " stehen muss (" + DigitsOf(column) + ").";
    else
        text = "In Spalte " + std::to_string(column) + " muss " + FieldOf(column) + " stehen (" +
               DigitsOf(column) + "); hier steht " + Describe(ch) + ".";
    text += CauseHint(line, column);
    // The quiz's own dialog text, in English, quoted as it shows it.
    if (stopsTheQuiz)
        text += " Das Quiz zeigt beim Start die englische Meldung " +
                Quoted(rejection.message + ".") + " und liest ab dieser Zeile nichts mehr.";
    else
        text += " Das Quiz würde hier " + Quoted(rejection.message + ".") + " melden.";
    // The message names the column of the trimmed line, while the place is the column in the file.
    // With two leading blanks, column 17 in the text goes with place 19.
    return Problem{line.number, line.FileColumn(column), Severity::Error, text}.About(
        ProblemKind::LineRejected, NameOf(line),
        column == PicturesColumn ? ProblemField::Pictures : ProblemField::Group);
}

// Compares byte for byte, so capitals count. Only the filled slots are searched, and the first
// match in table order wins. The pointer leads into `listing` and is valid no longer than that;
// without a match it is null.
const TFruit* FruitNamed(const CatalogueListing& listing, std::string_view name) {
    for (int i = 0; i < listing.entries; ++i)
        if (listing.fruits[static_cast<std::size_t>(i)].Name == name)
            return &listing.fruits[static_cast<std::size_t>(i)];
    return nullptr;
}

// Serves only to suggest a spelling after the exact search has failed. A negative index means that
// no entry matches.
const TFruit* FruitNamedIgnoringCase(const CatalogueListing& listing, std::string_view name) {
    const int entry = EntrySharingPictures(listing, name);
    return entry < 0 ? nullptr : &listing.fruits[static_cast<std::size_t>(entry)];
}

// Other names ("a,b") and looks-like links ("*a"): what the quiz keeps that
// the writer probably did not mean.
void CheckExtras(const CatalogueListing& listing, const ListedLine& line, Problems& problems) {
    // The reader ignores the extras of some lines; CheckAcceptedLine reports that case itself, so
    // nothing is said about them here.
    const std::string_view trimmed = line.Trimmed();
    if (!ExtrasAreRead(trimmed))
        return;
    const std::string_view raw = utf8::CharactersFrom(trimmed, ExtrasColumn);
    const std::string_view extras = utf8::Trim(raw);
    // Blanks between ExtrasColumn and the first extra are skipped, and this is the column where
    // the text really starts: with two such blanks it is ExtrasColumn + 2. The subtraction works
    // because `extras` is a view into `raw`.
    const std::size_t extrasColumn =
        ExtrasColumn +
        utf8::CharacterCount(raw.substr(0, static_cast<std::size_t>(extras.data() - raw.data())));
    // Takes a byte offset into `extras` and gives a file column. In "ä,b" the comma is at byte 2
    // but only one character precedes it, so the result lies one column after the start.
    const auto at = [&](std::size_t bytes) {
        return line.FileColumn(extrasColumn + utf8::CharacterCount(extras.substr(0, bytes)));
    };
    // What the next warning is about.
    ProblemKind kind = ProblemKind::Other;
    // `warn` captures `kind` and `field` by reference and uses the values they hold when it is
    // called. Each check therefore has to set `kind` before it warns, or the problem is filed
    // under the previous one.
    ProblemField field = ProblemField::OtherNames;
    const auto warn = [&](std::size_t bytes, std::string text, std::string file = {}) {
        problems.push_back(Problem{line.number, at(bytes), Severity::Warning, std::move(text)}
                               .About(kind, NameOf(line), field)
                               .Naming(std::move(file)));
    };
    const ExtrasParts parts = SplitExtras(extras);
    if (parts.otherNames) {
        const std::string_view first = parts.altName1;
        const std::string_view second = parts.altName2;
        const std::size_t comma = first.size();
        kind = ProblemKind::OtherNameEmpty;
        if (first.empty())
            warn(0, "Vor dem Komma steht kein Name: nach " + Quoted(second) +
                        " fragt das Quiz dann nie. Bitte den Namen vor das Komma setzen oder das "
                        "Komma löschen.");
        kind = ProblemKind::OtherNameBlank;
        // `extras` is already trimmed, so the first name can only have blanks at its end. Its
        // trimmed size is then the offset of the first of them: 5 for "Birne ,Quitte".
        if (!first.empty() && utf8::Trim(first).size() != first.size())
            warn(utf8::Trim(first).size(), "Leerzeichen vor dem Komma: das Quiz fragt dann nach " +
                                               Quoted(first) +
                                               ", mit dem Leerzeichen. Bitte es löschen.");
        // Here only leading blanks are possible, for the same reason, and they show as a trimmed
        // view that starts at a different address.
        if (!second.empty() && utf8::Trim(second).data() != second.data())
            warn(comma + 1, "Leerzeichen nach dem Komma: das Quiz fragt dann nach " +
                                Quoted(second) + ", mit dem Leerzeichen. Bitte es löschen.");
        kind = ProblemKind::OtherNamesTooMany;
        // For "a,b,c" the second name is "b,c": `comma` is 1 and `again` is 1, so the warning
        // points at byte 3, the second comma.
        if (const auto again = second.find(','); again != std::string_view::npos)
            warn(comma + 1 + again,
                 "Mehr als zwei weitere Namen gibt es nicht: das Quiz fragt nach " +
                     Quoted(second) + " als einem Namen. Bitte nur ein Komma setzen.");
        return;
    }
    if (!parts.looksLike)
        return;
    field = ProblemField::LooksLike;
    const std::string_view other = parts.similarTo;
    kind = ProblemKind::LooksLikeEmpty;
    if (other.empty()) {
        warn(0, "Nach „*“ steht keine Frucht. Bitte dort die Frucht nennen, der diese ähnlich "
                "sieht, oder „*“ löschen.");
    } else if (IsBlank(Char(other, 1))) {
        kind = ProblemKind::LooksLikeBlank;
        std::string text = "Leerzeichen nach „*“: das Quiz sucht eine Frucht " + Quoted(other) +
                           " mit dem Leerzeichen und findet keine.";
        // The correction is offered only if the name without its blanks really is in the
        // catalogue; otherwise the advice would lead to another link without effect.
        if (FruitNamed(listing, utf8::Trim(other)))
            text += " Richtig ist " + Quoted("*" + std::string(utf8::Trim(other))) + ".";
        warn(1, text, std::string(utf8::Trim(other)));
    } else if (!FruitNamed(listing, other) && !listing.firstRejected) {
        // (A rejected line may be the fruit meant: its name is not to be trusted.)
        kind = ProblemKind::LooksLikeUnknown;
        std::string text = Quoted(other) + " ist keine Frucht des Katalogs: der Verweis " +
                           Quoted(extras) + " wirkt nicht.";
        if (const TFruit* similar = FruitNamedIgnoringCase(listing, other))
            text += " Gemeint ist wohl " + Quoted(similar->Name) +
                    "; Groß- und Kleinschreibung zählen.";
        else
            text += " Bitte den Namen so schreiben, wie er in der Zeile dieser Frucht steht.";
        warn(1, text, std::string(other));
    }
}

// What the quiz reads without complaint but not as the writer meant.
void CheckAcceptedLine(const CatalogueListing& listing, const ListedLine& line,
                       Problems& problems) {
    const std::string_view trimmed = line.Trimmed();
    // Only for lines of kind Entry: for other lines `entry` is -1 and would index outside the
    // table. The line must also be accepted, as the checks below trust the picture count and the
    // group.
    const TFruit& fruit = listing.fruits[static_cast<std::size_t>(line.entry)];
    const auto warn = [&](std::size_t column, std::string text, ProblemKind kind,
                          ProblemField field) {
        problems.push_back(
            Problem{line.number, line.FileColumn(column), Severity::Warning, std::move(text)}
                .About(kind, fruit.Name, field)
                .Counting({fruit.Group}));
    };
    // The column between the group and the extras. A blank there, or a line that ends before it,
    // is in order.
    const std::string_view unread = Char(trimmed, GroupColumn + 1);
    if (!unread.empty() && !IsBlank(unread))
        warn(GroupColumn + 1,
             "Das Quiz liest Spalte " + std::to_string(GroupColumn + 1) + " nicht: " +
                 Describe(unread) + " geht verloren. Weitere Namen beginnen in Spalte " +
                 std::to_string(ExtrasColumn) + ".",
             ProblemKind::UnreadColumn, ProblemField::OtherNames);
    if (!ExtrasAreRead(trimmed) && utf8::CharacterCount(trimmed) >= ExtrasColumn)
        // Only an all-ASCII line of exactly ExtrasColumn characters gets here.
        warn(ExtrasColumn,
             "Das Quiz liest " + Describe(Char(trimmed, ExtrasColumn)) + " in Spalte " +
                 std::to_string(ExtrasColumn) +
                 " nicht: weitere Namen liest es erst aus Zeilen mit mehr als " +
                 std::to_string(ExtrasColumn) +
                 " Zeichen. Ein weiterer Name braucht also mindestens zwei Zeichen.",
             ProblemKind::ShortOtherName, ProblemField::OtherNames);
    if (fruit.Pictures == 0)
        warn(PicturesColumn,
             "Bildanzahl 0: das Quiz zeigt trotzdem ein Bild der Frucht, das "
             "erste. Gemeint ist wohl 1.",
             ProblemKind::PicturesZero, ProblemField::Pictures);
    // Group 0 is asked first because such a fruit takes part in every round, so the test below
    // would let it pass. Testing against the largest group is enough there: a fruit left out of
    // that one is in no round.
    if (fruit.Group == 0)
        warn(GroupColumn, "Eine Frucht der Gruppe 0 kommt in jeder Runde vor. Gemeint ist wohl 1.",
             ProblemKind::GroupZero, ProblemField::Group);
    else if (!IsEligible(fruit, QuizGroups))
        warn(GroupColumn,
             "Gruppe " + std::to_string(fruit.Group) + " gibt es im Quiz nicht (nur " +
                 GroupDigitsUpTo(QuizGroups, "und") + "): die Frucht kommt in keiner Runde vor.",
             ProblemKind::GroupUnknown, ProblemField::Group);
    CheckExtras(listing, line, problems);
}

// Runs for rejected lines too, where a tab in the fixed columns may be the very reason for the
// rejection.
void CheckLineText(const ListedLine& line, Problems& problems) {
    const std::string_view trimmed = line.Trimmed();
    for (std::size_t column = 1; column < ExtrasColumn; ++column) {
        if (Char(trimmed, column) == "\t") {
            problems.push_back(Problem{line.number, line.FileColumn(column), Severity::Warning,
                                       "Tabulator in Spalte " + std::to_string(column) +
                                           ": in den festen Spalten 1–" +
                                           std::to_string(ExtrasColumn - 1) +
                                           " zählt er als ein Zeichen, und "
                                           "die Spalten verrutschen. Bitte stattdessen Leerzeichen "
                                           "verwenden."}
                                   .About(ProblemKind::TabInColumns, NameOf(line)));
            // One warning for each line is enough: the first tab is where the columns start to
            // slip.
            break;
        }
    }
    // Looks at the whole text, including what trimming took off, so the place counts from the
    // start of the file line and does not go through FileColumn.
    if (const auto invalid = FirstInvalidUtf8(line.text)) {
        problems.push_back(
            Problem{line.number, *invalid + 1, Severity::Warning,
                    "Dieses Zeichen ist kein gültiges UTF-8: die Datei ist wohl in einer "
                    "anderen Kodierung gespeichert, etwa Latin-1. Bitte im Editor als "
                    "UTF-8 speichern, sonst zeigt das Quiz falsche Zeichen."}
                .About(ProblemKind::NotUtf8, NameOf(line)));
    }
}

void CheckNamesUsedTwice(const CatalogueListing& listing, Problems& problems) {
    // Names that differ only in capitals share their pictures and their question.
    std::map<std::string, const ListedLine*> seen;
    for (const ListedLine& line : listing.lines) {
        if (line.kind != LineKind::Entry)
            continue;
        const std::string& name = listing.fruits[static_cast<std::size_t>(line.entry)].Name;
        const auto [first, isNew] = seen.emplace(PicturePath({}, name, 1), &line);
        if (isNew)
            continue;
        const std::string& earlier =
            listing.fruits[static_cast<std::size_t>(first->second->entry)].Name;
        std::string text =
            Quoted(name) + " steht schon in Zeile " + std::to_string(first->second->number);
        if (earlier != name)
            text += " (als " + Quoted(earlier) +
                    ": für die Bilder zählen Groß- und Kleinschreibung nicht)";
        text += ": zwei Früchte mit demselben Namen teilen sich ihre Bilder, und eine Frage nach "
                "der einen kann dasselbe Bild zweimal zeigen. Bitte eine der beiden durch eine "
                "andere Frucht ersetzen: lumivora-katalog ersetzen " +
                CommandWord(name) + " NEU FOTO";
        problems.push_back(
            Problem{line.number, line.FileColumn(1), Severity::Error, std::move(text)}
                .About(ProblemKind::NameTwice, name, ProblemField::Name)
                .Naming(earlier));
    }
}

// A shortage belongs to no single line, so it is placed at EndLine, where a new fruit would go.
// Each group that is too small gets its own problem.
void CheckGroups(const CatalogueListing& listing, Problems& problems) {
    const int end = EndLine(listing);
    for (int group = 1; group <= QuizGroups; ++group) {
        int eligible = 0;
        for (const TFruit& fruit : listing.fruits)
            eligible += IsEligible(fruit, group) ? 1 : 0;
        const int size = QuizSize(group);
        if (eligible < size)
            problems.push_back(
                Problem{end, 1, Severity::Error, GroupTooSmallText(group, size, eligible)}
                    .About(ProblemKind::GroupTooSmall)
                    .Counting({group, eligible, size}));
    }
}

// Every question shows eight pictures of other fruits, none of one that looks
// like the asked fruit.
void CheckOtherPictures(const CatalogueListing& listing, Problems& problems) {
    for (const ListedLine& line : listing.lines) {
        if (line.kind != LineKind::Entry)
            continue;
        const TFruit& asked = listing.fruits[static_cast<std::size_t>(line.entry)];
        // A fruit is not asked in groups below its own, so counting starts there; group 0 starts
        // at 1. For a group above QuizGroups the loop does not run, and CheckAcceptedLine has
        // already warned.
        for (int group = std::max(asked.Group, 1); group <= QuizGroups; ++group) {
            int others = 0;
            int linked = 0; // fruits of the quiz that look like the asked one
            for (int slot = 0; slot < FruitSlots; ++slot) {
                others += MayBeOtherPicture(listing.fruits, slot, line.entry, group) ? 1 : 0;
                const TFruit& fruit = listing.fruits[static_cast<std::size_t>(slot)];
                // This count does not decide whether there is a problem. It goes into the message,
                // to show how many fruits the looks-like links rule out.
                linked +=
                    slot != line.entry && IsEligible(fruit, group) && !MayShowBeside(fruit, asked)
                        ? 1
                        : 0;
            }
            if (others >= OtherPicturesNeeded)
                continue;
            problems.push_back(
                Problem{
                    line.number, line.FileColumn(1), Severity::Error,
                    TooFewOtherPicturesText(group, asked.Name, others, OtherPicturesNeeded, linked)}
                    .About(ProblemKind::TooFewOtherPictures, asked.Name, ProblemField::LooksLike)
                    .Counting({group, others, OtherPicturesNeeded, linked}));
            break; // larger groups only add fruits
        }
    }
}

void CheckEntryCount(const CatalogueListing& listing, Problems& problems) {
    if (listing.entries >= FruitSlots)
        return;
    // The numbers follow the order used for the groups: group, found, needed. The 0 stands for no
    // particular group, so 47 entries give 0, 47 and 50.
    problems.push_back(
        Problem{EndLine(listing), 1, Severity::Error, TooFewFruitsText(listing.entries)}
            .About(ProblemKind::TooFewFruits)
            .Counting({0, listing.entries, FruitSlots}));
}

void CheckAfterEnd(const CatalogueListing& listing, Problems& problems) {
    // Reading that stopped before the end of the bytes stopped at a Ctrl-Z. Without any line there
    // would be no place to show the warning.
    if (listing.readEnd >= listing.bytes.size() || listing.lines.empty())
        return;
    // The + 1 steps over the Ctrl-Z itself. If only blanks follow, nothing is lost to the quiz and
    // no warning is given.
    const std::string_view rest = std::string_view(listing.bytes).substr(listing.readEnd + 1);
    if (utf8::Trim(rest).empty())
        return;
    const ListedLine& last = listing.lines.back();
    problems.push_back(
        Problem{last.number, utf8::CharacterCount(last.text) + 1, Severity::Warning,
                "Hier steht ein unsichtbares Steuerzeichen (Strg-Z): für das Quiz endet "
                "die Datei damit, und was danach folgt, liest es nicht. Bitte das "
                "Zeichen löschen."}
            .About(ProblemKind::AfterEnd));
}

} // namespace

int EndLine(const CatalogueListing& listing) {
    const ListedLine* last = listing.LastEntryLine();
    return last ? last->number + 1 : 1;
}

Problems FindCatalogueProblems(const CatalogueListing& listing) {
    Problems problems;
    // `line` has to stay a reference: the first rejected line is recognised below by its address,
    // which a copy would not share.
    for (const ListedLine& line : listing.lines) {
        if (line.kind == LineKind::Ignored) {
            problems.push_back(
                Problem{line.number, line.FileColumn(1), Severity::Warning,
                        "Diese Zeile steht nach der " + std::to_string(FruitSlots) +
                            ". Frucht: das Quiz liest höchstens " + std::to_string(FruitSlots) +
                            " Früchte und übergeht sie. Für eine neue Frucht "
                            "bitte eine alte ersetzen: lumivora-katalog ersetzen ALT NEU "
                            "FOTO"}
                    .About(ProblemKind::LineIgnored)
                    .Naming(line.text));
            continue;
        }
        if (line.kind != LineKind::Entry)
            continue;
        CheckLineText(line, problems);
        if (line.rejection)
            problems.push_back(RejectionProblem(
                line, listing.firstRejected && &listing.lines[*listing.firstRejected] == &line));
        else
            CheckAcceptedLine(listing, line, problems);
    }
    // These checks hold even after a rejection, as the listing reads on behind it and still has
    // every line. The result is in the order found, not sorted by line.
    CheckAfterEnd(listing, problems);
    CheckNamesUsedTwice(listing, problems);
    CheckEntryCount(listing, problems);
    // Without every group digit, the limits cannot be counted.
    if (!listing.firstRejected) {
        CheckGroups(listing, problems);
        CheckOtherPictures(listing, problems);
    }
    return problems;
}

} // namespace quizfolder
