#include "quizfolder/QuizLimits.h"

#include "quiz/CatalogueRules.h"
#include "quizfolder/EntryText.h"
#include "quizfolder/GermanCount.h"

namespace quizfolder {
namespace {

// Slots that no line fills take part in every quiz too, but only to break its
// questions: a limit is kept by fruits, so only they are counted (as
// EligibleFruits counts them).
bool IsFruit(const TFruit& fruit) {
    return !fruit.Name.empty();
}

int OtherPictures(const TFruits& fruits, int asked, int group) {
    int others = 0;
    for (int slot = 0; slot < FruitSlots; ++slot)
        others += IsFruit(fruits[static_cast<std::size_t>(slot)]) &&
                          MayBeOtherPicture(fruits, slot, asked, group)
                      ? 1
                      : 0;
    return others;
}

bool HasEnoughOthers(const TFruits& fruits, int asked, int group) {
    const auto slot = static_cast<std::size_t>(asked);
    return !IsFruit(fruits[slot]) || !IsEligible(fruits[slot], group) ||
           OtherPictures(fruits, asked, group) >= OtherPicturesNeeded;
}

} // namespace

std::optional<std::string> NewlyBrokenLimit(const TFruits& before, const TFruits& after) {
    for (int group = 1; group <= QuizGroups; ++group) {
        const int size = QuizSize(group);
        const int eligible = EligibleFruits(after, group);
        if (eligible < size && EligibleFruits(before, group) >= size)
            return "Eine Runde der Gruppe " + std::to_string(group) + " stellt " +
                   Count(size, "Frage", "Fragen") + ", nach dieser Änderung gehörten aber nur " +
                   "noch " + Count(eligible, "Frucht", "Früchte") + " dazu (aus " +
                   (group == 1   ? std::string("Gruppe 1")
                    : group == 2 ? std::string("den Gruppen 1 und 2")
                                 : "den Gruppen 1 bis " + std::to_string(group)) +
                   ").";
    }
    // A slot without a fruit before kept no limit: a new fruit is not refused
    // for what a catalogue still being filled lacks (pruefen tells that).
    for (int group = 1; group <= QuizGroups; ++group)
        for (int asked = 0; asked < FruitSlots; ++asked)
            if (IsFruit(before[static_cast<std::size_t>(asked)]) &&
                !HasEnoughOthers(after, asked, group) && HasEnoughOthers(before, asked, group)) {
                const TFruit& fruit = after[static_cast<std::size_t>(asked)];
                return "Fragte eine Runde der Gruppe " + std::to_string(group) + " dann nach " +
                       Quoted(fruit.Name) + ", gäbe es nur " +
                       Count(OtherPictures(after, asked, group), "andere Frucht",
                             "andere Früchte") +
                       " für die übrigen Bildplätze; eine Frage braucht " +
                       std::to_string(OtherPicturesNeeded) + " solche Früchte.";
            }
    return std::nullopt;
}

} // namespace quizfolder
