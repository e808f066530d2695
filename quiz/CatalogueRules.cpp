/*
 * Holds the rules for a line's extras and for which fruits a quiz may use. SplitExtras cuts the
 * extras into other names or a look-alike, SetExtras stores them in a fruit, and ExtrasText joins
 * them again. MayBeOtherPicture combines the group test with the look-alike test for a table slot.
 */
#include "quiz/CatalogueRules.h"

#include "quiz/Utf8Text.h"

bool ExtrasAreRead(std::string_view trimmedLine) {
    return trimmedLine.size() > ExtrasColumn;
}

std::string_view ExtrasField(std::string_view trimmedLine) {
    // The empty result still points at the end of the line, not at nothing.
    if (!ExtrasAreRead(trimmedLine))
        return trimmedLine.substr(trimmedLine.size());
    return utf8::Trim(utf8::CharactersFrom(trimmedLine, ExtrasColumn));
}

ExtrasParts SplitExtras(std::string_view extras) {
    ExtrasParts parts;
    // The comma wins over a leading "*": "*a,b" is two other names.
    if (const auto comma = extras.find(','); comma != std::string_view::npos) {
        parts.altName1 = extras.substr(0, comma);
        // Only the first comma splits: "a,b,c" gives "a" and "b,c".
        parts.altName2 = extras.substr(comma + 1);
        parts.otherNames = true;
    } else if (extras.starts_with('*')) {
        parts.similarTo = extras.substr(1);
        parts.looksLike = true;
    } else {
        parts.altName1 = extras;
    }
    return parts;
}

void SetExtras(TFruit& fruit, std::string_view extras) {
    const ExtrasParts parts = SplitExtras(extras);
    // All three are assigned, so parts left empty by SplitExtras clear older texts.
    fruit.AltName1 = parts.altName1;
    fruit.AltName2 = parts.altName2;
    fruit.SimilarTo = parts.similarTo;
}

std::string ExtrasText(const TFruit& fruit) {
    if (!fruit.SimilarTo.empty())
        return "*" + fruit.SimilarTo;
    // An empty second name drops the comma: "a," comes back as "a".
    if (!fruit.AltName2.empty())
        return fruit.AltName1 + "," + fruit.AltName2;
    return fruit.AltName1;
}

void ClearTexts(TFruit& fruit) {
    fruit.Name.clear();
    fruit.AltName1.clear();
    fruit.AltName2.clear();
    fruit.SimilarTo.clear();
}

void ClearTexts(TFruits& fruits) {
    for (TFruit& fruit : fruits)
        ClearTexts(fruit);
}

int QuizSize(int group) {
    switch (group) {
    case 1:
        return 15;
    case 2:
        return 30;
    case 3:
        return 50;
    default:
        return 0;
    }
}

bool IsEligible(const TFruit& fruit, int group) {
    // Groups build on each other: a quiz of group 2 also takes the fruits of group 1.
    return fruit.Group <= group;
}

int EligibleFruits(const TFruits& fruits, int group) {
    int eligible = 0;
    // ClearTexts leaves the numbers alone, so an unfilled entry is known by its empty name, not by
    // its group.
    for (const TFruit& fruit : fruits)
        eligible += !fruit.Name.empty() && IsEligible(fruit, group) ? 1 : 0;
    return eligible;
}

bool MayShowBeside(const TFruit& shown, const TFruit& asked) {
    // This looks one way only: the asked fruit's own SimilarTo is not consulted.
    return shown.SimilarTo.empty() || shown.SimilarTo != asked.Name;
}

bool MayBeOtherPicture(const TFruits& fruits, int slot, int asked, int group) {
    return slot != asked && IsEligible(fruits[slot], group) &&
           MayShowBeside(fruits[slot], fruits[asked]);
}
