/*
 * Fetches the bytes of a picture from memory or from its file. A file is read anew on each call,
 * since nothing is stored back.
 */
#include "editor/model/PictureData.h"

#include "files/FileBytes.h"

namespace editor {
using files::ReadRegularFile;

std::shared_ptr<const std::string> PictureBytes(const PictureData& picture) {
    if (picture.jpeg || picture.file.empty())
        return picture.jpeg;
    std::optional<std::string> bytes = ReadRegularFile(picture.file);
    return bytes ? std::make_shared<const std::string>(std::move(*bytes)) : nullptr;
}

} // namespace editor
