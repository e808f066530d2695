#pragma once

#include <array>
#include <cstdint>
#include <string>

// One catalogue entry. Texts are UTF-8, stored exactly as the catalogue reader
// produced them (names trimmed, alternative names and looks-like links not).
struct TFruit {
    std::string Name;          // primary name, also the stem of the picture files
    std::string AltName1;      // first alternative name, may be empty
    std::string AltName2;      // second alternative name, may be empty
    std::string SimilarTo;     // a fruit this one looks like: never offered beside it
    std::int32_t Pictures = 0; // number of picture files, 0 to 9
    std::int32_t Group = 0;    // 0 to 9; quizzes use groups 1 to 3

    bool operator==(const TFruit&) const = default;
};

constexpr int FruitSlots = 50;

// The fixed fruit table; slots that no catalogue line fills stay empty.
using TFruits = std::array<TFruit, FruitSlots>;

// Reads <working directory>/data/obst.txt into the table (see ReadCatalogue in
// quiz/CatalogueReader.h for the reader on any stream). Throws EInOutError
// when the file cannot be opened, read or closed, and EConvertError when a
// picture count or group is not a digit; entries read before the failure stay.
void ReadFruits(TFruits& aFruits);
