/*
 * Runs the quiz from start to end by changing the state and telling the view what to show. NewQuiz
 * resets the counts and enables the start button, AskQuestion opens a question and disables it,
 * and ShowAnswer closes the question and enables it again or ends the quiz. The bQuestion flag and
 * the button thus move in opposite directions.
 */
#include "quiz/QuizFlow.h"

#include "quiz/CatalogueRules.h"
#include "quiz/QuestionDrawing.h"

namespace {

// No question can follow: "Frage" stays disabled and the end message shows.
void EndQuiz(bool& questionOpen, QuizView& view) {
    view.SetStartEnabled(false);
    questionOpen = false;
    view.ShowEndMessage();
}

} // namespace

void NewQuiz(QuizState& state, QuizView& view) {
    // Copied once here, so a later choice in the menu does not affect the running quiz.
    state.iGroup = state.iGroupSel;
    state.bQuestion = false;
    view.SetQuestionText("Welches dieser Bilder zeigt ...?");
    // For a group without a quiz size, iFruitsMax keeps its earlier value.
    if (const int size = QuizSize(state.iGroup); size > 0)
        state.iFruitsMax = size;
    state.iQuestion = 0;
    state.iCorrect = 0;
    state.aDone.fill(false);
    for (int position = 0; position < PicturePositions; ++position)
        view.ClearPicture(position);
    view.HideFrame();
    view.HideCounter();
    view.ClearScores();
    view.SetStartEnabled(true);
}

void AskQuestion(QuizState& state, RandomSource& random, QuizView& view,
                 const std::string& workingDir) {
    if (!HasFruitLeft(state)) {
        // Only reachable when the catalogue has fewer fruits than the quiz
        // asks, or an earlier question failed on a picture.
        EndQuiz(state.bQuestion, view);
        return;
    }
    // This already counts the question and marks the fruit as asked; if a picture below fails to
    // load, both changes stay.
    const DrawnQuestion question = DrawQuestion(state, random, workingDir);
    view.ShowCounter(question.counterText);
    view.HideFrame();
    view.SetQuestionText(question.questionText);
    for (int position = 0; position < PicturePositions; ++position) {
        if (const auto& path = question.otherPictures[position])
            view.LoadPicture(position, *path);
        else
            view.ClearPicture(position);
    }
    state.iImage = question.rightPlace;
    // Loaded last, over whatever the loop put at this position.
    view.LoadPicture(question.rightPlace, question.rightPicture);
    state.bQuestion = true;
    view.SetStartEnabled(false);
}

void ShowAnswer(const AnswerOutcome& outcome, bool& questionOpen, QuizView& view) {
    view.PlaceFrame(outcome.bars);
    view.ShowFrame(outcome.frameColour);
    view.ShowScores(outcome.scoreTexts);
    if (outcome.quizOver) {
        EndQuiz(questionOpen, view);
        return;
    }
    view.SetStartEnabled(true);
    questionOpen = false;
}
