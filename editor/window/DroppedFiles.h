#pragma once

#include <QStringList>

class QMimeData;

namespace editor {

// The local files of a drag or drop, in its order; none for other URLs.
QStringList DroppedFiles(const QMimeData* mime);

} // namespace editor
