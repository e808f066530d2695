#include "quiz/Fruits.h"

#include "quiz/CatalogueFile.h"
#include "quiz/PicturePath.h"
#include "quiz/Utf8Text.h"
#include "toolkit/Exceptions.h"

#include <string_view>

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
    throw EConvertError("\"" + std::string(text) + "\" is an invalid integer");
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

// Fills `fruit` from a trimmed, non-empty line. Texts are set before the
// numbers, so a line that fails keeps its names.
void ReadEntry(std::string_view line, TFruit& fruit) {
    fruit.Name = utf8::Trim(utf8::Characters(line, 1, NameColumns));
    fruit.AltName1.clear();
    fruit.AltName2.clear();
    fruit.SimilarTo.clear();
    // The extras start after column 19; the length test counts bytes.
    if (line.size() > ExtrasColumn)
        ReadExtras(utf8::Trim(utf8::CharactersFrom(line, ExtrasColumn)), fruit);
    fruit.Pictures = Digit(line, PicturesColumn);
    fruit.Group = Digit(line, GroupColumn);
}

} // namespace

void ReadFruits(TFruits& aFruits) {
    for (TFruit& fruit : aFruits) {
        fruit.Name.clear();
        fruit.AltName1.clear();
        fruit.AltName2.clear();
        fruit.SimilarTo.clear();
    }
    CatalogueFile file(CataloguePath(WorkingDirectory()));
    std::size_t count = 0;
    std::string line;
    while (file.ReadLine(line)) {
        const std::string_view trimmed = utf8::Trim(line);
        if (trimmed.empty())
            continue;
        // Lines after the table is full are read to the end but not parsed.
        if (++count > aFruits.size())
            continue;
        ReadEntry(trimmed, aFruits[count - 1]);
    }
    file.Close();
}
