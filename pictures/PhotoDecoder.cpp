/*
 * Turns an opened photo into upright pixels and its full upright size, choosing the reader by the
 * format already found. A JPEG is read twice over one descriptor: Qt takes orientation and size
 * from the header, then libjpeg decodes it through a stdio stream. PNG and WebP go through Qt
 * alone at full size, HEIC and AVIF to DecodeHeif. The descriptor has a single read position, so
 * Rewind must run before Qt or libjpeg starts.
 */
#include "pictures/PhotoDecoder.h"

#include "errors/Error.h"
#include "errors/Exceptions.h"
#include "files/SystemReason.h"
#include "pictures/ExifOrientation.h"
#include "pictures/HeifDecoder.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace pictures {
using errors::Error;
using errors::Kind;
namespace {

[[noreturn]] void Unreadable(const std::string& path, int error) {
    throw Error(Kind::Unreadable,
                Quoted(path) + " lässt sich nicht lesen: " +
                    files::SystemReason(std::error_code(error, std::generic_category())) + ".");
}

// Puts the descriptor back to the file's first byte, where each reader starts.
void Rewind(const PhotoFile& photo) {
    if (::lseek(photo.file.Get(), 0, SEEK_SET) != 0)
        Unreadable(photo.path, errno);
}

// A Qt reader over the photo's descriptor, which stays the photo's to close.
class QtReader {
public:
    QtReader(const PhotoFile& photo, const char* format) {
        Rewind(photo);
        if (!device_.open(photo.file.Get(), QIODevice::ReadOnly, QFile::DontCloseHandle))
            Unreadable(photo.path, EIO);
        reader_.setDevice(&device_);
        reader_.setFormat(format);
    }
    QImageReader& operator*() { return reader_; }
    QImageReader* operator->() { return &reader_; }

private:
    // Declared before the reader that points to it: members are destroyed in reverse order, so the
    // reader goes first.
    QFile device_;
    QImageReader reader_;
};

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

UprightPhoto DecodeJpeg(PhotoFile photo, QSize box, BoxScaling scaling) {
    QImageIOHandler::Transformations orientation;
    QSize declared;
    {
        // Qt's reader looks at the header only: the orientation a camera
        // wrote, and the photo's size.
        QtReader header(photo, "jpeg");
        header->setAutoTransform(false);
        orientation = header->transformation();
        declared = header->size();
    }
    // libjpeg works on the photo as stored, while `box` and the result are upright. With a quarter
    // turn, a box of 200 x 300 is therefore asked for as 300 x 200, and a declared 4000 x 3000 is
    // returned as 3000 x 4000.
    const bool turned = TurnsAQuarter(orientation);
    Rewind(photo);
    const std::unique_ptr<std::FILE, FileCloser> stream(::fdopen(photo.file.Get(), "rb"));
    // After a failed fdopen the descriptor still belongs to `photo`. It is released only once the
    // stream holds it, so that it has one owner at a time.
    if (!stream)
        Unreadable(photo.path, errno);
    photo.file.Release(); // the stream closes it now
    QImage stored;
    try {
        stored = DecodeJpegForBox(stream.get(), turned ? box.transposed() : box, scaling);
    } catch (const Exception&) {
        throw Error(Kind::Unreadable,
                    Quoted(photo.path) +
                        " lässt sich nicht lesen: das JPEG-Bild ist beschädigt, "
                        "unvollständig oder zu groß. Bitte das Foto noch einmal von der Kamera "
                        "oder dem Handy kopieren.");
    }
    // Both sizes are in the stored orientation, so the transposition below suits either.
    if (!declared.isValid())
        declared = stored.size();
    return {TurnUpright(stored, orientation), turned ? declared.transposed() : declared};
}

QImage OnWhite(const QImage& picture) {
    if (!picture.hasAlphaChannel())
        return picture;
    QImage filled(picture.size(), QImage::Format_RGB32);
    filled.fill(Qt::white);
    QPainter painter(&filled);
    painter.drawImage(0, 0, picture);
    return filled;
}

// PNG and WebP, through Qt's readers. They cannot decode at a smaller scale, so
// the picture's size is looked at before any pixel is decoded.
UprightPhoto DecodeWithQt(const PhotoFile& photo, const char* format) {
    QtReader reader(photo, QByteArray(format).toLower().constData());
    reader->setAutoTransform(true);
    const QSize size = reader->size();
    const auto damaged = [&] {
        return Error(Kind::Unreadable, Quoted(photo.path) + " lässt sich nicht lesen: das " +
                                           format + "-Bild ist beschädigt oder unvollständig.");
    };
    if (!size.isValid())
        throw damaged();
    // Multiplied in 64 bits, because 65536 x 65536 would overflow an int. Exactly 4096 x 4096 is
    // still accepted.
    if (qint64{size.width()} * size.height() > qint64{MaxPicturePixels})
        throw Error(Kind::Refused,
                    Quoted(photo.path) + " ist mit " + std::to_string(size.width()) + " × " +
                        std::to_string(size.height()) + " Pixeln zu groß: höchstens " +
                        std::to_string(MaxPicturePixels / 1'000'000) +
                        " Megapixel gehen. Bitte das Bild verkleinern oder als JPEG speichern.");
    // Qt counts this limit in MiB: 16777216 pixels at 8 bytes (four channels of 16 bits) give 128.
    // The setting is static in Qt and so applies to every QImageReader in the process.
    reader->setAllocationLimit(static_cast<int>(MaxPicturePixels * 8 / (1024 * 1024)));
    const QImage picture = reader->read();
    if (picture.isNull())
        throw damaged();
    // read() has already applied the stored orientation, so this size is upright, unlike the
    // header's `size`.
    return {OnWhite(picture), picture.size()};
}

} // namespace

UprightPhoto DecodePhoto(PhotoFile photo, QSize box, BoxScaling scaling) {
    switch (photo.format) {
    case PhotoFormat::Jpeg:
        return DecodeJpeg(std::move(photo), box, scaling);
    case PhotoFormat::Png:
        return DecodeWithQt(photo, "PNG");
    case PhotoFormat::Heic:
    case PhotoFormat::Avif:
        return DecodeHeif(photo, box, scaling);
    // OpenPhoto lets five formats through, so for its photos only WebP is left here.
    default:
        return DecodeWithQt(photo, "WebP");
    }
}

} // namespace pictures
