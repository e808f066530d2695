/*
 * Ties the frame, the slider and the choice between cut and whole photo together. The frame owns
 * the turns and the cut; the slider and the buttons change them through it, and its Changed signal
 * leads back to Show, which sets the controls to match and passes the signal on. Chosen builds the
 * picture on request from the photo and the frame's present state.
 */
#include "editor/window/CutChooser.h"

#include "editor/window/CutFrame.h"
#include "pictures/PhotoCut.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>

namespace editor {

CutChooser::CutChooser(QWidget* parent)
    : QWidget(parent), frame_(new CutFrame(this)), size_(new QSlider(Qt::Horizontal, this)),
      cut_(new QRadioButton(QStringLiteral("&Ausschnitt: das Foto füllt das Bild"), this)) {
    auto* whole = new QRadioButton(QStringLiteral("Ganzes &Foto, mit weißem Rand"), this);
    cut_->setChecked(true);
    cut_->setAccessibleName(QStringLiteral("Ausschnitt"));
    whole->setAccessibleName(QStringLiteral("Ganzes Foto"));
    size_->setAccessibleName(QStringLiteral("Größe des Ausschnitts"));
    auto* sizeLabel = new QLabel(QStringLiteral("Größ&e:"), this);
    sizeLabel->setBuddy(size_);
    auto* left = new QPushButton(QStringLiteral("Nach &links drehen"), this);
    auto* right = new QPushButton(QStringLiteral("Nach &rechts drehen"), this);
    // In a dialog, Return could otherwise press a turn button instead of the dialog's own default.
    left->setAutoDefault(false);
    right->setAutoDefault(false);
    auto* hint = new QLabel(QStringLiteral("Rahmen ziehen, mit dem Mausrad vergrößern oder "
                                           "verkleinern; Pfeiltasten, Plus, Minus und R gehen "
                                           "auch."),
                            this);
    hint->setWordWrap(true);

    // The slider on a row of its own: beside the buttons, large fonts leave
    // it no room.
    auto* turns = new QHBoxLayout;
    turns->addWidget(left);
    turns->addWidget(right);
    turns->addStretch(1);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(sizeLabel);
    sizeRow->addWidget(size_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame_, 1);
    layout->addLayout(turns);
    layout->addLayout(sizeRow);
    layout->addWidget(hint);
    layout->addWidget(cut_);
    layout->addWidget(whole);

    // One connection serves both choices: the radio buttons share a parent and exclude each other,
    // so choosing the whole photo toggles this one off.
    connect(cut_, &QRadioButton::toggled, this, [this] { Show(); });
    connect(left, &QPushButton::clicked, frame_, [this] { frame_->Turn(-1); });
    connect(right, &QPushButton::clicked, frame_, [this] { frame_->Turn(1); });
    connect(size_, &QSlider::valueChanged, frame_, &CutFrame::SetCutWidth);
    connect(frame_, &CutFrame::Changed, this, [this] { Show(); });
    Show();
}

void CutChooser::SetPhoto(const ImportedPhoto& photo) {
    // Stored before the frame gets it, because the frame's Changed signal runs Show, which already
    // reads photo_.
    photo_ = photo;
    // Without the photo itself only the middle cut can be shown.
    frame_->SetPhoto(photo_.photo.isNull() ? photo_.cut : photo_.photo);
    Show();
}

QImage CutChooser::Chosen() const {
    if (photo_.photo.isNull()) // nothing to cut from: as imported
        return cut_->isChecked() ? photo_.cut : photo_.whole;
    if (!cut_->isChecked())
        return pictures::WholePicture(pictures::TurnedPhoto(photo_.photo, frame_->Turns()));
    return pictures::CutPicture(photo_.photo, frame_->Turns(), frame_->Cut());
}

void CutChooser::Show() {
    // The slider follows the frame: from the least cut to the largest.
    const QSize turned = frame_->TurnedSize();
    {
        // Without this, a new range could force the slider to another value, and valueChanged
        // would resize the cut that is being shown.
        const QSignalBlocker quiet(size_);
        size_->setRange(pictures::KeptCut(QRect(0, 0, 1, 1), turned).width(),
                        pictures::MiddleCut(turned).width());
        size_->setValue(frame_->Cut().width());
    }
    setEnabled(HasPhoto());
    // The turn buttons stay enabled, as turning also applies to the whole photo.
    size_->setEnabled(cut_->isChecked());
    frame_->setEnabled(cut_->isChecked());
    emit Changed();
}

} // namespace editor
