/*
 * Shows one fruit of the quiz in form fields and sends edits back to the QuizDocument. Show fills
 * the fields for a slot while showing_ is set, so that signals caused by the filling are not taken
 * for edits. Afterwards the fields' handlers pass new values to the document and its Refusal to
 * Explain, which shows the fruit again, so a refused entry gives way to the stored value. Without
 * a document or with slot -1 the fields are empty and disabled.
 */
#include "editor/window/FruitPanel.h"

#include "editor/model/CardPicture.h"
#include "editor/window/ActionButton.h"
#include "editor/window/CardModel.h"
#include "editor/window/VoicePlayer.h"
#include "editor/window/VoiceRecorder.h"
#include "quiz/CatalogueRules.h"

#include <QMediaDevices>
#include <QStyle>
#include <algorithm>

namespace editor {
namespace {

QString FromStd(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

FruitPanel::FruitPanel(QWidget* parent)
    : QScrollArea(parent), recorder_(new VoiceRecorder(this)), player_(new VoicePlayer(this)),
      devices_(new QMediaDevices(this)) {
    auto* fields = new QWidget(this);
    ui_.setupUi(fields);
    setWidget(fields);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The catalogue line has fixed columns, which FocusColumn relies on too, so a name must not
    // outgrow its own.
    ui_.nameEdit->setMaxLength(static_cast<int>(NameColumns));
    // Groups are added in order from 1, so a group is its row plus 1; ConnectFields and Show both
    // convert that way.
    for (int group = 1; group <= QuizGroups; ++group)
        ui_.groupCombo->addItem(QString::number(group));
    ui_.pictureList->setIconSize(CardModel::SmallCardSize);
    ui_.pictureList->setFixedHeight(CardModel::SmallCardSize.height() + fontMetrics().height() +
                                    24);
    ui_.explanationLabel->setStyleSheet(QStringLiteral("color: #a00000"));
    ConnectFields();
    ConnectRecording();
    ShowRecording();
}

void FruitPanel::UseActions(const Actions& actions) {
    ShowAction(ui_.addPhotoButton, actions.addPhoto);
    ShowAction(ui_.replacePictureButton, actions.replacePicture);
    ShowAction(ui_.removePictureButton, actions.removePicture);
    ShowAction(ui_.firstPictureButton, actions.firstPicture);
    ShowAction(ui_.replaceFruitButton, actions.replaceFruit);
}

void FruitPanel::SetDocument(QuizDocument* document) {
    recorder_->Cancel(); // a recording belongs to the quiz it was started in
    recordingSlot_ = -1;
    player_->Stop();
    document_ = document;
    Show(-1);
}

// Guards the handlers that write to the document: false while Show fills the fields, and false
// without a document or slot, when there is no fruit to compare with or change.
bool FruitPanel::Editing() const {
    return !showing_ && document_ && slot_ >= 0;
}

void FruitPanel::ConnectFields() {
    // editingFinished comes on Enter and on loss of focus, even with the text unchanged. Without
    // the comparison, merely tabbing through the field would call SetName.
    connect(ui_.nameEdit, &QLineEdit::editingFinished, this, [this] {
        if (!Editing())
            return;
        const std::string name = ui_.nameEdit->text().toStdString();
        if (name != document_->Fruit(slot_).Name)
            Explain(document_->SetName(slot_, name));
    });
    const auto otherNames = [this] {
        if (!Editing())
            return;
        const TFruit& fruit = document_->Fruit(slot_);
        const std::string first = ui_.otherName1Edit->text().toStdString();
        const std::string second = ui_.otherName2Edit->text().toStdString();
        if (first != fruit.AltName1 || second != fruit.AltName2)
            Explain(document_->SetOtherNames(slot_, first, second));
    };
    connect(ui_.otherName1Edit, &QLineEdit::editingFinished, this, otherNames);
    connect(ui_.otherName2Edit, &QLineEdit::editingFinished, this, otherNames);
    // activated comes only from a choice by the user, not from setCurrentIndex in Show.
    connect(ui_.looksLikeCombo, &QComboBox::activated, this, [this](int index) {
        if (Editing())
            Explain(document_->SetLooksLike(slot_, ui_.looksLikeCombo->itemData(index).toInt()));
    });
    connect(ui_.groupCombo, &QComboBox::activated, this, [this](int index) {
        if (Editing() && document_->Fruit(slot_).Group != index + 1)
            Explain(document_->SetGroup(slot_, index + 1));
    });
    connect(ui_.pictureList, &QListWidget::currentRowChanged, this, &FruitPanel::PictureChanged);
}

int FruitPanel::PictureRow() const {
    return ui_.pictureList->currentRow();
}

void FruitPanel::Show(int slot) {
    showing_ = true;
    slot_ = document_ ? slot : -1;
    const quizfolder::ListedLine* line = slot_ >= 0 ? document_->LineOf(slot_) : nullptr;
    const bool editable = line && !line->rejection && !document_->ReadOnly();
    for (QWidget* field :
         {static_cast<QWidget*>(ui_.nameEdit), static_cast<QWidget*>(ui_.otherName1Edit),
          static_cast<QWidget*>(ui_.otherName2Edit), static_cast<QWidget*>(ui_.looksLikeCombo),
          static_cast<QWidget*>(ui_.groupCombo)})
        field->setEnabled(editable);
    ui_.pictureList->clear();
    ui_.looksLikeCombo->clear();
    if (slot_ < 0) {
        ui_.nameEdit->clear();
        ui_.otherName1Edit->clear();
        ui_.otherName2Edit->clear();
        ui_.explanationLabel->clear();
        ShowRecording();
        showing_ = false;
        return;
    }
    const TFruit& fruit = document_->Fruit(slot_);
    ui_.nameEdit->setText(FromStd(fruit.Name));
    ui_.otherName1Edit->setText(FromStd(fruit.AltName1));
    ui_.otherName2Edit->setText(FromStd(fruit.AltName2));
    // Each row carries its slot as data, -1 for none, because the fruit itself and nameless ones
    // are left out. With slot 2 shown and all fruits named, row 2 holds slot 1 and row 3 holds
    // slot 3.
    ui_.looksLikeCombo->addItem(QStringLiteral("(keine andere Frucht)"), -1);
    for (int other = 0; other < document_->Listing().entries; ++other)
        if (other != slot_ && !document_->Fruit(other).Name.empty())
            ui_.looksLikeCombo->addItem(FromStd(document_->Fruit(other).Name), other);
    // SimilarTo holds a name, not a slot, so the row is found by its text. An empty or unknown
    // name keeps row 0, and of two equal names the later one is chosen.
    int similar = 0;
    for (int i = 1; i < ui_.looksLikeCombo->count(); ++i)
        if (ui_.looksLikeCombo->itemText(i).toStdString() == fruit.SimilarTo)
            similar = i;
    ui_.looksLikeCombo->setCurrentIndex(similar);
    // A group out of range still gets a row: 0 is shown as group 1, while the document keeps its
    // value.
    ui_.groupCombo->setCurrentIndex(std::clamp(fruit.Group, 1, QuizGroups) - 1);
    const auto& pictures = document_->Pictures(slot_);
    const qreal ratio = devicePixelRatio();
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const auto bytes = PictureBytes(*pictures[i]);
        // A picture without bytes becomes a null image but keeps its row, so rows still match the
        // picture indexes the document works with. The size is in device pixels: at a ratio of 2
        // the image is twice as wide and high, and setting the ratio shows it at the normal size.
        QImage image = bytes ? CardPicture(*bytes, CardModel::SmallCardSize * ratio) : QImage();
        image.setDevicePixelRatio(ratio);
        auto* item = new QListWidgetItem(image.isNull() ? QStringLiteral("%1 (fehlt)").arg(i + 1)
                                                        : QString::number(i + 1),
                                         ui_.pictureList);
        item->setIcon(QPixmap::fromImage(image));
        item->setData(Qt::AccessibleTextRole, QStringLiteral("Bild %1").arg(i + 1));
        if (image.isNull())
            item->setToolTip(
                QStringLiteral("Bild fehlt – mit „Bild ersetzen …“ ein Foto einsetzen"));
    }
    // The first picture is chosen, so "Bild ersetzen" works at once.
    ui_.pictureList->setCurrentRow(pictures.empty() ? -1 : 0);
    // Only a line the quiz rejects is explained; another fruit's refusal goes.
    ui_.explanationLabel->setText(
        line && line->rejection
            ? QStringLiteral("Das Quiz kann diese Zeile nicht lesen: „%1“. Mit „Zeile des "
                             "Katalogs bearbeiten“ (F2) können Sie sie berichtigen.")
                  .arg(FromStd(line->text))
            : QString());
    ShowRecording();
    showing_ = false;
}

void FruitPanel::Explain(const Refusal& refusal) {
    if (!refusal)
        return;
    Show(slot_); // the fields show the fruit as it is; the refusal is said last, so it stays
    ui_.explanationLabel->setText(FromStd(*refusal));
    emit Refused(FromStd(*refusal));
}

void FruitPanel::FocusColumn(std::size_t fileColumn) {
    if (!document_ || slot_ < 0)
        return;
    // The line's columns as the quiz reads them, where the trimmed line starts.
    const quizfolder::ListedLine* line = document_->LineOf(slot_);
    // Turns columns of the trimmed line into columns of the file. With two blanks in front,
    // FileColumn(1) gives 3, and a field at line column 10 starts at file column 3 + 10 - 1 = 12.
    const std::size_t start = line ? line->FileColumn(1) : 1;
    // The fields are tested from the right, so the first match is the one the column falls in;
    // what lies before the pictures goes to the name.
    QWidget* field = ui_.nameEdit;
    if (fileColumn >= start + ExtrasColumn - 1)
        field = document_->Fruit(slot_).SimilarTo.empty()
                    ? static_cast<QWidget*>(ui_.otherName1Edit)
                    : ui_.looksLikeCombo;
    else if (fileColumn >= start + GroupColumn - 1)
        field = ui_.groupCombo;
    else if (fileColumn >= start + PicturesColumn - 1)
        field = ui_.pictureList;
    field->setFocus();
}

void FruitPanel::FocusPicture(int number) {
    // Numbers count from 1 and rows from 0. A number out of range keeps the chosen row and only
    // moves the focus.
    if (number >= 1 && number <= ui_.pictureList->count())
        ui_.pictureList->setCurrentRow(number - 1);
    ui_.pictureList->setFocus();
}

QWidget* FruitPanel::PictureDropTarget() const {
    // A Qt item view receives drops in its viewport, not in the frame around it.
    return ui_.pictureList->viewport();
}

void FruitPanel::KeepFieldsWhole() {
    // The horizontal scroll bar is off, so a narrower panel would cut fields off. The vertical
    // bar's width is added: a form of 300 pixels and a bar of 15 give 315.
    setMinimumWidth(widget()->minimumSizeHint().width() +
                    style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this));
}

} // namespace editor
