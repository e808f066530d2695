#include "editor/model/PhotoImport.h"

#include "pictures/Photo.h"

namespace editor {

ImportedPhoto ImportPhoto(const std::string& path) {
    ImportedPhoto imported;
    try {
        imported.cut = pictures::MakeQuizPicture(path, pictures::PhotoFit::Cut).picture;
        imported.whole = pictures::MakeQuizPicture(path, pictures::PhotoFit::Whole).picture;
    } catch (const pictures::PhotoError& error) {
        imported.error = error.what();
    }
    return imported;
}

} // namespace editor
