// The fruit panel's spoken name on a computer without a microphone (the
// offscreen platform, with the sound server out of reach): the buttons are
// there, say in words why recording cannot work, and hearing and deleting a
// recording still do.
#include "QuizFolder.h"
#include "editor/window/EditorWindow.h"
#include "editor/window/QuizPage.h"
#include "support/ScopedEnv.h"
#include "support/WaitFor.h"

#include <QAction>
#include <QAudioDevice>
#include <QLabel>
#include <QMediaDevices>
#include <QPushButton>
#include <gtest/gtest.h>

using editor::EditorWindow;

namespace {

sounds::Recording Tone() {
    sounds::Recording sound;
    sound.sampleRate = 8000;
    for (int i = 0; i < 8000; ++i)
        sound.samples.push_back(static_cast<std::int16_t>(i % 16 < 8 ? 8000 : -8000));
    return sound;
}

class RecordingWindowTest : public testing::Test {
protected:
    void SetUp() override {
        if (!QMediaDevices::audioInputs().isEmpty())
            GTEST_SKIP() << "this process already found a microphone before the sound server "
                            "was put out of reach";
        window.show();
        ASSERT_TRUE(window.OpenQuiz(QString::fromStdString(folder.Dir())));
        window.SelectSlot(0);
    }
    template <typename T> T* Find(const char* name) {
        T* found = window.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // No PulseAudio server to reach: no microphone and no speakers.
    ScopedEnv server{"PULSE_SERVER", "unix:/nonexistent/lumivora-test"};
    QuizFolder folder;
    EditorWindow window;
};

TEST_F(RecordingWindowTest, WithoutAMicrophoneTheButtonsSayWhyInWords) {
    auto* record = Find<QPushButton>("recordButton");
    auto* stop = Find<QPushButton>("stopRecordingButton");
    auto* play = Find<QPushButton>("playButton");
    auto* remove = Find<QPushButton>("deleteRecordingButton");
    auto* why = Find<QLabel>("microphoneLabel");
    auto* status = Find<QLabel>("recordingStatusLabel");
    ASSERT_TRUE(record && stop && play && remove && why && status);
    EXPECT_EQ(record->text(), "Namen aufnehmen");
    EXPECT_EQ(play->text(), "Anhören");
    EXPECT_EQ(remove->text(), "Aufnahme löschen");
    EXPECT_FALSE(record->isEnabled());
    EXPECT_FALSE(stop->isEnabled());
    EXPECT_FALSE(play->isEnabled());
    EXPECT_FALSE(remove->isEnabled());
    // Shown as text beside the buttons, not only as a tooltip.
    EXPECT_TRUE(why->isVisible());
    EXPECT_TRUE(why->text().contains("kein Mikrofon")) << why->text().toStdString();
    EXPECT_TRUE(why->text().contains("Computerstimme")) << why->text().toStdString();
    EXPECT_TRUE(status->text().contains("Noch keine Aufnahme")) << status->text().toStdString();
    // A click on the disabled button does nothing.
    record->click();
    EXPECT_FALSE(window.Document()->Modified());
}

// A recording made elsewhere (another computer, the computer voice) can be
// heard-checked and deleted here; without speakers "Anhören" says so.
TEST_F(RecordingWindowTest, ARecordingIsShownAndDeletedAsOneUndoableEdit) {
    ASSERT_FALSE(window.Document()->SetRecording(0, Tone()));
    window.SelectSlot(0);
    auto* play = Find<QPushButton>("playButton");
    auto* remove = Find<QPushButton>("deleteRecordingButton");
    auto* status = Find<QLabel>("recordingStatusLabel");
    auto* explanation = Find<QLabel>("explanationLabel");
    ASSERT_TRUE(play && remove && status && explanation);
    ASSERT_TRUE(WaitFor([&] { return remove->isEnabled(); }));
    EXPECT_EQ(status->text(), "Aufnahme: 1,0 Sekunden.");
    EXPECT_TRUE(play->isEnabled());
    play->click();
    EXPECT_TRUE(explanation->text().contains("keinen Lautsprecher"))
        << explanation->text().toStdString();
    remove->click();
    EXPECT_FALSE(window.Document()->RecordingOf(0));
    EXPECT_FALSE(remove->isEnabled());
    window.Document()->UndoStack().undo();
    EXPECT_TRUE(window.Document()->RecordingOf(0));
    ASSERT_TRUE(WaitFor([&] { return remove->isEnabled(); }));
}

// The menu's computer voice gives every fruit a spoken name, as one edit
// that one undo takes back.
TEST_F(RecordingWindowTest, TheComputerVoiceSpeaksEveryMissingNameAsOneEdit) {
    auto* action = Find<QAction>("actionComputerVoice");
    auto* status = Find<QLabel>("recordingStatusLabel");
    ASSERT_TRUE(action && status);
    ASSERT_TRUE(action->isEnabled());
    action->trigger();
    editor::QuizDocument& document = *window.Document();
    for (int slot = 0; slot < FruitSlots; ++slot)
        ASSERT_TRUE(document.RecordingOf(slot) && document.RecordingOf(slot)->sound) << slot;
    EXPECT_EQ(document.UndoStack().count(), 1);
    EXPECT_TRUE(WaitFor([&] { return status->text().startsWith("Aufnahme: "); }))
        << status->text().toStdString();
    document.UndoStack().undo();
    EXPECT_FALSE(document.RecordingOf(0));
}

} // namespace
