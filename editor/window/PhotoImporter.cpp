#include "editor/window/PhotoImporter.h"

#include "editor/window/PhotoPreview.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>
#include <new>

namespace editor {
namespace {

// The worker's part: whatever goes wrong there comes back as a message, so
// nothing is thrown again on the window's thread.
ImportedPhoto ReadGuarded(const PhotoImporter::Reader& reader, const std::string& path) {
    ImportedPhoto photo;
    try {
        return reader(path);
    } catch (const std::bad_alloc&) {
        photo.error = "Für dieses Foto reicht der Speicher nicht. Bitte ein kleineres wählen.";
    } catch (...) {
        photo.error = "Das Foto ließ sich nicht lesen: ein unerwarteter Fehler.";
    }
    return photo;
}

// The desktop's pictures folder (~/Bilder on a German one), or home where it
// was never made.
QString PhotoFolder() {
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

const QString PhotoFilter =
    QStringLiteral("Fotos (*.jpg *.jpeg *.JPG *.JPEG *.png *.PNG *.webp *.heic *.HEIC *.heif "
                   "*.avif);;Alle Dateien (*)");

} // namespace

PhotoImporter::PhotoImporter(QWidget* window, const QString& title)
    : QObject(window), window_(window), title_(title), reader_(&editor::ImportPhoto) {}

// Imports still running, cancelled ones too, are waited for: their workers
// use nothing of the window, but the thread pool must not outlive them.
PhotoImporter::~PhotoImporter() {
    for (auto* watcher : findChildren<QFutureWatcher<ImportedPhoto>*>())
        watcher->waitForFinished();
}

QString PhotoImporter::ChoosePhoto() {
    return QFileDialog::getOpenFileName(window_, QStringLiteral("Foto wählen"), PhotoFolder(),
                                        PhotoFilter, nullptr, QFileDialog::DontUseNativeDialog);
}

QStringList PhotoImporter::ChoosePhotos(QWidget* over) {
    return QFileDialog::getOpenFileNames(over, QStringLiteral("Fotos wählen"), PhotoFolder(),
                                         PhotoFilter, nullptr, QFileDialog::DontUseNativeDialog);
}

QFuture<ImportedPhoto> PhotoImporter::ReadAll(const QStringList& paths) const {
    std::vector<std::string> files;
    for (const QString& path : paths)
        files.push_back(path.toStdString());
    return QtConcurrent::run(
        [](QPromise<ImportedPhoto>& promise, const Reader& reader,
           const std::vector<std::string>& files) {
            for (const std::string& file : files) {
                if (promise.isCanceled())
                    return;
                promise.addResult(ReadGuarded(reader, file));
            }
        },
        reader_, std::move(files));
}

void PhotoImporter::Start(const QString& path, const QString& fruit, QuizDocument* document,
                          Use use) {
    if (Running() || !document)
        return;
    auto* watcher = new QFutureWatcher<ImportedPhoto>(this);
    current_ = watcher;
    connect(watcher, &QFutureWatcherBase::finished, this,
            [this, watcher, fruit, owner = QPointer<QuizDocument>(document), use] {
                Finish(watcher, fruit, owner, use);
            });
    watcher->setFuture(QtConcurrent::run(&ReadGuarded, reader_, path.toStdString()));
}

void PhotoImporter::Cancel() {
    if (!current_)
        return;
    QFutureWatcher<ImportedPhoto>* cancelled = current_;
    current_ = nullptr;
    disconnect(cancelled, nullptr, this, nullptr);
    connect(cancelled, &QFutureWatcherBase::finished, cancelled, &QObject::deleteLater);
    if (cancelled->isFinished())
        cancelled->deleteLater();
    emit Read();
}

void PhotoImporter::Finish(QFutureWatcher<ImportedPhoto>* watcher, const QString& fruit,
                           const QPointer<QuizDocument>& document, const Use& use) {
    const ImportedPhoto photo = watcher->result();
    watcher->deleteLater();
    current_ = nullptr;
    emit Read();
    if (!document) // closed without a cancel: the photo has no quiz to go to
        return;
    if (!photo.error.empty()) {
        QMessageBox::warning(window_, title_, QString::fromStdString(photo.error));
        return;
    }
    PhotoPreview preview(photo, fruit, window_);
    // The quiz may be closed while the preview is open.
    if (preview.exec() == QDialog::Accepted && document)
        emit Used(use(preview.Chosen()));
}

} // namespace editor
