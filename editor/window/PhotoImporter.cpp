#include "editor/window/PhotoImporter.h"

#include "editor/window/PhotoPreview.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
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
    // The desktop's pictures folder (~/Bilder on a German one), or home where
    // it was never made.
    QString start = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!QFileInfo(start).isDir())
        start = QDir::homePath();
    return QFileDialog::getOpenFileName(
        window_, QStringLiteral("Foto wählen"), start,
        QStringLiteral("Fotos (*.jpg *.jpeg *.JPG *.JPEG *.png *.PNG *.webp);;Alle Dateien (*)"),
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
