#include "editor/window/PhotoImporter.h"

#include "editor/window/PhotoPreview.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>

namespace editor {

PhotoImporter::PhotoImporter(QWidget* window, const QString& title)
    : QObject(window), window_(window), title_(title) {}

PhotoImporter::~PhotoImporter() {
    watcher_.waitForFinished();
}

QString PhotoImporter::ChoosePhoto() {
    return QFileDialog::getOpenFileName(
        window_, QStringLiteral("Foto wählen"),
        QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
        QStringLiteral("Fotos (*.jpg *.jpeg *.JPG *.JPEG *.png *.PNG *.webp *.heic *.HEIC *.heif "
                       "*.avif);;Alle Dateien (*)"),
        nullptr, QFileDialog::DontUseNativeDialog);
}

void PhotoImporter::Start(const QString& path, const QString& fruit, Use use) {
    if (Running())
        return;
    disconnect(&watcher_, nullptr, this, nullptr);
    connect(&watcher_, &QFutureWatcherBase::finished, this, [this, use, fruit] {
        emit Read();
        const ImportedPhoto photo = watcher_.result();
        if (!photo.error.empty()) {
            QMessageBox::warning(window_, title_, QString::fromStdString(photo.error));
            return;
        }
        PhotoPreview preview(photo, fruit, window_);
        if (preview.exec() == QDialog::Accepted)
            emit Used(use(preview.Chosen()));
    });
    watcher_.setFuture(QtConcurrent::run(&editor::ImportPhoto, path.toStdString()));
}

} // namespace editor
