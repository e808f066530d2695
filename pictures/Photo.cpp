#include "pictures/Photo.h"

#include "files/RegularFile.h"
#include "files/SystemReason.h"
#include "pictures/ExifOrientation.h"
#include "pictures/JpegDecoder.h"
#include "pictures/PictureErrors.h"
#include "pictures/PictureFile.h"
#include "pictures/PicturePart.h"
#include "errors/Exceptions.h"

#include <QFile>
#include <QImageReader>
#include <QLoggingCategory>
#include <QPainter>
#include <algorithm>
#include <array>
#include <string_view>

namespace pictures {
using files::SystemReason;
namespace {

enum class PhotoFormat { Empty, Jpeg, Png, WebP, Heic, Avif, Gif, Bmp, Tiff, Other };

// What the first bytes say, whatever the file is called.
PhotoFormat Sniff(const std::string& path) {
    const OpenedFile opened = OpenRegularFile(path);
    if (opened.error == 0 && opened.kind == FileKind::Directory)
        throw PhotoError("„" + path + "“ ist ein Ordner; bitte ein Foto darin nennen.");
    if (opened.error == 0 && !opened.Ok())
        throw PhotoError("„" + path + "“ ist keine gewöhnliche Datei; bitte ein Foto nennen.");
    if (opened.error == ENOENT)
        throw PhotoError("„" + path + "“ gibt es nicht; bitte den Namen des Fotos prüfen.");
    if (!opened.Ok())
        throw PhotoError("„" + path + "“ lässt sich nicht öffnen: " +
                         SystemReason(std::error_code(opened.error, std::generic_category())) +
                         ".");
    std::array<char, 12> head{};
    std::size_t got = 0;
    while (got < head.size()) {
        const ssize_t count = opened.file.Read(head.data() + got, head.size() - got);
        if (count < 0)
            throw PhotoError("„" + path + "“ lässt sich nicht lesen.");
        if (count == 0)
            break;
        got += static_cast<std::size_t>(count);
    }
    const std::string_view bytes(head.data(), got);
    if (bytes.empty())
        return PhotoFormat::Empty;
    if (bytes.starts_with("\xFF\xD8\xFF"))
        return PhotoFormat::Jpeg;
    if (bytes.starts_with("\x89PNG\r\n\x1A\n"))
        return PhotoFormat::Png;
    if (bytes.starts_with("RIFF") && bytes.substr(8) == "WEBP")
        return PhotoFormat::WebP;
    // HEIF and AVIF files start with a box that names their brand.
    if (bytes.substr(4, 4) == "ftyp") {
        const std::string_view brand = bytes.substr(8);
        if (brand == "avif" || brand == "avis")
            return PhotoFormat::Avif;
        if (brand.starts_with("he") || brand == "mif1" || brand == "msf1")
            return PhotoFormat::Heic;
    }
    if (bytes.starts_with("GIF8"))
        return PhotoFormat::Gif;
    if (bytes.starts_with("BM"))
        return PhotoFormat::Bmp;
    if (bytes.starts_with(std::string_view("II*\0", 4)) ||
        bytes.starts_with(std::string_view("MM\0*", 4)))
        return PhotoFormat::Tiff;
    return PhotoFormat::Other;
}

std::string LowerExtension(const std::string& path) {
    const auto dot = path.find_last_of('.');
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos)
        return {};
    return QString::fromUtf8(path.substr(dot + 1)).toLower().toStdString();
}

// A file whose name says another format than its contents is refused: whoever
// named it may have meant another file.
void CheckName(const std::string& path, const char* format, const char* usualEndings,
               std::initializer_list<std::string_view> extensions) {
    const std::string ext = LowerExtension(path);
    if (std::find(extensions.begin(), extensions.end(), ext) == extensions.end())
        throw PhotoError("„" + path + "“ ist ein " + format + "-Bild, endet aber nicht auf " +
                         usualEndings + "; bitte entsprechend umbenennen.");
}

struct Photo {
    QImage upright; // possibly scaled down already, never below what the box needs
    QSize fullSize; // upright
};

Photo LoadJpeg(const std::string& path, PhotoFit fit) {
    CheckName(path, "JPEG", ".jpg oder .jpeg", {"jpg", "jpeg", "jpe", "jfif"});
    // Qt's reader looks at the header only: the orientation a camera wrote, and
    // the photo's size.
    QImageReader header(QFile::decodeName(QByteArray::fromStdString(path)), "jpeg");
    header.setAutoTransform(false);
    const auto orientation = header.transformation();
    const bool turned = TurnsAQuarter(orientation);
    const QSize box = turned ? PictureBox.transposed() : PictureBox;
    QImage stored;
    try {
        stored = LoadJpegPhotoFile(path, box,
                                   fit == PhotoFit::Cut ? BoxScaling::Cover : BoxScaling::Fit);
    } catch (const EFOpenError&) {
        throw PhotoError("„" + path + "“ lässt sich nicht öffnen.");
    } catch (const Exception&) {
        throw PhotoError("„" + path +
                         "“ lässt sich nicht lesen: das JPEG-Bild ist beschädigt, "
                         "unvollständig oder zu groß. Bitte das Foto noch einmal von der Kamera "
                         "oder dem Handy kopieren.");
    }
    if (stored.isNull())
        throw PhotoError("„" + path + "“ ist leer.");
    const QSize declared = header.size().isValid() ? header.size() : stored.size();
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
Photo LoadWithQt(const std::string& path, const char* format) {
    QImageReader reader(QFile::decodeName(QByteArray::fromStdString(path)),
                        QByteArray(format).toLower());
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    const auto damaged = [&] {
        return PhotoError("„" + path + "“ lässt sich nicht lesen: das " + format +
                          "-Bild ist beschädigt oder unvollständig.");
    };
    if (!size.isValid())
        throw damaged();
    if (qint64{size.width()} * size.height() > qint64{MaxPicturePixels})
        throw PhotoError("„" + path + "“ ist mit " + std::to_string(size.width()) + " × " +
                         std::to_string(size.height()) + " Pixeln zu groß: höchstens " +
                         std::to_string(MaxPicturePixels / 1'000'000) +
                         " Megapixel gehen. Bitte das Bild verkleinern oder als JPEG speichern.");
    reader.setAllocationLimit(static_cast<int>(MaxPicturePixels * 8 / (1024 * 1024)));
    const QImage picture = reader.read();
    if (picture.isNull())
        throw damaged();
    return {OnWhite(picture), picture.size()};
}

[[noreturn]] void RefuseFormat(const std::string& path, PhotoFormat format) {
    const std::string file = "„" + path + "“";
    const std::string asJpeg =
        " Bitte das Bild als JPEG oder PNG speichern, zum Beispiel mit einem Bildprogramm.";
    switch (format) {
    case PhotoFormat::Empty:
        throw PhotoError(file + " ist leer; bitte ein anderes Foto nennen.");
    case PhotoFormat::Heic:
        throw PhotoError(file +
                         ": Fotos im HEIC-Format kann Lumivora nicht lesen. Am Handy in den "
                         "Kamera-Einstellungen „Maximale Kompatibilität“ oder JPEG wählen, oder "
                         "das Foto als JPEG teilen oder exportieren.");
    case PhotoFormat::Avif:
        throw PhotoError(file + ": Bilder im AVIF-Format kann Lumivora nicht lesen." + asJpeg);
    case PhotoFormat::WebP:
        throw PhotoError(file +
                         ": Bilder im WebP-Format kann Lumivora auf diesem Rechner nicht lesen; "
                         "dafür fehlt das Paket „qt6-image-formats-plugins“." +
                         asJpeg);
    case PhotoFormat::Gif:
        throw PhotoError(file + " ist ein GIF-Bild; das kann Lumivora nicht lesen." + asJpeg);
    case PhotoFormat::Bmp:
        throw PhotoError(file + " ist ein BMP-Bild; das kann Lumivora nicht lesen." + asJpeg);
    case PhotoFormat::Tiff:
        throw PhotoError(file + " ist ein TIFF-Bild; das kann Lumivora nicht lesen." + asJpeg);
    default:
        throw PhotoError(file + " ist kein Bild, das Lumivora lesen kann (JPEG, PNG oder WebP)." +
                         asJpeg);
    }
}

Photo LoadPhoto(const std::string& path, PhotoFit fit) {
    const PhotoFormat format = Sniff(path);
    switch (format) {
    case PhotoFormat::Jpeg:
        return LoadJpeg(path, fit);
    case PhotoFormat::Png:
        CheckName(path, "PNG", ".png", {"png"});
        return LoadWithQt(path, "PNG");
    case PhotoFormat::WebP:
        if (!QImageReader::supportedImageFormats().contains("webp"))
            break;
        CheckName(path, "WebP", ".webp", {"webp"});
        return LoadWithQt(path, "WebP");
    default:
        break;
    }
    RefuseFormat(path, format);
}

// The middle of the photo in the box's proportions, scaled to the box.
QImage Cut(const QImage& photo) {
    const QSize part = PictureBox.scaled(photo.size(), Qt::KeepAspectRatio).expandedTo({1, 1});
    const QRect middle(PlaceInBox(part, photo.size()), part);
    return photo.copy(middle).scaled(PictureBox, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The whole photo, scaled to fit, centred on white.
QImage Whole(const QImage& photo) {
    const QSize fitted = photo.size().scaled(PictureBox, Qt::KeepAspectRatio).expandedTo({1, 1});
    QImage boxed(PictureBox, QImage::Format_RGB32);
    boxed.fill(Qt::white);
    QPainter painter(&boxed);
    painter.drawImage(PlaceInBox(fitted, PictureBox),
                      photo.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return boxed;
}

} // namespace

QuizPicture MakeQuizPicture(const std::string& photoPath, PhotoFit fit) {
    // Qt's readers report damage in English on the terminal; the German
    // message says it for the parent.
    QLoggingCategory::setFilterRules("qt.gui.imageio*=false");
    const Photo photo = LoadPhoto(photoPath, fit);
    return {fit == PhotoFit::Cut ? Cut(photo.upright) : Whole(photo.upright), photo.fullSize};
}

} // namespace pictures
