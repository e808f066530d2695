/*
 * Picks the local file paths out of dropped MIME data; null data or remote URLs give none.
 */
#include "editor/window/DroppedFiles.h"

#include <QMimeData>
#include <QUrl>

namespace editor {

QStringList DroppedFiles(const QMimeData* mime) {
    QStringList files;
    if (mime)
        for (const QUrl& url : mime->urls())
            if (url.isLocalFile())
                files << url.toLocalFile();
    return files;
}

} // namespace editor
