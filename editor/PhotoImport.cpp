/*
 * Makes two quiz pictures from the photo at a path, one for each way of fitting it, and hands the
 * text of a PhotoError back in the result instead of letting it reach the caller.
 */
#include "editor/PhotoImport.h"

#include "katalog/Photo.h"

namespace editor {

ImportedPhoto ImportPhoto(const std::string& path) {
    ImportedPhoto imported;
    try {
        imported.cut = katalog::MakeQuizPicture(path, katalog::PhotoFit::Cut).picture;
        imported.whole = katalog::MakeQuizPicture(path, katalog::PhotoFit::Whole).picture;
    } catch (const katalog::PhotoError& error) {
        imported.error = error.what();
    }
    return imported;
}

} // namespace editor
