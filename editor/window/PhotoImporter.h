#pragma once

#include "editor/model/PhotoImport.h"
#include "editor/model/QuizDocument.h"

#include <QFutureWatcher>
#include <QObject>
#include <functional>

class QWidget;

namespace editor {

// Reads a photo off the window's thread, one at a time, shows the preview
// and hands the picture the parent takes to the edit that wants it.
class PhotoImporter : public QObject {
    Q_OBJECT

public:
    using Use = std::function<Refusal(const QImage&)>;

    // `window` is the parent of the importer and of its dialogs; `title` the
    // title of its messages.
    PhotoImporter(QWidget* window, const QString& title);
    ~PhotoImporter() override;
    // Asks for a photo in a file dialog; empty when none was chosen.
    QString ChoosePhoto();
    bool Running() const { return watcher_.isRunning(); }
    // Reads `path` for the fruit named `fruit`; nothing when a photo is
    // being read already.
    void Start(const QString& path, const QString& fruit, Use use);

signals:
    // The photo was read, or could not be; a preview or message may follow.
    void Read();
    // The picture was taken and `use` said this.
    void Used(const Refusal& refusal);

private:
    QWidget* window_;
    QString title_;
    QFutureWatcher<ImportedPhoto> watcher_;
};

} // namespace editor
