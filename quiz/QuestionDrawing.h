#pragma once

#include "quiz/CatalogueRules.h"
#include "quiz/QuizState.h"
#include "quiz/RandomSource.h"

#include <array>
#include <optional>
#include <string>

constexpr int PicturePositions = 8;
// Each position first gets a picture of another fruit.
static_assert(PicturePositions == OtherPicturesNeeded);

// The decisions of one question, in the order the quiz shows them.
struct DrawnQuestion {
    int asked = -1;           // index of the asked entry
    std::string counterText;  // "Frucht 3/15"
    std::string shownName;    // Name or one of its alternative names
    std::string questionText; // "Welches dieser Bilder zeigt die Frucht BIRNE?"
    // Pictures of other fruits for positions 0..7; empty where the catalogue
    // has too few fruits to fill the position.
    std::array<std::optional<std::string>, PicturePositions> otherPictures;
    int rightPlace = 0; // position that gets the asked fruit's picture
    std::string rightPicture;
};

// Whether an unasked fruit of the running quiz's group is left.
bool HasFruitLeft(const QuizState& state);

// Draws the next question: counts it, picks an unasked fruit of the group and
// marks it asked, picks the name it is asked by and the pictures. Requires
// HasFruitLeft(state). All random draws come from `random`, in the order the
// question is shown.
DrawnQuestion DrawQuestion(QuizState& state, RandomSource& random, const std::string& workingDir);

// "Welches dieser Bilder zeigt die Frucht " + name in capitals + "?"
std::string QuestionText(const std::string& shownName);
