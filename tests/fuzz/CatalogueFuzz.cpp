// The catalogue reader on arbitrary bytes. Besides surviving every input, the
// reader must keep the rules of the format for any of them: what it stores is
// trimmed and cut as the columns say, numbers are digits, nothing is filled
// beyond the lines it read, and the result does not depend on how the bytes
// arrive (all at once, in small pieces, with or without an observer).
#include "quiz/CatalogueReader.h"
#include "quiz/Utf8Text.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

void Require(bool condition, const char* what) {
    if (!condition) {
        std::cerr << "catalogue invariant broken: " << what << '\n';
        std::abort();
    }
}

constexpr std::int32_t Untouched = -1;

// Hands out the bytes in pieces of one to seven, so that line ends, CR LF
// pairs and Ctrl-Z fall on every possible boundary between two reads.
CatalogueSource InPieces(std::string_view bytes) {
    return [bytes, pieces = std::size_t{0}]() mutable {
        const std::string_view piece = bytes.substr(0, 1 + pieces++ % 7);
        bytes.remove_prefix(piece.size());
        return piece;
    };
}

struct SeenLine {
    std::string text;
    std::size_t trimmedFrom = 0;
    std::size_t trimmedSize = 0;
    CatalogueLineUse use = CatalogueLineUse::Blank;
    std::size_t entry = 0;
    bool operator==(const SeenLine&) const = default;
};

struct Result {
    TFruits table;
    std::vector<SeenLine> lines;
    std::string error; // the message, empty when reading succeeded
    std::size_t errorColumn = 0;
    std::size_t errorOffset = 0;
};

// The blank characters that trimming removed at both ends of `trimmed` are
// whole characters of `text` and blank, and the ends that stay are not blank.
void CheckTrim(std::string_view text, std::size_t from, std::size_t size) {
    Require(from + size <= text.size(), "trimmed part inside the line");
    std::size_t pos = 0;
    std::string_view first;
    std::string_view last;
    while (pos < text.size()) {
        const std::size_t len = utf8::CharacterLength(text, pos);
        const std::string_view ch = text.substr(pos, len);
        const bool inside = pos >= from && pos < from + size;
        Require(inside || utf8::IsBlank(ch), "only blanks trimmed");
        Require(!inside || pos + len <= from + size, "trimmed at a character boundary");
        if (inside && first.empty())
            first = ch;
        if (inside)
            last = ch;
        pos += len;
    }
    Require(size == 0 || (!utf8::IsBlank(first) && !utf8::IsBlank(last)), "trimmed ends not blank");
}

void CheckLine(const CatalogueLine& line, std::size_t expectedNumber, std::size_t filledBefore) {
    Require(line.number == expectedNumber, "lines numbered from 1 without gaps");
    for (const char c : line.text)
        Require(c != '\n' && c != '\r' && c != '\x1A', "no line end inside a line");
    Require(line.trimmed.data() >= line.text.data(), "trimmed view inside the text");
    const auto from = static_cast<std::size_t>(line.trimmed.data() - line.text.data());
    CheckTrim(line.text, from, line.trimmed.size());
    switch (line.use) {
    case CatalogueLineUse::Blank:
        Require(line.trimmed.empty(), "blank lines are empty after trimming");
        break;
    case CatalogueLineUse::Entry:
        Require(!line.trimmed.empty() && line.entry == filledBefore, "entries filled in order");
        break;
    case CatalogueLineUse::Ignored:
        Require(!line.trimmed.empty() && filledBefore == FruitSlots, "ignored only when full");
        break;
    }
}

template <typename Bytes> Result Read(const Bytes& in, bool observe) {
    Result result;
    for (TFruit& fruit : result.table) {
        fruit = {"old", "old", "old", "old", Untouched, Untouched};
    }
    std::size_t filled = 0;
    const CatalogueLineObserver observer = [&](const CatalogueLine& line) {
        CheckLine(line, result.lines.size() + 1, filled);
        if (line.use == CatalogueLineUse::Entry)
            ++filled;
        result.lines.push_back({std::string(line.text),
                                static_cast<std::size_t>(line.trimmed.data() - line.text.data()),
                                line.trimmed.size(), line.use, line.entry});
    };
    try {
        ReadCatalogue(in, result.table, observe ? observer : CatalogueLineObserver{});
    } catch (const EColumnConvertError& e) {
        result.error = e.what();
        result.errorColumn = e.Column();
        result.errorOffset = e.Offset();
    }
    return result;
}

void CheckError(const Result& r) {
    if (r.error.empty())
        return;
    Require(!r.lines.empty() && r.lines.back().use == CatalogueLineUse::Entry,
            "an error comes from the last line, an entry");
    const SeenLine& line = r.lines.back();
    const std::string_view trimmed =
        std::string_view(line.text).substr(line.trimmedFrom, line.trimmedSize);
    Require(r.errorColumn == 16 || r.errorColumn == 18, "a digit column failed");
    Require(r.errorOffset <= trimmed.size(), "error offset inside the line");
    const std::string_view quoted = utf8::Characters(trimmed, r.errorColumn, 1);
    Require(quoted.data() == trimmed.data() + r.errorOffset, "offset of the failing column");
    // what() is a C text, so a NUL in the column ends it early.
    const std::string full = "\"" + std::string(quoted) + "\" is an invalid integer";
    Require(r.error == full.substr(0, full.find('\0')), "message quotes the column");
    Require(quoted.size() != 1 || quoted[0] < '0' || quoted[0] > '9', "a digit converts");
}

void CheckTable(const Result& r) {
    std::size_t entries = 0;
    for (const SeenLine& line : r.lines)
        if (line.use == CatalogueLineUse::Entry)
            ++entries;
    const bool failed = !r.error.empty();
    for (std::size_t i = 0; i < FruitSlots; ++i) {
        const TFruit& f = r.table[i];
        if (i >= entries) {
            Require(f.Name.empty() && f.AltName1.empty() && f.AltName2.empty() &&
                        f.SimilarTo.empty(),
                    "texts emptied");
            Require(f.Pictures == Untouched && f.Group == Untouched, "unfilled numbers kept");
            continue;
        }
        Require(!f.Name.empty() && utf8::Trim(f.Name) == f.Name, "names trimmed");
        Require(utf8::CharacterCount(f.Name) <= 15, "names cut at 15 columns");
        Require(f.SimilarTo.empty() || (f.AltName1.empty() && f.AltName2.empty()),
                "a looks-like link has no alternative names");
        for (const std::string* text : {&f.Name, &f.AltName1, &f.AltName2, &f.SimilarTo})
            Require(text->find_first_of("\r\n\x1A") == std::string::npos, "no line ends");
        const bool lastFailed = failed && i + 1 == entries;
        const auto digitOrUntouched = [](std::int32_t n) {
            return n == Untouched || (n >= 0 && n <= 9);
        };
        if (lastFailed) {
            Require(digitOrUntouched(f.Pictures) && f.Group == Untouched, "failed entry numbers");
            Require((f.Pictures == Untouched) == (r.errorColumn == 16), "failed at its column");
        } else {
            Require(f.Pictures >= 0 && f.Pictures <= 9 && f.Group >= 0 && f.Group <= 9,
                    "numbers are digits");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // The text helpers on the input itself: the reader hands them copies of
    // lines, whose terminating NUL would hide a read one byte too far, while
    // libFuzzer's buffer ends exactly here.
    const std::string_view trimmedInput = utf8::Trim(bytes);
    CheckTrim(bytes, static_cast<std::size_t>(trimmedInput.data() - bytes.data()),
              trimmedInput.size());
    Require(utf8::Characters(bytes, 16, 1).size() <= 4, "a character is at most four bytes");
    Require(utf8::CharactersFrom(bytes, 20).size() <= bytes.size(), "columns inside the text");

    const Result observed = Read(bytes, true);
    CheckError(observed);
    CheckTable(observed);

    const Result inPieces = Read(InPieces(bytes), true);
    Require(inPieces.lines == observed.lines, "same lines in pieces");
    Require(inPieces.table == observed.table && inPieces.error == observed.error,
            "same table in pieces");

    // The reader without an observer skips what follows the 50th entry.
    TFruits plain{};
    for (TFruit& fruit : plain)
        fruit = {"old", "old", "old", "old", Untouched, Untouched};
    std::string plainError;
    try {
        ReadCatalogue(bytes, plain);
    } catch (const EColumnConvertError& e) {
        plainError = e.what();
    }
    Require(plain == observed.table && plainError == observed.error,
            "same table without an observer");
    return 0;
}
