#pragma once

#include "editor/model/NewFruit.h"
#include "editor/model/PhotoImport.h"

#include <QDialog>
#include <QImage>
#include <QPointer>
#include <deque>
#include <vector>

class QComboBox;
class QDialogButtonBox;
class QLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace editor {

class CutChooser;
class PhotoImporter;
class QuizDocument;

// The new fruit for a slot in one dialog: its name, other names, the fruit it
// looks like, its group, and its photos, each with its own cut, beside the
// fruit as the quiz will show it. What the document would refuse shows as the
// parent types, and "Übernehmen" waits until nothing is refused. Several
// photos, chosen or dropped at once, are read off the window's thread and
// taken one after the other; "Alle übernehmen" takes the middle cut for the
// rest. The dialog only gathers: the window makes the edit.
class NewFruitDialog : public QDialog {
    Q_OBJECT

public:
    NewFruitDialog(QuizDocument& document, int slot, PhotoImporter& importer,
                   QWidget* parent = nullptr);
    ~NewFruitDialog() override;

    // Adds photos to read, as many as the fruit has room for.
    void AddPhotos(const QStringList& paths);
    NewFruit Fruit() const;
    // The pictures taken, in order; all of them once the dialog is accepted.
    const std::vector<QImage>& Pictures() const { return taken_; }
    // Photos chosen and not left out: taken, shown, waiting or being read.
    int PhotoCount() const;
    bool Reading() const { return reading_ > 0; }
    CutChooser& Cut() { return *chooser_; }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QLayout* FieldsColumn();
    QLayout* PhotoColumn();
    QLayout* CardColumn();
    QDialogButtonBox* Buttons();
    void Arrived(const ImportedPhoto& photo);
    void ShowNext();
    void TakeShown();
    void TakeAll();
    // Title, refusal, photo count, buttons and the card's name, as the fields say now.
    void Check();
    void ShowCard();

    QPointer<QuizDocument> document_;
    int slot_;
    PhotoImporter& importer_;
    QLineEdit* name_;
    QLineEdit* otherName1_;
    QLineEdit* otherName2_;
    QComboBox* looksLike_;
    QComboBox* group_;
    QLabel* refusal_;
    QLabel* photoNote_;
    QLabel* step_;
    CutChooser* chooser_;
    QLabel* cardPicture_;
    QLabel* cardCaption_;
    QPushButton* take_;
    QPushButton* takeAll_;
    std::vector<QImage> taken_;
    bool shown_ = false; // a photo is in the chooser
    std::deque<ImportedPhoto> waiting_;
    int reading_ = 0;
    QStringList unread_;  // why photos could not be read
    std::string leftOut_; // the note on photos beyond the limit
};

} // namespace editor
