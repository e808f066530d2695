/*
 * Decodes a JPEG held in memory and shows it as it would lie in the quiz's picture box, scaled to
 * fit within a given size. Bytes that make the decoder throw, or that decode to an empty part,
 * give a null image.
 */
#include "editor/CardPicture.h"

#include "katalog/Photo.h"
#include "quiz/Exceptions.h"
#include "toolkit/JpegDecoder.h"

#include <QPainter>
#include <cstdint>
#include <span>

namespace editor {

QImage CardPicture(const std::string& jpeg, QSize size) {
    PicturePart part;
    try {
        part =
            DecodeJpeg(std::span(reinterpret_cast<const std::uint8_t*>(jpeg.data()), jpeg.size()),
                       katalog::PictureBox);
    } catch (const Exception&) {
        return {};
    }
    if (part.isEmpty())
        return {};
    // Most quiz pictures fill the box exactly: nothing to place.
    if (part.pixels.size() == katalog::PictureBox)
        return part.pixels.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage box(katalog::PictureBox, QImage::Format_RGB32);
    box.fill(QColor(255, 255, 224));
    {
        // The inner scope ends the painter before the box is scaled, so scaled() reads a finished
        // image that nothing is painting on.
        QPainter painter(&box);
        painter.drawImage(PlaceInBox(part.pictureSize, katalog::PictureBox) + part.origin,
                          part.pixels);
    }
    return box.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace editor
