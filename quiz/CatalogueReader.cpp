#include "quiz/CatalogueReader.h"

#include "quiz/Utf8Text.h"

namespace {

constexpr std::size_t NameColumns = 15;
constexpr std::size_t PicturesColumn = 16;
constexpr std::size_t GroupColumn = 18;
constexpr std::size_t ExtrasColumn = 20;

// Converts the single character of a column; only "0".."9" convert.
std::int32_t Digit(std::string_view line, std::size_t column) {
    const std::string_view text = utf8::Characters(line, column, 1);
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '9')
        return text[0] - '0';
    throw EColumnConvertError("\"" + std::string(text) + "\" is an invalid integer", column,
                              static_cast<std::size_t>(text.data() - line.data()));
}

// Alternative names ("a,b" or "a") or a looks-like link ("*name"); the parts
// are not trimmed again, so blanks beside the comma or after "*" stay.
void ReadExtras(std::string_view extras, TFruit& fruit) {
    if (const auto comma = extras.find(','); comma != std::string_view::npos) {
        fruit.AltName1 = extras.substr(0, comma);
        fruit.AltName2 = extras.substr(comma + 1);
    } else if (!extras.empty() && extras.front() == '*') {
        fruit.SimilarTo = extras.substr(1);
    } else {
        fruit.AltName1 = extras;
    }
}

void ClearTexts(TFruit& fruit) {
    fruit.Name.clear();
    fruit.AltName1.clear();
    fruit.AltName2.clear();
    fruit.SimilarTo.clear();
}

} // namespace

void ReadCatalogueEntry(std::string_view trimmed, TFruit& fruit) {
    fruit.Name = utf8::Trim(utf8::Characters(trimmed, 1, NameColumns));
    fruit.AltName1.clear();
    fruit.AltName2.clear();
    fruit.SimilarTo.clear();
    // The extras start after column 19; the length test counts bytes.
    if (trimmed.size() > ExtrasColumn)
        ReadExtras(utf8::Trim(utf8::CharactersFrom(trimmed, ExtrasColumn)), fruit);
    fruit.Pictures = Digit(trimmed, PicturesColumn);
    fruit.Group = Digit(trimmed, GroupColumn);
}

void ReadCatalogue(const CatalogueSource& source, TFruits& table,
                   const CatalogueLineObserver& onLine) {
    for (TFruit& fruit : table)
        ClearTexts(fruit);
    CatalogueLines lines(source);
    std::string text;
    std::size_t number = 0;
    std::size_t filled = 0;
    for (;;) {
        // Once the table is full the rest only has to be read to its end.
        if (filled == table.size() && !onLine) {
            lines.SkipRest();
            return;
        }
        if (!lines.Next(text))
            return;
        CatalogueLine line;
        line.number = ++number;
        line.text = text;
        line.trimmed = utf8::Trim(line.text);
        if (line.trimmed.empty()) {
            line.use = CatalogueLineUse::Blank;
        } else if (filled == table.size()) {
            line.use = CatalogueLineUse::Ignored;
        } else {
            line.use = CatalogueLineUse::Entry;
            line.entry = filled++;
        }
        if (onLine)
            onLine(line);
        if (line.use == CatalogueLineUse::Entry)
            ReadCatalogueEntry(line.trimmed, table[line.entry]);
    }
}

void ReadCatalogue(std::string_view bytes, TFruits& table, const CatalogueLineObserver& onLine) {
    bool given = false;
    ReadCatalogue(
        [&]() -> std::string_view {
            if (given)
                return {};
            given = true;
            return bytes;
        },
        table, onLine);
}
