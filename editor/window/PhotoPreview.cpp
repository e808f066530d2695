/*
 * Lets the parent choose how an imported photo becomes a fruit's picture, and shows the result
 * live. The frame holds the cut and the turns; the slider and the turning buttons only pass
 * changes to it. Its Changed signal and the radio buttons lead to Show(), which sets the controls
 * from the frame and draws anew what Chosen() returns. The caller asks Chosen() for the picture
 * after the dialog is accepted.
 */
#include "editor/window/PhotoPreview.h"

#include "editor/model/CardPicture.h"
#include "editor/window/CutFrame.h"
#include "pictures/JpegEncoder.h"
#include "pictures/Photo.h"
#include "pictures/PhotoCut.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>

namespace editor {

PhotoPreview::PhotoPreview(const ImportedPhoto& photo, const QString& fruit, QWidget* parent)
    : QDialog(parent), photo_(photo), frame_(new CutFrame(this)),
      size_(new QSlider(Qt::Horizontal, this)), picture_(new QLabel(this)),
      cut_(new QRadioButton(QStringLiteral("&Ausschnitt: das Foto füllt das Bild"), this)) {
    setWindowTitle(QStringLiteral("Foto für %1").arg(fruit));
    // Without the photo itself only the middle cut can be shown.
    frame_->SetPhoto(photo_.photo.isNull() ? photo_.cut : photo_.photo);
    auto* whole = new QRadioButton(QStringLiteral("&Ganzes Foto, mit weißem Rand"), this);
    cut_->setChecked(true);
    cut_->setAccessibleName(QStringLiteral("Ausschnitt"));
    whole->setAccessibleName(QStringLiteral("Ganzes Foto"));
    size_->setAccessibleName(QStringLiteral("Größe des Ausschnitts"));
    auto* sizeLabel = new QLabel(QStringLiteral("&Größe:"), this);
    sizeLabel->setBuddy(size_);
    auto* left = new QPushButton(QStringLiteral("Nach &links drehen"), this);
    auto* right = new QPushButton(QStringLiteral("Nach &rechts drehen"), this);
    // Push buttons in a dialog are auto-default: without this, Enter on a focused turning button
    // would turn the photo instead of accepting.
    left->setAutoDefault(false);
    right->setAutoDefault(false);
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setAccessibleName(QStringLiteral("Vorschau, wie das Quiz das Bild zeigt"));
    auto* hint = new QLabel(QStringLiteral("Rahmen ziehen, mit dem Mausrad vergrößern oder "
                                           "verkleinern; Pfeiltasten, Plus, Minus und R gehen "
                                           "auch."),
                            this);
    hint->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("&Übernehmen"), QDialogButtonBox::AcceptRole)
        ->setDefault(true);
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);

    auto* turns = new QHBoxLayout;
    turns->addWidget(left);
    turns->addWidget(right);
    turns->addWidget(sizeLabel);
    turns->addWidget(size_, 1);
    auto* layout = new QGridLayout(this);
    layout->addWidget(frame_, 0, 0);
    layout->addWidget(picture_, 0, 1);
    layout->addLayout(turns, 1, 0);
    layout->addWidget(hint, 2, 0);
    layout->addWidget(cut_, 3, 0, 1, 2);
    layout->addWidget(whole, 4, 0, 1, 2);
    layout->addWidget(buttons, 5, 0, 1, 2);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // One connection serves both choices: the radio buttons share a parent and exclude each other,
    // so picking the whole photo unchecks cut_ and toggles it.
    connect(cut_, &QRadioButton::toggled, this, [this] { Show(); });
    connect(left, &QPushButton::clicked, frame_, [this] { frame_->Turn(-1); });
    connect(right, &QPushButton::clicked, frame_, [this] { frame_->Turn(1); });
    connect(size_, &QSlider::valueChanged, frame_, &CutFrame::SetCutWidth);
    connect(frame_, &CutFrame::Changed, this, [this] { Show(); });
    frame_->setFocus();
    // The connections report only later changes, so the first preview and the slider's range are
    // set here.
    Show();
}

// Computed anew from the photo and the controls on each call, so it always matches their present
// state. The whole photo keeps the turns but ignores the cut; without the photo itself, turns and
// cut both have no effect.
QImage PhotoPreview::Chosen() const {
    if (photo_.photo.isNull()) // nothing to cut from: as imported
        return cut_->isChecked() ? photo_.cut : photo_.whole;
    if (!cut_->isChecked())
        return pictures::WholePicture(pictures::TurnedPhoto(photo_.photo, frame_->Turns()));
    return pictures::CutPicture(photo_.photo, frame_->Turns(), frame_->Cut());
}

void PhotoPreview::Show() {
    // The slider follows the frame: from the least cut to the largest.
    const QSize turned = frame_->TurnedSize();
    {
        // Setting range and value would otherwise send valueChanged back to the frame as if the
        // parent had moved the slider.
        const QSignalBlocker quiet(size_);
        // The range goes first, because a slider clips its value to the range it has at that
        // moment; after a turn the old limits may not fit the new cut.
        size_->setRange(pictures::KeptCut(QRect(0, 0, 1, 1), turned).width(),
                        pictures::MiddleCut(turned).width());
        size_->setValue(frame_->Cut().width());
        size_->setEnabled(cut_->isChecked());
    }
    frame_->setEnabled(cut_->isChecked());
    // Through the quiz's own decoder, as it will be shown.
    QImage shown;
    try {
        // The compressed copy is for display only; Chosen() hands out the picture without this
        // round trip.
        shown = CardPicture(pictures::EncodeBaselineJpeg(Chosen()), pictures::PictureBox);
    } catch (const std::runtime_error&) {
        shown = Chosen(); // the picture itself, if it cannot be compressed here
    }
    picture_->setPixmap(QPixmap::fromImage(shown));
}

} // namespace editor
