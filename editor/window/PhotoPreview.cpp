#include "editor/window/PhotoPreview.h"

#include "editor/model/CardPicture.h"
#include "pictures/JpegEncoder.h"
#include "pictures/Photo.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace editor {

PhotoPreview::PhotoPreview(const ImportedPhoto& photo, const QString& fruit, QWidget* parent)
    : QDialog(parent), photo_(photo), picture_(new QLabel(this)),
      cut_(new QRadioButton(QStringLiteral("&Ausschnitt: das Foto füllt das Bild"), this)) {
    setWindowTitle(QStringLiteral("Foto für %1").arg(fruit));
    auto* whole = new QRadioButton(QStringLiteral("&Ganzes Foto, mit weißem Rand"), this);
    cut_->setChecked(true);
    cut_->setAccessibleName(QStringLiteral("Ausschnitt"));
    whole->setAccessibleName(QStringLiteral("Ganzes Foto"));
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setAccessibleName(QStringLiteral("Vorschau, wie das Quiz das Bild zeigt"));
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("&Übernehmen"), QDialogButtonBox::AcceptRole)
        ->setDefault(true);
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture_);
    layout->addWidget(cut_);
    layout->addWidget(whole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(cut_, &QRadioButton::toggled, this, [this] { Show(); });
    Show();
}

QImage PhotoPreview::Chosen() const {
    return cut_->isChecked() ? photo_.cut : photo_.whole;
}

void PhotoPreview::Show() {
    // Through the quiz's own decoder, as it will be shown.
    QImage shown;
    try {
        shown = CardPicture(pictures::EncodeBaselineJpeg(Chosen()), pictures::PictureBox);
    } catch (const std::runtime_error&) {
        shown = Chosen(); // the picture itself, if it cannot be compressed here
    }
    picture_->setPixmap(QPixmap::fromImage(shown));
}

} // namespace editor
