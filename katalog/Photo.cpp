/*
 * Loads a photo from disk as an upright, opaque picture and shrinks pictures to fit a box. The
 * first bytes of the file choose between two paths: a JPEG goes through the quiz's loader and is
 * then turned by its EXIF number, while a PNG is read and turned by Qt and then laid on white. The
 * failures handled here become a PhotoError with a German message that names the path.
 */
#include "katalog/Photo.h"

#include "files/RegularFile.h"
#include "katalog/ExifOrientation.h"
#include "quiz/Exceptions.h"
#include "toolkit/PictureErrors.h"
#include "toolkit/PictureFile.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <array>
#include <string_view>

namespace katalog {
namespace {

enum class PhotoFormat { Jpeg, Png, Other };

// What the first bytes say, whatever the file is called.
PhotoFormat Sniff(const std::string& path) {
    // An error code of 0 on a file that is not Ok marks something other than a regular file; other
    // failures carry a code and count as not openable.
    const OpenedFile opened = OpenRegularFile(path);
    if (opened.error == 0 && !opened.Ok())
        throw PhotoError("„" + path + "“ ist keine gewöhnliche Datei");
    if (!opened.Ok())
        throw PhotoError("„" + path + "“ lässt sich nicht öffnen");
    std::array<char, 8> head{};
    std::size_t got = 0;
    // A read may deliver fewer bytes than asked for, so it is repeated until 8 bytes, the length
    // of the PNG signature, are there or the file ends.
    while (got < head.size()) {
        const ssize_t count = opened.file.Read(head.data() + got, head.size() - got);
        if (count < 0)
            throw PhotoError("„" + path + "“ lässt sich nicht öffnen");
        if (count == 0)
            break;
        got += static_cast<std::size_t>(count);
    }
    // Only the bytes really read are compared, so a shorter or empty file ends up as Other.
    const std::string_view bytes(head.data(), got);
    if (bytes.starts_with("\xFF\xD8\xFF"))
        return PhotoFormat::Jpeg;
    if (bytes.starts_with("\x89PNG\r\n\x1A\n"))
        return PhotoFormat::Png;
    return PhotoFormat::Other;
}

// The picture loader picks its decoder by the file name, as the quiz does.
bool HasJpegName(const std::string& path) {
    const auto dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder: "bilder.jpg/apfel" has no extension.
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos)
        return false;
    QString ext = QString::fromUtf8(path.substr(dot + 1)).toLower();
    return ext == "jpg" || ext == "jpeg" || ext == "jpe" || ext == "jfif";
}

QImage LoadJpeg(const std::string& path) {
    // Checked before loading, because under another name the loader would pick the wrong decoder
    // for these bytes.
    if (!HasJpegName(path))
        throw PhotoError("„" + path +
                         "“ ist ein JPEG-Bild, heißt aber nicht auf .jpg oder .jpeg; "
                         "bitte so umbenennen");
    QImage picture;
    try {
        picture = LoadPictureFile(path);
    } catch (const EFOpenError&) {
        throw PhotoError("„" + path + "“ lässt sich nicht öffnen");
    } catch (const Exception&) {
        throw PhotoError("„" + path +
                         "“ ist beschädigt oder zu groß: das JPEG lässt sich "
                         "nicht lesen");
    }
    if (picture.isNull())
        throw PhotoError("„" + path + "“ ist leer");
    return ApplyExifOrientation(picture, ReadExifOrientation(path));
}

QImage LoadPng(const std::string& path) {
    // The format is given outright, so a PNG is read whatever its file name ends in.
    QImageReader reader(QFile::decodeName(QByteArray::fromStdString(path)), "png");
    // Must be set before read(), which then applies the orientation itself; ApplyExifOrientation
    // on top would turn the picture twice.
    reader.setAutoTransform(true);
    QImage picture = reader.read();
    if (picture.isNull())
        throw PhotoError("„" + path + "“ ist beschädigt: das PNG lässt sich nicht lesen (" +
                         reader.errorString().toStdString() + ")");
    return picture;
}

QImage OnWhite(const QImage& picture) {
    if (!picture.hasAlphaChannel())
        return picture;
    // The new picture has no alpha channel, so drawing onto the white blends half-transparent
    // pixels into it.
    QImage filled(picture.size(), QImage::Format_RGB32);
    filled.fill(Qt::white);
    QPainter painter(&filled);
    painter.drawImage(0, 0, picture);
    return filled;
}

} // namespace

QImage LoadPhoto(const std::string& path) {
    switch (Sniff(path)) {
    case PhotoFormat::Jpeg:
        return LoadJpeg(path);
    case PhotoFormat::Png:
        return OnWhite(LoadPng(path));
    case PhotoFormat::Other:
        break;
    }
    throw PhotoError("„" + path + "“ ist weder ein JPEG- noch ein PNG-Bild");
}

QImage FitIntoBox(const QImage& picture, QSize box) {
    // Both sides must fit: 180 × 400 is still scaled for the 200 × 300 box, to 135 × 300.
    if (picture.width() <= box.width() && picture.height() <= box.height())
        return picture;
    // A sliver of a picture keeps at least one pixel across.
    const QSize size = picture.size().scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    // The proportions are already in `size`: 4000 × 3000 became 200 × 150, and 10 × 6000 became 1
    // × 300 instead of 0 × 300. It is therefore taken exactly as it is.
    return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace katalog
