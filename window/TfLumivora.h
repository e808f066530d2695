#pragma once

#include "quiz/AnswerEvaluation.h"
#include "quiz/QuestionDrawing.h"
#include "quiz/QuizState.h"
#include "quiz/RandomSource.h"
#include "window/SpokenQuestion.h"

#include <QMainWindow>
#include <array>
#include <memory>

class Picture;
class Shape;
class ControlsQuizView;
namespace Ui {
class TfLumivora;
}

// The quiz's main window: eight pictures on their panels, the frame bars, the
// question, the score table and "Frage", built from TfLumivora.ui. It holds the
// quiz state; the engine decides, the window shows.
class TfLumivora : public QMainWindow, private QuizState {
    Q_OBJECT

public:
    // Builds the window from its description, runs FormCreate (an error there
    // is shown and the window opens as designed) and scales the window to the
    // screen's density. `random` replaces the program's generator in tests,
    // `loadVoice` the player of a quiz with recorded names.
    explicit TfLumivora(std::unique_ptr<RandomSource> random = nullptr,
                        QuestionVoiceLoader loadVoice = LoadQuestionVoice);
    ~TfLumivora() override;

    const QuizState& State() const { return *this; }
    Ui::TfLumivora& Controls() const { return *ui; }

private:
    void BindHandlers();

    void FormCreate();
    void mQuizNewClick();
    void mQuizExitClick();
    void mOptionsFruits1Click();
    void mOptionsFruits2Click();
    void mOptionsFruits3Click();
    void mHelpHelpClick();
    void mHelpAboutClick();
    void btStartClick();
    void PictureClick(int position); // imFruit1Click .. imFruit8Click
    void ChooseGroup(int group);
    void PrepareVoice();

    std::unique_ptr<Ui::TfLumivora> ui;
    std::unique_ptr<RandomSource> random_;
    std::unique_ptr<ControlsQuizView> view_;
    SpokenQuestion voice_;
    std::array<Picture*, PicturePositions> imFruits{};
    std::array<Shape*, FrameBars> shSels{};
};

// The program's single main window, set as soon as its construction starts.
extern TfLumivora* fLumivora;
