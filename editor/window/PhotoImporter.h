#pragma once

#include "editor/model/PhotoImport.h"
#include "editor/model/QuizDocument.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace editor {

// Reads a photo off the window's thread, one at a time, shows the preview
// and hands the picture the parent takes to the edit that wants it. An import
// belongs to the document it was started for: cancelled, or with that
// document gone, its photo is dropped unseen.
class PhotoImporter : public QObject {
    Q_OBJECT

public:
    using Use = std::function<Refusal(const QImage&)>;
    // Reads the photo at a path; the worker's part, replaceable by a test
    // that needs a slow or failing read.
    using Reader = std::function<ImportedPhoto(const std::string& path)>;

    // `window` is the parent of the importer and of its dialogs; `title` the
    // title of its messages.
    PhotoImporter(QWidget* window, const QString& title);
    ~PhotoImporter() override;
    // Asks for a photo in a file dialog; empty when none was chosen.
    QString ChoosePhoto();
    // Asks for one or several photos in a file dialog over `over`.
    QStringList ChoosePhotos(QWidget* over);
    // Reads the photos at `paths` one after the other off the window's
    // thread, each a result of the future as soon as it is read; a photo
    // that cannot be read is a result with its error. A cancelled future
    // reads no further photo.
    QFuture<ImportedPhoto> ReadAll(const QStringList& paths) const;
    bool Running() const { return current_ != nullptr; }
    // Reads `path` for the fruit named `fruit` of `document`; nothing when a
    // photo is being read already. `use` is called only while `document`
    // lives and the import was not cancelled.
    void Start(const QString& path, const QString& fruit, QuizDocument* document, Use use);
    // Drops the running import: its photo, when read, is neither shown nor used.
    void Cancel();
    void SetReader(Reader reader) { reader_ = std::move(reader); }

signals:
    // The photo was read, or could not be, or the import was cancelled; a
    // preview or message may follow.
    void Read();
    // The picture was taken and `use` said this.
    void Used(const Refusal& refusal);

private:
    void Finish(QFutureWatcher<ImportedPhoto>* watcher, const QString& fruit,
                const QPointer<QuizDocument>& document, const Use& use);

    QWidget* window_;
    QString title_;
    Reader reader_;
    // The import running for a document; a cancelled one is no longer here
    // and deletes itself when its worker ends.
    QFutureWatcher<ImportedPhoto>* current_ = nullptr;
};

} // namespace editor
