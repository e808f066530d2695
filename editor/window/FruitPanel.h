#pragma once

#include "editor/model/QuizDocument.h"
#include "ui_FruitPanel.h"

#include <QPointer>
#include <QScrollArea>
#include <cstddef>

class QAction;

namespace editor {

// The selected fruit: its names, its look-alike, its group and its pictures,
// edited in place, and why the last edit was refused or why the quiz rejects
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

signals:
    void Refused(const QString& why);
    void PictureChanged();

private:
    void ConnectFields();
    // Whether the fields may be edited now, not filled by Show.
    bool Editing() const;

    Ui::FruitPanel ui_;
    QPointer<QuizDocument> document_;
    int slot_ = -1;
    bool showing_ = false;
};

} // namespace editor
