#include "quizfolder/CatalogueListing.h"

#include "errors/Error.h"
#include "files/FileBytes.h"
#include "files/SystemReason.h"
#include "quiz/CatalogueReader.h"
#include "quiz/Utf8Text.h"

#include <iterator>
#include <utility>

namespace quizfolder {
namespace {

// The bytes that ended the line whose text ends at `end`: the reader hands
// over the text only, and the lines lie one after the other in the file.
std::string EndingAt(const std::string& bytes, std::size_t end) {
    if (bytes.compare(end, 2, "\r\n") == 0)
        return "\r\n";
    if (end < bytes.size() && (bytes[end] == '\n' || bytes[end] == '\r'))
        return std::string(1, bytes[end]);
    return {}; // the end of the file, or a Ctrl-Z
}

// One pass of the quiz's reader from `start` to the end of the file or to the
// first rejected line. Returns whether it met a rejected line that is not the
// last one read.
bool ReadPass(CatalogueListing& listing, std::size_t& start) {
    const int lineBase = listing.lines.empty() ? 0 : listing.lines.back().number;
    const int entryBase = listing.entries;
    std::size_t pos = start;
    TFruits pass{};
    const auto record = [&](const CatalogueLine& line) {
        ListedLine listed;
        listed.number = lineBase + static_cast<int>(line.number);
        listed.offset = pos;
        listed.text = std::string(line.text);
        listed.ending = EndingAt(listing.bytes, pos + line.text.size());
        listed.trimStart = static_cast<std::size_t>(line.trimmed.data() - line.text.data());
        listed.trimLength = line.trimmed.size();
        const int entry = entryBase + static_cast<int>(line.entry);
        if (line.use == CatalogueLineUse::Entry && entry < FruitSlots) {
            listed.kind = LineKind::Entry;
            listed.entry = entry;
            listing.entries = entry + 1;
        } else {
            listed.kind = line.use == CatalogueLineUse::Blank ? LineKind::Blank : LineKind::Ignored;
        }
        pos += line.text.size() + listed.ending.size();
        listing.readEnd = pos;
        listing.lines.push_back(std::move(listed));
    };
    bool rejected = false;
    try {
        ReadCatalogue(std::string_view(listing.bytes).substr(start), pass, record);
    } catch (const EColumnConvertError& error) {
        ListedLine& line = listing.lines.back();
        if (line.kind == LineKind::Entry) {
            line.rejection = Rejection{error.Column(), error.what()};
            if (!listing.firstRejected)
                listing.firstRejected = listing.lines.size() - 1;
        }
        rejected = true;
    }
    for (int i = entryBase; i < listing.entries; ++i)
        listing.fruits[static_cast<std::size_t>(i)] =
            std::move(pass[static_cast<std::size_t>(i - entryBase)]);
    start = pos;
    // A line cut off by a Ctrl-Z or the end of the file was the last one.
    return rejected && !listing.lines.back().ending.empty();
}

CatalogueListing ListBytes(std::string bytes) {
    CatalogueListing listing;
    listing.bytes = std::move(bytes);
    // The quiz stops at the first rejected line; the listing reads on after
    // it, so that every line is looked at.
    std::size_t start = 0;
    while (ReadPass(listing, start)) {
    }
    return listing;
}

} // namespace

std::size_t ListedLine::FileColumn(std::size_t trimmedColumn) const {
    std::string_view before = std::string_view(text).substr(0, trimStart);
    // Editors do not show a byte-order mark at the start of the file.
    if (offset == 0 && before.starts_with("\xEF\xBB\xBF"))
        before.remove_prefix(3);
    return utf8::CharacterCount(before) + trimmedColumn;
}

const ListedLine* CatalogueListing::LineOfEntry(int entry) const {
    for (const ListedLine& line : lines)
        if (line.kind == LineKind::Entry && line.entry == entry)
            return &line;
    return nullptr;
}

const ListedLine* CatalogueListing::LastEntryLine() const {
    return entries > 0 ? LineOfEntry(entries - 1) : nullptr;
}

CatalogueListing ReadCatalogueListing(std::istream& in) {
    std::string bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>{});
    if (in.bad())
        throw errors::Error(errors::Kind::Unreadable,
                            files::SystemReason(std::make_error_code(std::errc::io_error)));
    return ListBytes(std::move(bytes));
}

CatalogueListing ReadCatalogueListing(const std::string& path) {
    return ListBytes(files::ReadRegularFileOrFail(path));
}

} // namespace quizfolder
