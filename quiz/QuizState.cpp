/*
 * Sets the quiz lengths and admits entries up to the chosen group: group 2 joins quizzes 2 and 3.
 */
#include "quiz/QuizState.h"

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
    return fruit.Group <= group;
}
