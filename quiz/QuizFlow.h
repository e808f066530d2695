#pragma once

#include "quiz/QuizState.h"
#include "quiz/QuizView.h"
#include "quiz/RandomSource.h"

#include <string>

// Starts a new quiz over the group chosen in the menu: drops an open
// question, resets the counts and empties the pictures, frame, counter and
// score column.
void NewQuiz(QuizState& state, QuizView& view);

// Draws a question and shows it: counter, question, then the pictures one by
// one. A picture that fails to load stops here with its exception; what was
// shown before stays and the question is not opened, so "Frage" stays usable.
// When no unasked fruit of the group is left, the quiz ends instead, as after
// its last answer.
void AskQuestion(QuizState& state, RandomSource& random, QuizView& view,
                 const std::string& workingDir);

// Shows a judged answer: the frame, the scores, then either "Frage" for the
// next question or the end of the quiz. Closes the question.
void ShowAnswer(const AnswerOutcome& outcome, bool& questionOpen, QuizView& view);
