// The fruit panel's spoken name: the buttons to record, hear and delete it,
// the level meter, and why there is nothing to record with. The recording
// itself is VoiceRecorder's; what comes of it is an edit of the document.
#include "editor/window/FruitPanel.h"
#include "editor/window/VoicePlayer.h"
#include "editor/window/VoiceRecorder.h"

#include <QLocale>
#include <QMediaDevices>

namespace editor {
namespace {

// The explicit German locale gives a decimal comma and one digit whatever the default locale is:
// 2.46 becomes "2,5".
QString Seconds(double seconds) {
    return QLocale(QLocale::German).toString(seconds, 'f', 1);
}

} // namespace

void FruitPanel::ConnectRecording() {
    connect(ui_.recordButton, &QPushButton::clicked, this, &FruitPanel::Record);
    connect(ui_.stopRecordingButton, &QPushButton::clicked, recorder_, &VoiceRecorder::Stop);
    connect(ui_.playButton, &QPushButton::clicked, this, [this] {
        // Looked up again at each click, so it is the recording held at that moment. A recording
        // whose sound is null cannot be decoded for playing and is passed over without a message.
        const RecordingRef recording =
            document_ && slot_ >= 0 ? document_->RecordingOf(slot_) : nullptr;
        if (recording && recording->sound && !player_->Play(*recording->sound))
            Explain("Anhören geht nicht: Dieser Computer hat keinen Lautsprecher, oder er ist "
                    "ausgeschaltet. Gespeichert wird die Aufnahme trotzdem.");
    });
    connect(ui_.deleteRecordingButton, &QPushButton::clicked, this, [this] {
        // Playback stops before the recording is removed, and the buttons are refreshed after the
        // edit, whether or not it was refused.
        if (Editing()) {
            player_->Stop();
            Explain(document_->RemoveRecording(slot_));
            ShowRecording();
        }
    });
    connect(recorder_, &VoiceRecorder::Level, this, [this](double level) {
        // The level is scaled by 100 and cut to a whole number, so 0.5 sets the bar to 50.
        ui_.levelBar->setValue(static_cast<int>(level * 100));
        // A level that arrives after the end must not write "Aufnahme läuft" over the status
        // ShowRecording has set.
        if (recorder_->Recording())
            ui_.recordingStatusLabel->setText(
                QStringLiteral("Aufnahme läuft: %1 Sekunden. „Stopp“ beendet sie; nach %2 "
                               "Sekunden endet sie von selbst.")
                    .arg(Seconds(recorder_->Seconds()))
                    .arg(sounds::kMaxRecordingSeconds));
    });
    connect(recorder_, &VoiceRecorder::Finished, this, &FruitPanel::TakeRecording);
    connect(recorder_, &VoiceRecorder::Failed, this, [this](const QString& why) {
        // Forgetting the fruit here means that a failed recording leaves no slot behind for
        // TakeRecording.
        recordingSlot_ = -1;
        Explain(why.toStdString());
        ShowRecording();
    });
    connect(devices_, &QMediaDevices::audioInputsChanged, this, &FruitPanel::ShowRecording);
}

void FruitPanel::Record() {
    // A second start would move recordingSlot_ while the first recording is still running.
    if (!Editing() || recorder_->Recording())
        return;
    player_->Stop();
    const QString why = recorder_->Start();
    // An empty text from Start means that recording has begun. On a refusal recordingSlot_ keeps
    // its -1.
    if (!why.isEmpty()) {
        Explain(why.toStdString());
        return;
    }
    // The fruit is remembered apart from slot_, which Show may change before the recording ends.
    recordingSlot_ = slot_;
    ShowRecording();
    // Comes after ShowRecording, which enables this button: a disabled widget does not take the
    // focus.
    ui_.stopRecordingButton->setFocus();
}

void FruitPanel::TakeRecording(const sounds::Recording& recording) {
    // Reads the slot and resets it in one step, so every way out of this method leaves no fruit
    // marked as being recorded. The result goes to the fruit the recording began with, even if
    // another one is selected by now.
    const int slot = std::exchange(recordingSlot_, -1);
    if (!document_ || slot < 0) {
        ShowRecording();
        return;
    }
    // When nothing is left after trimming, SetRecording is not called and the fruit keeps the
    // recording it had.
    const sounds::Recording trimmed = sounds::TrimAndLevel(recording);
    if (trimmed.samples.empty())
        Explain("In der Aufnahme ist nichts zu hören. Bitte näher an das Mikrofon gehen, "
                "deutlich sprechen und noch einmal aufnehmen.");
    else
        Explain(document_->SetRecording(slot, trimmed));
    ShowRecording();
}

void FruitPanel::ShowRecording() {
    const bool recording = recorder_->Recording();
    // Also called when a microphone comes or goes, with or without a quiz.
    const quizfolder::ListedLine* line =
        document_ && slot_ >= 0 ? document_->LineOf(slot_) : nullptr;
    // Tests `line` first, which is null without a document, so document_ is not followed when
    // there is none.
    const bool editable = line && !line->rejection && !document_->ReadOnly();
    const RecordingRef held = line ? document_->RecordingOf(slot_) : nullptr;
    const QString noMicrophone = VoiceRecorder::WhyNoMicrophone();
    // Recording needs an editable fruit and a microphone; playing needs only a playable sound, so
    // it also works in a read-only quiz. Deleting needs no playable sound, so a broken recording
    // can still be removed.
    ui_.recordButton->setEnabled(editable && !recording && noMicrophone.isEmpty());
    ui_.stopRecordingButton->setEnabled(recording);
    ui_.playButton->setEnabled(held && held->sound && !recording);
    ui_.deleteRecordingButton->setEnabled(editable && held && !recording);
    ui_.microphoneLabel->setText(noMicrophone);
    ui_.microphoneLabel->setVisible(!noMicrophone.isEmpty());
    if (!recording)
        ui_.levelBar->setValue(0);
    // The cases run from the running recording down to the playable one, and each relies on those
    // before it: `held` is looked into only once it is known not to be null. The length is samples
    // divided by rate, so 72000 samples at 48000 per second show as "1,5".
    QString status;
    if (recording)
        status = QStringLiteral("Aufnahme läuft. „Stopp“ beendet sie; nach %1 Sekunden endet "
                                "sie von selbst.")
                     .arg(sounds::kMaxRecordingSeconds);
    else if (!line)
        status.clear();
    else if (!held)
        status = QStringLiteral("Noch keine Aufnahme. Ein ganzer Satz wie „Wo ist die Zitrone?“ "
                                "klingt für Kinder besser als der Name allein.");
    else if (!held->sound)
        status = QStringLiteral("Diese Aufnahme spielt das Quiz nicht ab: %1 Bitte neu "
                                "aufnehmen oder löschen.")
                     .arg(QString::fromStdString(held->problem));
    else
        status = QStringLiteral("Aufnahme: %1 Sekunden.")
                     .arg(Seconds(static_cast<double>(held->sound->samples.size()) /
                                  held->sound->sampleRate));
    ui_.recordingStatusLabel->setText(status);
}

} // namespace editor
