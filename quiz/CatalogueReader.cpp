/*
 * Fills the fruit table from catalogue lines. ReadCatalogue takes lines from CatalogueLines, sorts
 * them into blank, entry or ignored, tells the observer, and only then has an entry parsed by
 * ReadCatalogueEntry. A column that is no digit throws out of the whole read, so later entries
 * keep their emptied texts.
 */
#include "quiz/CatalogueReader.h"

#include "quiz/CatalogueLines.h"
#include "quiz/CatalogueRules.h"
#include "quiz/Utf8Text.h"

namespace {

// Converts the single character of a column; only "0".."9" convert.
std::int32_t Digit(std::string_view line, std::size_t column) {
    const std::string_view text = utf8::Characters(line, column, 1);
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '9')
        return text[0] - '0';
    // The offset is a pointer difference, so `text` must be a view into `line` even when it is
    // empty.
    throw EColumnConvertError("\"" + std::string(text) + "\" is an invalid integer", column,
                              static_cast<std::size_t>(text.data() - line.data()));
}

} // namespace

void ReadCatalogueEntry(std::string_view trimmed, TFruit& fruit) {
    fruit.Name = utf8::Trim(utf8::Characters(trimmed, 1, NameColumns));
    SetExtras(fruit, ExtrasField(trimmed));
    fruit.Pictures = Digit(trimmed, PicturesColumn);
    fruit.Group = Digit(trimmed, GroupColumn);
}

void ReadCatalogue(const CatalogueSource& source, TFruits& table,
                   const CatalogueLineObserver& onLine) {
    ClearTexts(table);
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
    // Marks the bytes as handed out; without it the source would repeat them and the end would not
    // come.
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
