/*
 * Gets both quiz pictures and the photo itself from one call and passes an errors::Error on as
 * text. The images are moved over only once that call has succeeded, so an error leaves all three
 * null.
 */
#include "editor/model/PhotoImport.h"

#include "errors/Error.h"
#include "pictures/Photo.h"

namespace editor {

ImportedPhoto ImportPhoto(const std::string& path) {
    ImportedPhoto imported;
    try {
        pictures::QuizPictures made = pictures::MakeBothQuizPictures(path);
        imported.cut = std::move(made.cut);
        imported.whole = std::move(made.whole);
        imported.photo = std::move(made.photo);
    } catch (const errors::Error& error) {
        imported.error = error.what();
    }
    return imported;
}

} // namespace editor
