/*
 * Carries out the quiz's display requests on existing widgets. Texts arrive as UTF-8 std::string
 * and become QString here; positions and bar numbers index the arrays given to the constructor. No
 * method decides anything about the quiz or remembers what was shown.
 */
#include "window/ControlsQuizView.h"

#include "quiz/QuizTexts.h"
#include "toolkit/MessageDialog.h"
#include "toolkit/Picture.h"
#include "toolkit/Shape.h"
#include "toolkit/StringGrid.h"
#include "ui_TfLumivora.h"

ControlsQuizView::ControlsQuizView(QWidget& window, const Ui::TfLumivora& ui,
                                   const std::array<Picture*, PicturePositions>& pictures,
                                   const std::array<Shape*, FrameBars>& frameBars)
    : window_(window), ui_(ui), pictures_(pictures), frameBars_(frameBars) {}

void ControlsQuizView::SetQuestionText(const std::string& text) {
    ui_.laFruit->setText(QString::fromStdString(text));
}

void ControlsQuizView::ShowCounter(const std::string& text) {
    ui_.laFruits->setText(QString::fromStdString(text));
    ui_.laFruits->setVisible(true);
}

void ControlsQuizView::HideCounter() {
    ui_.laFruits->setVisible(false);
}

void ControlsQuizView::HideFrame() {
    for (Shape* bar : frameBars_)
        bar->setVisible(false);
}

void ControlsQuizView::ClearPicture(int position) {
    // The position is used as an index unchecked, so it must lie between 0 and PicturePositions -
    // 1.
    pictures_[position]->Clear();
}

void ControlsQuizView::LoadPicture(int position, const std::string& path) {
    // A failed load leaves the old picture in place, and its exception passes through to the
    // caller.
    pictures_[position]->LoadFromFile(path);
}

void ControlsQuizView::ClearScores() {
    // Only column 1 is emptied; the headings in column 0 stay.
    for (int row = 0; row < ScoreRows; ++row)
        ui_.sgEval->SetCell(1, row, QString());
}

void ControlsQuizView::SetStartEnabled(bool enabled) {
    ui_.btStart->setEnabled(enabled);
}

void ControlsQuizView::ShowEndMessage() {
    ShowMessageDialog(&window_, QString::fromUtf8(EndTitle), QString::fromUtf8(EndText));
}

void ControlsQuizView::PlaceFrame(const std::array<BarPlace, FrameBars>& bars) {
    // Moves the bars without changing their size, colour or visibility; ShowFrame does the last
    // two.
    for (std::size_t bar = 0; bar < frameBars_.size(); ++bar)
        frameBars_[bar]->move(bars[bar].left, bars[bar].top);
}

void ControlsQuizView::ShowFrame(std::uint32_t colour) {
    for (Shape* bar : frameBars_) {
        // The value has red in its lowest byte, so 255 gives a red frame and 65280 a green one.
        bar->SetBrushColor(colour);
        bar->setVisible(true);
    }
}

void ControlsQuizView::ShowScores(const std::array<std::string, ScoreRows>& texts) {
    for (int row = 0; row < ScoreRows; ++row)
        ui_.sgEval->SetCell(1, row, QString::fromStdString(texts[row]));
}
