/*
 * Puts the abstract quiz view onto real controls: callers speak in texts, positions and colour
 * values and need no knowledge of the widgets behind them.
 */
#pragma once

#include "quiz/QuestionDrawing.h"
#include "quiz/QuizView.h"

#include <array>

// Forward declarations are enough for the pointers and references below, and spare users of this
// header the generated window header.
class Picture;
class QWidget;
class Shape;
namespace Ui {
class TfLumivora;
}

// Shows the quiz on the main window's controls: the labels, the score table
// and "Frage" of `ui`, and the given pictures and frame bars.
class ControlsQuizView : public QuizView {
public:
    ControlsQuizView(QWidget& window, const Ui::TfLumivora& ui,
                     const std::array<Picture*, PicturePositions>& pictures,
                     const std::array<Shape*, FrameBars>& frameBars);

    void SetQuestionText(const std::string& text) override;
    void ShowCounter(const std::string& text) override;
    void HideCounter() override;
    void HideFrame() override;
    void ClearPicture(int position) override;
    void LoadPicture(int position, const std::string& path) override;
    void ClearScores() override;
    void SetStartEnabled(bool enabled) override;
    void ShowEndMessage() override;
    void PlaceFrame(const std::array<BarPlace, FrameBars>& bars) override;
    void ShowFrame(std::uint32_t colour) override;
    void ShowScores(const std::array<std::string, ScoreRows>& texts) override;

private:
    // The view owns none of its controls: window and ui are references and the arrays are copies
    // of pointers, so the widgets must outlive it.
    QWidget& window_;
    const Ui::TfLumivora& ui_;
    const std::array<Picture*, PicturePositions> pictures_;
    const std::array<Shape*, FrameBars> frameBars_;
};
