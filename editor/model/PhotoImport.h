#pragma once

#include <QImage>
#include <string>

namespace editor {

// A photo made into a quiz picture in both ways the parent can choose from:
// a centred cut that fills the 200 x 300 box, and the whole photo. `error`
// says in German why the photo cannot be used; the pictures are then null.
// `photo` is the photo itself, upright, for the parent to choose another cut.
struct ImportedPhoto {
    QImage cut;
    QImage whole;
    QImage photo;
    std::string error;
};

// Makes both from one decode of the photo. May take a while for a large
// photo: call it off the window's thread.
ImportedPhoto ImportPhoto(const std::string& path);

} // namespace editor
