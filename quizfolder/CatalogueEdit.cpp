/*
 * Describes a catalogue change as one replaced byte range and checks its result by reading it
 * back. ReplaceLine, UpdateLine and InsertLine only compute a LineEdit from offsets in the
 * listing, so it must be applied to the same bytes the listing was read from. ReadsAsIntended then
 * compares the whole table.
 */
#include "quizfolder/CatalogueEdit.h"

#include "quiz/CatalogueRules.h"
#include "quiz/Utf8Text.h"

#include <algorithm>
#include <sstream>

namespace quizfolder {
namespace {

// The first line that has an ending decides; the last line of a file may have none.
std::string LineEndOf(const CatalogueListing& listing) {
    for (const ListedLine& line : listing.lines)
        if (!line.ending.empty())
            return line.ending;
    return "\n";
}

} // namespace

std::string LineEdit::AppliedTo(std::string bytes) const {
    bytes.replace(offset, length, text);
    return bytes;
}

LineEdit ReplaceLine(const ListedLine& line, std::string_view entry) {
    return LineEdit{line.offset + line.trimStart, line.trimLength, std::string(entry), line.number,
                    std::string(entry)};
}

LineEdit UpdateLine(const ListedLine& line, int pictures, int group,
                    const std::optional<std::string>& extras) {
    const std::string_view trimmed = line.Trimmed();
    // Columns are counted in characters, not bytes, so an umlaut in the name does not shift the
    // digits after it.
    std::string text(utf8::Characters(trimmed, 1, NameColumns));
    // Count and group must each be 0 to 9 to fit their one column; 10 would come out as ':'.
    text += static_cast<char>('0' + pictures);
    text += utf8::Characters(trimmed, PicturesColumn + 1, 1);
    text += static_cast<char>('0' + group);
    if (extras) {
        // Column 19 keeps its byte; a line that ended at the group gets a blank.
        if (!extras->empty()) {
            const std::string_view column19 = utf8::Characters(trimmed, GroupColumn + 1, 1);
            text += column19.empty() ? std::string_view(" ") : column19;
            text += *extras;
        }
    } else {
        text += utf8::CharactersFrom(trimmed, GroupColumn + 1);
    }
    return ReplaceLine(line, text);
}

LineEdit InsertLine(const CatalogueListing& listing, std::string_view entry) {
    const std::string ending = LineEndOf(listing);
    std::size_t offset = listing.readEnd;
    int number = 1;
    // Inserting right after the last entry leaves any later lines behind the new one.
    if (const ListedLine* last = listing.LastEntryLine()) {
        offset = last->offset + last->text.size() + last->ending.size();
        number = last->number + 1;
    } else if (!listing.lines.empty()) {
        number = listing.lines.back().number + 1;
    }
    std::string text;
    // An offset of 0 has no byte before it to look at. After a last line without an end, the text
    // starts with one, or both entries would share a line.
    if (offset > 0 && listing.bytes[offset - 1] != '\n' && listing.bytes[offset - 1] != '\r')
        text += ending; // the line before had no line end yet
    text += std::string(entry) + ending;
    return LineEdit{offset, 0, text, number, std::string(entry)};
}

bool ReadsAsIntended(const CatalogueListing& before, const std::string& after, int entry,
                     const TFruit& expected) {
    std::istringstream in(after);
    const CatalogueListing read = ReadCatalogueListing(in);
    // With 12 entries, changing entry 3 must leave 12, and adding entry 12 must give 13.
    if (read.firstRejected || read.entries != std::max(before.entries, entry + 1))
        return false;
    // Runs over unused slots as well, so a stray change there is noticed too.
    for (int i = 0; i < FruitSlots; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        if (read.fruits[slot] != (i == entry ? expected : before.fruits[slot]))
            return false;
    }
    return true;
}

} // namespace quizfolder
