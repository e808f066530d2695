/*
 * Draws one quiz question and records it in the quiz state. The fruit is picked first, because its
 * name, the choice of other pictures and the right picture all depend on it. Slots are drawn from
 * the whole table and redrawn until a condition holds, so a scan with the same condition must
 * first show that some slot meets it. The order of the draws fixes which question a seeded
 * generator yields.
 */
#include "quiz/QuestionDrawing.h"

#include "quiz/CatalogueRules.h"
#include "quiz/PicturePath.h"
#include "quiz/Utf8Text.h"

#include <algorithm>
#include <vector>

namespace {

// Draws until `accept` holds. Only called when some index in 0..49 is
// accepted, so the loop ends.
template <typename Accept> int DrawSlot(RandomSource& random, Accept accept) {
    for (;;) {
        const int slot = random.Below(FruitSlots);
        if (accept(slot))
            return slot;
    }
}

template <typename Accept> bool AnySlot(Accept accept) {
    for (int slot = 0; slot < FruitSlots; ++slot)
        if (accept(slot))
            return true;
    return false;
}

const std::string& ShownName(const TFruit& fruit, RandomSource& random) {
    int k = 0;
    // With both other names k is 0 to 2, so each name has one chance in three; with only the first
    // it is 0 or 1.
    if (!fruit.AltName1.empty() && !fruit.AltName2.empty())
        k = random.Below(3);
    else if (!fruit.AltName1.empty())
        k = random.Below(2);
    switch (k) {
    case 1:
        return fruit.AltName1;
    case 2:
        return fruit.AltName2;
    default:
        return fruit.Name;
    }
}

// A fruit of the running quiz's group that has not been asked yet.
bool MayBeAsked(const QuizState& state, int slot) {
    return IsEligible(state.aFruits[slot], state.iGroup) && !state.aDone[slot];
}

std::string DrawPicture(const TFruit& fruit, RandomSource& random, const std::string& workingDir) {
    // Three pictures give numbers 1 to 3; with a count of 0 Below returns 0 and the number is 1.
    const int number = random.Below(fruit.Pictures) + 1;
    return PicturePath(workingDir, fruit.Name, number);
}

} // namespace

bool HasFruitLeft(const QuizState& state) {
    return AnySlot([&](int slot) { return MayBeAsked(state, slot); });
}

std::string QuestionText(const std::string& shownName) {
    return "Welches dieser Bilder zeigt die Frucht " + utf8::UpperCase(shownName) + "?";
}

DrawnQuestion DrawQuestion(QuizState& state, RandomSource& random, const std::string& workingDir) {
    const TFruits& fruits = state.aFruits;
    DrawnQuestion question;

    // Raised before the text is built, so the first question reads "Frucht 1/15" in a quiz of 15.
    ++state.iQuestion;
    question.counterText =
        "Frucht " + std::to_string(state.iQuestion) + "/" + std::to_string(state.iFruitsMax);

    const int asked = DrawSlot(random, [&](int slot) { return MayBeAsked(state, slot); });
    state.aDone[asked] = true;
    state.sFruit = fruits[asked].Name;
    question.asked = asked;
    question.shownName = ShownName(fruits[asked], random);
    question.questionText = QuestionText(question.shownName);

    std::vector<int> shown;
    // Captures `shown` by reference, so each fruit added below is barred from the later positions.
    const auto acceptable = [&](int slot) {
        return MayBeOtherPicture(fruits, slot, asked, state.iGroup) &&
               std::find(shown.begin(), shown.end(), slot) == shown.end();
    };
    for (auto& picture : question.otherPictures) {
        if (!AnySlot(acceptable))
            continue; // too few fruits: the position stays empty
        const int other = DrawSlot(random, acceptable);
        shown.push_back(other);
        picture = DrawPicture(fruits[other], random, workingDir);
    }

    // Drawn independently of the other pictures; the position may already hold one, which the
    // right picture then replaces.
    question.rightPlace = random.Below(PicturePositions);
    question.rightPicture = DrawPicture(fruits[asked], random, workingDir);
    return question;
}
