#pragma once

#include "editor/model/QuizDocument.h"
#include "ui_FruitPanel.h"

#include <QPointer>
#include <QScrollArea>
#include <cstddef>

class QAction;
class QMediaDevices;

namespace editor {

class VoicePlayer;
class VoiceRecorder;

// The selected fruit: its names, its look-alike, its group, its pictures and
// its spoken name, edited in place, and why the last edit was refused or why the quiz rejects
// its line. The fields keep their width; a screen too low for them scrolls
// them up and down.
class FruitPanel : public QScrollArea {
    Q_OBJECT

public:
    // The actions the panel's buttons show.
    struct Actions {
        QAction* addPhoto;
        QAction* replacePicture;
        QAction* removePicture;
        QAction* firstPicture;
        QAction* replaceFruit;
    };

    explicit FruitPanel(QWidget* parent = nullptr);
    void UseActions(const Actions& actions);
    void SetDocument(QuizDocument* document);
    // Fills the fields with the fruit in `slot`; -1 empties them.
    void Show(int slot);
    int Slot() const { return slot_; }
    // The picture chosen in the picture row, or -1.
    int PictureRow() const;
    // Says why an edit was refused, under the fields as they are now. A done
    // edit has shown itself already.
    void Explain(const Refusal& refusal);
    // Puts the focus on the field that shows this column of the fruit's line.
    void FocusColumn(std::size_t fileColumn);
    // Chooses the fruit's picture `number` (from 1) and puts the focus on it.
    void FocusPicture(int number);
    // Where photos may be dropped onto the fruit.
    QWidget* PictureDropTarget() const;
    // As wide as the filled-in fields need.
    void KeepFieldsWhole();
    // The recorder and player of the spoken name, for tests.
    VoiceRecorder& Recorder() { return *recorder_; }
    VoicePlayer& Player() { return *player_; }

signals:
    void Refused(const QString& why);
    void PictureChanged();

private:
    void ConnectFields();
    // Whether the fields may be edited now, not filled by Show.
    bool Editing() const;
    void ConnectRecording();
    // The spoken name's state and buttons, and why there is no recording.
    void ShowRecording();
    void Record();
    void TakeRecording(const sounds::Recording& recording);

    Ui::FruitPanel ui_;
    QPointer<QuizDocument> document_;
    int slot_ = -1;
    bool showing_ = false;
    VoiceRecorder* recorder_;
    VoicePlayer* player_;
    QMediaDevices* devices_;
    int recordingSlot_ = -1; // the fruit being recorded, or -1
};

} // namespace editor
