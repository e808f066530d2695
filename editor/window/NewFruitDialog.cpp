/*
 * Collects what a new fruit needs, its fields and its cut photos, and lets the parent finish only
 * when the document would accept them. Photos chosen or dropped go through AddPhotos to the
 * importer, come back one by one in Arrived, wait in waiting_, are shown in the chooser by
 * ShowNext and end as cut images in taken_. Check runs after each of these steps and after each
 * change of a field; it sets the refusal, the notes and the buttons. The dialog itself does not
 * change the document: Fruit() and the taken pictures are its result.
 */
#include "editor/window/NewFruitDialog.h"

#include "editor/model/CardPicture.h"
#include "editor/model/QuizDocument.h"
#include "editor/window/CutChooser.h"
#include "editor/window/CutFrame.h"
#include "editor/window/DroppedFiles.h"
#include "editor/window/PhotoImporter.h"
#include "pictures/JpegEncoder.h"
#include "pictures/Photo.h"
#include "quiz/CatalogueRules.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFormLayout>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPixmap>
#include <QPushButton>
#include <QUrl>

namespace editor {
namespace {

QString FromStd(const std::string& text) {
    return QString::fromStdString(text);
}

QString Quoted(const QString& text) {
    return QStringLiteral("„%1“").arg(text);
}

QLabel* Wrapped(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

} // namespace

NewFruitDialog::NewFruitDialog(QuizDocument& document, int slot, PhotoImporter& importer,
                               QWidget* parent)
    : QDialog(parent), document_(&document), slot_(slot), importer_(importer),
      name_(new QLineEdit(this)), otherName1_(new QLineEdit(this)),
      otherName2_(new QLineEdit(this)), looksLike_(new QComboBox(this)),
      group_(new QComboBox(this)), refusal_(Wrapped(this, QStringLiteral("refusalLabel"))),
      photoNote_(Wrapped(this, QStringLiteral("photoNote"))), step_(new QLabel(this)),
      chooser_(new CutChooser(this)), cardPicture_(new QLabel(this)),
      cardCaption_(new QLabel(this)), take_(new QPushButton(QStringLiteral("&Übernehmen"), this)),
      takeAll_(new QPushButton(QStringLiteral("&Alle übernehmen"), this)) {
    setAcceptDrops(true);
    name_->setObjectName(QStringLiteral("nameEdit"));
    name_->setMaxLength(4 * int(NameColumns)); // longer is refused as it is typed, not cut
    name_->setAccessibleName(QStringLiteral("Name der neuen Frucht"));
    otherName1_->setObjectName(QStringLiteral("otherName1Edit"));
    otherName2_->setObjectName(QStringLiteral("otherName2Edit"));
    otherName1_->setAccessibleName(QStringLiteral("Erster weiterer Name"));
    otherName2_->setAccessibleName(QStringLiteral("Zweiter weiterer Name"));
    looksLike_->setObjectName(QStringLiteral("looksLikeCombo"));
    looksLike_->setAccessibleName(QStringLiteral("Sieht aus wie"));
    group_->setObjectName(QStringLiteral("groupCombo"));
    group_->setAccessibleName(QStringLiteral("Gruppe der neuen Frucht"));

    auto* columns = new QHBoxLayout;
    columns->addLayout(FieldsColumn(), 2);
    columns->addLayout(PhotoColumn(), 3);
    columns->addLayout(CardColumn());
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addWidget(Buttons());

    // Connected only after the columns have filled the combo boxes, so that filling them does not
    // set off Check. The two calls at the end of the constructor set the first state instead.
    for (QLineEdit* edit : {name_, otherName1_, otherName2_})
        connect(edit, &QLineEdit::textChanged, this, &NewFruitDialog::Check);
    for (QComboBox* combo : {looksLike_, group_})
        connect(combo, &QComboBox::currentIndexChanged, this, &NewFruitDialog::Check);
    connect(chooser_, &CutChooser::Changed, this, &NewFruitDialog::ShowCard);
    connect(take_, &QPushButton::clicked, this, &NewFruitDialog::TakeShown);
    connect(takeAll_, &QPushButton::clicked, this, &NewFruitDialog::TakeAll);
    name_->setFocus();
    Check();
    ShowCard();
}

// The name, other names, look-alike and group, with why they are refused.
QLayout* NewFruitDialog::FieldsColumn() {
    const QuizDocument& document = *document_;
    const TFruit& old = document.Fruit(slot_);
    // A slot without a catalogue line is an empty place, which has no old name or group to offer.
    const bool filled = document.LineOf(slot_) != nullptr;
    looksLike_->addItem(QStringLiteral("(keine andere Frucht)"));
    // Row 0 stays the entry for no look-alike, which Fruit() relies on. The slot being replaced is
    // left out, as the new fruit cannot resemble the one it pushes out.
    for (int other = 0; other < document.Listing().entries; ++other)
        if (other != slot_ && !document.Fruit(other).Name.empty())
            looksLike_->addItem(FromStd(document.Fruit(other).Name));
    // Each number is also stored as the item's data, where Fruit() reads it. The row is the group
    // less one, so group 3 is row 2.
    for (int group = 1; group <= QuizGroups; ++group)
        group_->addItem(QString::number(group), group);
    // The old fruit's group first: another often leaves a quiz group too few.
    group_->setCurrentIndex(filled ? std::clamp(old.Group, 1, QuizGroups) - 1 : 0);
    auto* place = Wrapped(this, QStringLiteral("placeLabel"));
    place->setText(filled ? QStringLiteral("Die neue Frucht tritt an die Stelle von %1; deren "
                                           "Bilder kommen beim Speichern nach „ersetzt“.")
                                .arg(Quoted(FromStd(old.Name)))
                          : QStringLiteral("Die neue Frucht kommt auf einen leeren Platz."));
    auto* fields = new QFormLayout;
    // The buddy makes the letter marked with & in the label lead to the field. With `row` given,
    // the whole layout is put beside the label while the letter leads to `field` alone, here the
    // first of the two other names.
    const auto addRow = [&](const QString& text, QWidget* field, QLayout* row = nullptr) {
        auto* label = new QLabel(text, this);
        label->setBuddy(field);
        if (row)
            fields->addRow(label, row);
        else
            fields->addRow(label, field);
    };
    auto* otherNames = new QHBoxLayout;
    otherNames->addWidget(otherName1_);
    otherNames->addWidget(otherName2_);
    addRow(QStringLiteral("&Name"), name_);
    addRow(QStringLiteral("&Weitere Namen"), otherName1_, otherNames);
    addRow(QStringLiteral("&Sieht aus wie"), looksLike_);
    addRow(QStringLiteral("&Gruppe"), group_);
    refusal_->setAccessibleName(QStringLiteral("Warum es noch nicht geht"));
    refusal_->setStyleSheet(QStringLiteral("color: #a00000;"));
    auto* left = new QVBoxLayout;
    left->addWidget(place);
    left->addLayout(fields);
    left->addWidget(refusal_);
    left->addStretch(1);
    return left;
}

// The photo shown, how many there are, and its cut.
QLayout* NewFruitDialog::PhotoColumn() {
    auto* choose = new QPushButton(QStringLiteral("F&otos wählen …"), this);
    choose->setObjectName(QStringLiteral("choosePhotos"));
    // Without this, Enter while the focus is here would open the file dialog again instead of
    // pressing "Übernehmen".
    choose->setAutoDefault(false);
    connect(choose, &QPushButton::clicked, this,
            [this] { AddPhotos(importer_.ChoosePhotos(this)); });
    step_->setObjectName(QStringLiteral("photoStep"));
    auto* photoRow = new QHBoxLayout;
    photoRow->addWidget(step_, 1);
    photoRow->addWidget(choose);
    auto* middle = new QVBoxLayout;
    middle->addLayout(photoRow);
    middle->addWidget(photoNote_);
    middle->addWidget(chooser_, 1);
    return middle;
}

// The picture as the quiz will show it, with the name and group of the card.
QLayout* NewFruitDialog::CardColumn() {
    cardPicture_->setObjectName(QStringLiteral("cardPicture"));
    // The same size as the image ShowCard paints, so the layout stays still whether or not there
    // is a photo.
    cardPicture_->setFixedSize(pictures::PictureBox);
    cardPicture_->setAlignment(Qt::AlignCenter);
    cardPicture_->setAccessibleName(QStringLiteral("Vorschau, wie das Quiz das Bild zeigt"));
    cardCaption_->setObjectName(QStringLiteral("cardCaption"));
    cardCaption_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("So zeigt das Quiz die Frucht:"), this));
    right->addWidget(cardPicture_);
    right->addWidget(cardCaption_);
    right->addStretch(1);
    return right;
}

QDialogButtonBox* NewFruitDialog::Buttons() {
    auto* buttons = new QDialogButtonBox(this);
    take_->setObjectName(QStringLiteral("takeButton"));
    take_->setDefault(true);
    takeAll_->setObjectName(QStringLiteral("takeAllButton"));
    takeAll_->setAutoDefault(false);
    // Both take: side by side, before "Abbrechen".
    buttons->addButton(takeAll_, QDialogButtonBox::AcceptRole);
    buttons->addButton(take_, QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    // Only the rejecting side of the button box is connected. Its `accepted` signal is left alone,
    // because taking a photo closes the dialog only after the last one; TakeShown and TakeAll call
    // accept() themselves.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    return buttons;
}

// Photos still being read are dropped unseen; their workers use nothing of
// the dialog, but the thread pool must not outlive them.
NewFruitDialog::~NewFruitDialog() {
    // Disconnecting comes first, so that no result reaches Arrived while the dialog is being taken
    // down. Cancelling drops the photos not yet begun, and the wait lasts until those already
    // being read are done.
    for (auto* watcher : findChildren<QFutureWatcher<ImportedPhoto>*>()) {
        watcher->disconnect(this);
        watcher->cancel();
        watcher->waitForFinished();
    }
}

void NewFruitDialog::AddPhotos(const QStringList& paths) {
    if (paths.isEmpty())
        return;
    // PhotoCount includes the photos still being read, so several batches chosen quickly one after
    // another count together. Only the first `taken` paths are read; the note about the rest
    // replaces that of the batch before.
    const PhotoRoom room = TakePhotos(int(paths.size()), PhotoCount());
    leftOut_ = room.note;
    if (room.taken > 0) {
        reading_ += room.taken;
        // A child of the dialog, so that the destructor finds it. It is connected before
        // setFuture, as results that are ready early could otherwise be missed, and it deletes
        // itself when the batch is finished.
        auto* watcher = new QFutureWatcher<ImportedPhoto>(this);
        connect(watcher, &QFutureWatcherBase::resultReadyAt, this,
                [this, watcher](int index) { Arrived(watcher->resultAt(index)); });
        connect(watcher, &QFutureWatcherBase::finished, watcher, &QObject::deleteLater);
        watcher->setFuture(importer_.ReadAll(paths.first(room.taken)));
    }
    Check();
}

void NewFruitDialog::Arrived(const ImportedPhoto& photo) {
    // A photo that was read moves from reading_ to waiting_ and PhotoCount stays the same; one
    // that failed lowers the count by one and leaves its reason in unread_.
    --reading_;
    if (!photo.error.empty())
        unread_ << FromStd(photo.error);
    else
        waiting_.push_back(photo);
    // A photo already in the chooser stays there, so that a late arrival does not disturb the cut
    // being made.
    if (!shown_)
        ShowNext();
    Check();
}

// The next photo read, or none while it is still being read.
void NewFruitDialog::ShowNext() {
    // shown_ says whether the chooser holds a photo that is not yet taken. That photo has left
    // waiting_, so PhotoCount adds it separately. An empty ImportedPhoto clears the chooser.
    shown_ = !waiting_.empty();
    chooser_->SetPhoto(shown_ ? waiting_.front() : ImportedPhoto{});
    if (shown_) {
        waiting_.pop_front();
        chooser_->Frame()->setFocus();
    }
}

NewFruit NewFruitDialog::Fruit() const {
    NewFruit fruit;
    fruit.name = name_->text().toStdString();
    fruit.otherName1 = otherName1_->text().toStdString();
    fruit.otherName2 = otherName2_->text().toStdString();
    // Row 0 means no look-alike, and the field then stays empty.
    if (looksLike_->currentIndex() > 0)
        fruit.looksLike = looksLike_->currentText().toStdString();
    fruit.group = group_->currentData().toInt();
    return fruit;
}

int NewFruitDialog::PhotoCount() const {
    // Each photo is in exactly one of these states. Of five chosen, one taken, one shown, one
    // waiting and two being read make 1 + 1 + 1 + 2 = 5.
    return int(taken_.size()) + (shown_ ? 1 : 0) + int(waiting_.size()) + reading_;
}

void NewFruitDialog::TakeShown() {
    // The button's state, last set by Check, holds all the conditions, so a direct call is refused
    // just as a click is.
    if (!take_->isEnabled())
        return;
    // Nothing is shown when the last photos failed to read after an earlier one was taken. The
    // click then only closes the dialog.
    if (shown_)
        taken_.push_back(chooser_->Chosen());
    // With nothing left to show, the dialog closes only if no photo is still being read. Otherwise
    // it stays open, and Arrived shows the next one.
    ShowNext();
    if (!shown_ && reading_ == 0)
        return accept();
    Check();
}

// The shown photo as cut, the others with the middle cut, as the catalogue
// tool makes them.
void NewFruitDialog::TakeAll() {
    // Check enables this button only with a photo shown and none being read, so Chosen() has a
    // picture and no photo is left behind.
    if (!takeAll_->isEnabled())
        return;
    // The shown photo goes in before the waiting ones, which keeps the order in which they would
    // have been taken singly.
    taken_.push_back(chooser_->Chosen());
    for (const ImportedPhoto& photo : waiting_)
        taken_.push_back(photo.cut);
    waiting_.clear();
    accept();
}

// Works out everything the dialog displays afresh from the fields and the photo counts, so it may
// be called at any time and as often as needed.
void NewFruitDialog::Check() {
    const NewFruit fruit = Fruit();
    setWindowTitle(fruit.name.empty()
                       ? QStringLiteral("Neue Frucht")
                       : QStringLiteral("Neue Frucht %1").arg(Quoted(FromStd(fruit.name))));
    const int photos = PhotoCount();
    // An empty Refusal means that the document would accept the fruit with this number of photos.
    // Photos still being read count too, so the answer can change when one of them fails.
    const Refusal refusal = document_ ? document_->CheckReplaceFruit(slot_, fruit, photos)
                                      : Refusal("Das Quiz ist nicht mehr offen.");
    refusal_->setText(FromStd(refusal.value_or("")));
    refusal_->setVisible(refusal.has_value());

    // Done: the photos after the last one taken could not be read.
    const bool done = !shown_ && reading_ == 0 && !taken_.empty();
    // The photo in hand is the one after those taken: with two taken of five, the step reads "Foto
    // 3 von 5".
    const int number = int(taken_.size()) + 1;
    step_->setText(photos == 0 ? QStringLiteral("Noch kein Foto gewählt.")
                   : done      ? QStringLiteral("Alle Fotos sind übernommen.")
                   : shown_
                       ? QStringLiteral("Foto %1 von %2").arg(number).arg(photos)
                       : QStringLiteral("Foto %1 von %2 wird gelesen …").arg(number).arg(photos));
    // One line for each photo that could not be read, then the note on those left out of the
    // latest batch. The unreadable ones add up over all batches.
    QStringList notes = unread_;
    if (!leftOut_.empty())
        notes << FromStd(leftOut_);
    photoNote_->setText(notes.join('\n'));
    photoNote_->setVisible(!notes.isEmpty());

    // `done` keeps the button usable when no photo is left to show, so that the parent can still
    // finish with those already taken.
    take_->setEnabled(!refusal && (shown_ || done));
    takeAll_->setVisible(photos > 1);
    takeAll_->setEnabled(!refusal && shown_ && reading_ == 0);
    cardCaption_->setText(
        QStringLiteral("%1\nGruppe %2").arg(FromStd(fruit.name)).arg(fruit.group));
}

// The picture through the quiz's own decoder, as it will be shown.
void NewFruitDialog::ShowCard() {
    // Without a photo, the card is a plain area in the quiz window's background colour.
    QImage shown(pictures::PictureBox, QImage::Format_RGB32);
    shown.fill(QuizWindowBackground);
    if (chooser_->HasPhoto()) {
        // The cut is compressed to JPEG and decoded again, so the preview also shows what
        // compression does to it.
        const QImage chosen = chooser_->Chosen();
        try {
            shown = CardPicture(pictures::EncodeBaselineJpeg(chosen), pictures::PictureBox);
        } catch (const std::runtime_error&) {
            shown = chosen; // the picture itself, if it cannot be compressed here
        }
    }
    cardPicture_->setPixmap(QPixmap::fromImage(shown));
}

// Only a drag that carries usable files is accepted; without that, Qt sends no drop for it.
void NewFruitDialog::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void NewFruitDialog::dropEvent(QDropEvent* event) {
    // Dropped files take the same way as chosen ones, with the same limit and the same notes.
    const QStringList files = DroppedFiles(event->mimeData());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    AddPhotos(files);
}

} // namespace editor
