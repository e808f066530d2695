#include "editor/model/CardPicture.h"

#include "errors/Exceptions.h"
#include "pictures/JpegDecoder.h"
#include "pictures/Photo.h"

#include <QPainter>
#include <cmath>
#include <cstdint>
#include <span>

namespace editor {

QImage CardPicture(const std::string& jpeg, QSize size) {
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(jpeg.data()), jpeg.size());
    const QSize picture = JpegHeaderSize(bytes);
    if (picture.isEmpty())
        return {};
    // How much smaller the card is than the quiz's box; libjpeg scales while
    // it decodes, so a card costs a fraction of the whole picture.
    const double scale = std::min(size.width() / double(pictures::PictureBox.width()),
                                  size.height() / double(pictures::PictureBox.height()));
    const QSize needed(static_cast<int>(std::ceil(picture.width() * scale)),
                       static_cast<int>(std::ceil(picture.height() * scale)));
    QImage decoded;
    try {
        decoded = DecodeJpegForBox(bytes, needed, BoxScaling::Cover);
    } catch (const Exception&) {
        return {};
    }
    if (decoded.isNull())
        return {};
    // The part the quiz shows, where it shows it, in card pixels.
    const QRect shown = ShownInBox(picture, pictures::PictureBox);
    const double fx = decoded.width() / double(picture.width());
    const double fy = decoded.height() / double(picture.height());
    const QRectF source(shown.x() * fx, shown.y() * fy, shown.width() * fx, shown.height() * fy);
    const QPoint place = PlaceInBox(picture, pictures::PictureBox) + shown.topLeft();
    const QRectF target(place.x() * scale, place.y() * scale, shown.width() * scale,
                        shown.height() * scale);
    const QSize cardSize(qRound(pictures::PictureBox.width() * scale),
                         qRound(pictures::PictureBox.height() * scale));
    // A picture of the box's own size, decoded at the card's: nothing to cut or scale.
    if (decoded.size() == cardSize && target == QRectF(QPointF(), cardSize) &&
        source == QRectF(decoded.rect()))
        return decoded;
    QImage card(cardSize, QImage::Format_RGB32);
    card.fill(QuizWindowBackground);
    QPainter painter(&card);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, decoded, source);
    return card;
}

} // namespace editor
