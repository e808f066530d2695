#pragma once
// Stand-in until the engine's catalogue rules are merged; same names.
#include "katalog/EntryText.h"
#include "quiz/Fruits.h"
using katalog::NameColumns;
inline constexpr int MaxPictures = 9;
inline constexpr int QuizGroups = 3;
inline int QuizSize(int group) {
    return group == 1 ? 15 : group == 2 ? 30 : group == 3 ? 50 : 0;
}
inline bool IsEligible(const TFruit& fruit, int group) {
    return fruit.Group <= group;
}
