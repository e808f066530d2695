#pragma once

#include "quiz/FruitTable.h"
#include "support/JpegWriter.h"
#include "support/TempWorkingDir.h"
#include "ui_TfLumivora.h"
#include "window/TfLumivora.h"
#include "window/WindowControls.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// A working directory with a full catalogue of 50 fruits (15, 15 and 20 per
// group), each with one picture of a colour of its own, and the main window
// opened on it.
class QuizFixture : public testing::Test {
protected:
    static QColor ColourOf(int entry) { return QColor::fromHsv(entry * 7, 255, 230); }
    static std::string NameOf(int entry) {
        return entry == 0 ? "Süßkirsche" : "Obst" + std::to_string(entry);
    }
    // Written out, not computed, so the window's own lower-casing is checked.
    static std::string FileOf(int entry) {
        return entry == 0 ? "süßkirsche.jpg" : "obst" + std::to_string(entry) + ".jpg";
    }

    void WriteCatalogue() {
        std::string catalogue;
        for (int entry = 0; entry < FruitSlots; ++entry) {
            const std::string name = NameOf(entry);
            const int group = entry < 15 ? 1 : entry < 30 ? 2 : 3;
            // Columns count characters: pad by characters, not bytes.
            const std::size_t width = entry == 0 ? 10 : name.size();
            catalogue += name + std::string(15 - width, ' ') + "1 " + std::to_string(group) + "\n";
            const QColor colour = ColourOf(entry);
            dir.Write("data/" + FileOf(entry),
                      EncodeJpeg(200, 300, [colour](int, int) { return colour; }));
        }
        dir.Write("data/obst.txt", catalogue);
    }

    void Open(std::deque<int> script = {}, QuestionVoiceLoader loadVoice = LoadQuestionVoice) {
        auto random = std::make_unique<ScriptedRandom>(std::move(script));
        random_ = random.get();
        window = std::make_unique<TfLumivora>(std::move(random), std::move(loadVoice));
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    Ui::TfLumivora& ui() { return window->Controls(); }
    const QuizState& state() { return window->State(); }
    Picture* PictureAt(int position) { return PictureControls(ui())[position]; }
    std::array<Shape*, FrameBars> Bars() { return FrameBarControls(ui()); }
    QStringList Scores() {
        QStringList texts;
        for (int row = 0; row < ScoreRows; ++row)
            texts << ui().sgEval->Cell(1, row);
        return texts;
    }
    void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

    TempWorkingDir dir;
    ScriptedRandom* random_ = nullptr;
    std::unique_ptr<TfLumivora> window;
};
