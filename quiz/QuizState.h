#pragma once

#include "quiz/Fruits.h"

#include <array>
#include <cstdint>
#include <string>

// The state of the running quiz. The main window holds it; the engine's
// routines read and change it. All zero, empty or false at creation.
struct QuizState {
    std::int32_t iGroupSel = 0;  // group chosen in the menu, 1 to 3
    std::int32_t iGroup = 0;     // group of the running quiz
    std::int32_t iFruitsMax = 0; // questions in the running quiz
    std::int32_t iQuestion = 0;  // questions drawn so far, the open one included
    std::int32_t iCorrect = 0;   // right answers so far
    std::int32_t iImage = 0;     // position 0..7 of the asked fruit's picture
    std::string sFruit;          // Name of the asked fruit
    bool bQuestion = false;      // a question is open: drawn and not yet answered
    TFruits aFruits{};
    std::array<bool, FruitSlots> aDone{}; // entry asked in this quiz
};
