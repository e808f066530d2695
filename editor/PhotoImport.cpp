#include "editor/PhotoImport.h"

#include "katalog/Photo.h"

namespace editor {

ImportedPhoto ImportPhoto(const std::string& path) {
    ImportedPhoto imported;
    try {
        const QImage photo = katalog::LoadPhoto(path);
        imported.whole = katalog::FitIntoBox(photo);
        const QImage covering = photo.scaled(katalog::PictureBox, Qt::KeepAspectRatioByExpanding,
                                             Qt::SmoothTransformation);
        QRect middle(QPoint(), katalog::PictureBox);
        middle.moveCenter(covering.rect().center());
        imported.cut = covering.copy(middle);
    } catch (const katalog::PhotoError& error) {
        imported.error = error.what();
    }
    return imported;
}

} // namespace editor
