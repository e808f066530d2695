/*
 * Runs the quiz window by binding menu items, the start button and the pictures to handlers that
 * work on the inherited quiz state. Construction sets up the controls, binds the handlers and then
 * starts the first quiz through the menu item itself, so binding has to come first. After that the
 * start button asks a question and may have it spoken, and a picture click evaluates the answer
 * against the same state.
 */
#include "window/TfLumivora.h"

#include "quiz/PicturePath.h"
#include "quiz/QuizFlow.h"
#include "quiz/QuizTexts.h"
#include "toolkit/Application.h"
#include "toolkit/DensityScaling.h"
#include "toolkit/MenuItem.h"
#include "toolkit/MessageDialog.h"
#include "ui_TfLumivora.h"
#include "window/ControlsQuizView.h"
#include "window/EvaluateAnswer.h"
#include "window/WindowControls.h"

#include <QEvent>
#include <chrono>
#include <functional>

TfLumivora* fLumivora = nullptr;

namespace {

// Where the window opens on the screen; the description's place, never scaled.
constexpr QPoint DesignPlace(208, 59);
// The menu bar's height at the design density; the client area lies below it.
constexpr int DesignMenuBarHeight = 25;

// Milliseconds since the system started, cut to 32 bits.
std::uint32_t TickCount() {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    // The count wraps to 0 after 4,294,967,296 ms, about 49.7 days, which does no harm because it
    // only seeds the generator.
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

// Calls `clicked` on every click on the watched control, which still gets it.
class ClickWatch : public QObject {
public:
    // The watched control becomes the parent, so Qt deletes the watch with it and the caller keeps
    // no pointer.
    ClickWatch(QObject& watched, std::function<void()> clicked)
        : QObject(&watched), clicked_(std::move(clicked)) {
        watched.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Any mouse button counts, at the press and not the release. The second press of a double
        // click arrives as a different event type and does not call again.
        if (event->type() == QEvent::MouseButtonPress)
            clicked_();
        return false;
    }

private:
    std::function<void()> clicked_;
};

} // namespace

TfLumivora::TfLumivora(std::unique_ptr<RandomSource> random, QuestionVoiceLoader loadVoice)
    : ui(std::make_unique<Ui::TfLumivora>()),
      random_(random ? std::move(random) : std::make_unique<TwisterRandom>()),
      voice_(std::move(loadVoice)) {
    fLumivora = this;
    ui->setupUi(this);
    view_ =
        std::make_unique<ControlsQuizView>(*this, *ui, PictureControls(*ui), FrameBarControls(*ui));
    ApplyDesignFonts(*this);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    ui->MainMenu1->setFixedHeight(DesignMenuBarHeight);
    move(DesignPlace);
    BindHandlers();

    RunGuarded([this] { FormCreate(); });
    // Needs the fruit list that FormCreate reads. If that reading failed, the search runs over
    // whatever aFruits holds.
    PrepareVoice();
    // Scaling comes last because the fonts and the menu bar height above are set in design units.
    ScaleForm(*this, ScreenDpi(*this));
}

// Only a quiz with recorded names gets a player, and only then does a click
// on the question say it again.
void TfLumivora::PrepareVoice() {
    try {
        voice_.Prepare(WorkingDirectory(), aFruits);
    } catch (...) {
        return; // no working directory: no catalogue, no recordings
    }
    if (voice_.HasVoice())
        new ClickWatch(*ui->laFruit, [this] { voice_.Repeat(); });
}

TfLumivora::~TfLumivora() {
    // The pointer is cleared only if it still names this window, so another window that has
    // replaced it stays reachable.
    if (fLumivora == this)
        fLumivora = nullptr;
}

void TfLumivora::BindHandlers() {
    BindMenuItem(*ui->mQuizNew, [this] { mQuizNewClick(); });
    BindMenuItem(*ui->mQuizExit, [this] { mQuizExitClick(); });
    BindMenuItem(*ui->mOptionsFruits1, [this] { mOptionsFruits1Click(); });
    BindMenuItem(*ui->mOptionsFruits2, [this] { mOptionsFruits2Click(); });
    BindMenuItem(*ui->mOptionsFruits3, [this] { mOptionsFruits3Click(); });
    BindMenuItem(*ui->mHelpHelp, [this] { mHelpHelpClick(); });
    BindMenuItem(*ui->mHelpAbout, [this] { mHelpAboutClick(); });
    connect(ui->btStart, &QPushButton::clicked, this, Guarded([this] { btStartClick(); }));
    const std::array<Picture*, PicturePositions> pictures = PictureControls(*ui);
    // The position is captured by value, so each picture reports its own index, 0 for the first
    // and 7 for the eighth.
    for (int position = 0; position < PicturePositions; ++position)
        connect(pictures[position], &Picture::clicked, this,
                Guarded([this, position] { PictureClick(position); }));
}

void TfLumivora::FormCreate() {
    imFruits = PictureControls(*ui);
    shSels = FrameBarControls(*ui);
    // An exception here skips the rest: no seed, no group and no first quiz.
    ReadFruits(aFruits);
    random_->Seed(TickCount());
    // Set before the click below, because NewQuiz receives this state.
    iGroupSel = 1;
    ClickMenuItem(*ui->mQuizNew);
}

void TfLumivora::mQuizNewClick() {
    voice_.Forget();
    NewQuiz(*this, *view_);
}

void TfLumivora::mQuizExitClick() {
    close();
}

void TfLumivora::mOptionsFruits1Click() {
    ChooseGroup(1);
}

void TfLumivora::mOptionsFruits2Click() {
    ChooseGroup(2);
}

void TfLumivora::mOptionsFruits3Click() {
    ChooseGroup(3);
}

// The choice takes effect at the next new quiz.
void TfLumivora::ChooseGroup(int group) {
    // Each mark comes from a comparison, so group 2 gives false, true, false and the old mark is
    // cleared without remembering it.
    SetMenuItemChecked(*ui->mOptionsFruits1, group == 1);
    SetMenuItemChecked(*ui->mOptionsFruits2, group == 2);
    SetMenuItemChecked(*ui->mOptionsFruits3, group == 3);
    iGroupSel = group;
}

void TfLumivora::mHelpHelpClick() {
    ShowMessageDialog(this, QString::fromUtf8(HelpTitle), QString::fromUtf8(HelpText));
}

void TfLumivora::mHelpAboutClick() {
    ShowMessageDialog(this, QString::fromUtf8(AboutTitle), QString::fromUtf8(AboutText));
}

void TfLumivora::btStartClick() {
    voice_.Forget();
    const std::string workingDir = WorkingDirectory();
    // Remembered to tell whether AskQuestion moved on. If iQuestion goes from 4 to 5 with
    // bQuestion set, the name is spoken; if it stays 4, the window remains silent, as Forget has
    // already run.
    const std::int32_t asked = iQuestion;
    AskQuestion(*this, *random_, *view_, workingDir);
    if (bQuestion && iQuestion != asked)
        voice_.Ask(workingDir, sFruit);
}

void TfLumivora::PictureClick(int position) {
    // The voice is not touched here, so a click on the question can still repeat the name after an
    // answer.
    EvaluateAnswer(position, iImage, bQuestion, imFruits, shSels, iQuestion, iFruitsMax, iCorrect);
}
