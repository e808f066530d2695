/*
 * Opens a photo once, tells its format from its first bytes and returns path, descriptor and
 * format together, or throws an Error with a German message. OpenPhoto runs the steps in order:
 * open a regular file, read the head, sniff the format, check that a decoder exists where it is
 * optional, then compare the name's extension. Reading the head moves the descriptor's position,
 * so whoever decodes from it must go back to the start first.
 */
#include "pictures/PhotoFile.h"

#include "errors/Error.h"
#include "files/SystemReason.h"
#include "pictures/Extension.h"
#include "pictures/HeifDecoder.h"

#include <QImageReader>
#include <algorithm>
#include <array>
#include <cerrno>
#include <initializer_list>

namespace pictures {
using errors::Error;
using errors::Kind;
using files::SystemReason;
namespace {

std::string Reason(int error) {
    return SystemReason(std::error_code(error, std::generic_category()));
}

// Opens a regular file: a folder or a device is no photo.
FileDescriptor OpenRegular(const std::string& path) {
    OpenedFile opened = OpenRegularFile(path);
    if (opened.error == 0 && opened.kind == FileKind::Directory)
        throw Error(Kind::Unreadable,
                    Quoted(path) + " ist ein Ordner; bitte ein Foto darin nennen.");
    if (opened.error == 0 && !opened.Ok())
        throw Error(Kind::Unreadable,
                    Quoted(path) + " ist keine gewöhnliche Datei; bitte ein Foto nennen.");
    if (opened.error == ENOENT)
        throw Error(Kind::NotFound,
                    Quoted(path) + " gibt es nicht; bitte den Namen des Fotos prüfen.");
    // Opened files of the wrong kind have been dealt with above, so `error` is not zero here and
    // names a real cause.
    if (!opened.Ok())
        throw Error(Kind::Unreadable,
                    Quoted(path) + " lässt sich nicht öffnen: " + Reason(opened.error) + ".");
    return std::move(opened.file);
}

// The file's first bytes, as many as there are up to SniffedBytes.
std::string ReadHead(const std::string& path, const FileDescriptor& file) {
    std::array<char, SniffedBytes> head{};
    std::size_t got = 0;
    // A read may deliver fewer bytes than asked for, so it is repeated until the buffer is full or
    // the file ends. An empty file gives an empty string, which SniffFormat reports as Empty.
    while (got < head.size()) {
        const ssize_t count = file.Read(head.data() + got, head.size() - got);
        if (count < 0)
            throw Error(Kind::Unreadable,
                        Quoted(path) + " lässt sich nicht lesen: " + Reason(errno) + ".");
        if (count == 0)
            break;
        got += static_cast<std::size_t>(count);
    }
    // Built with its length, because a head may contain zero bytes, as the TIFF signatures do.
    return std::string(head.data(), got);
}

// A file whose name says another format than its contents is refused: whoever
// named it may have meant another file.
void CheckName(const std::string& path, const char* format, const char* usualEndings,
               std::initializer_list<std::string_view> extensions) {
    const std::string ext = LowerExtension(path);
    // `extensions` decides, in lower case and without the dot; `usualEndings` is only text for the
    // message. A JPEG named .jfif passes, although the message would suggest just .jpg or .jpeg.
    if (std::find(extensions.begin(), extensions.end(), ext) == extensions.end())
        throw Error(Kind::Refused, Quoted(path) + " ist ein " + format +
                                       "-Bild, endet aber nicht auf " + usualEndings +
                                       "; bitte entsprechend umbenennen.");
}

// Every branch throws, which OpenPhoto relies on after its switch. HEIC, AVIF and WebP get here
// only when their decoder is absent, so their messages name the package to install; the other
// formats are refused whatever is installed.
[[noreturn]] void RefuseFormat(const std::string& path, PhotoFormat format) {
    const std::string file = Quoted(path);
    const std::string asJpeg =
        " Bitte das Bild als JPEG oder PNG speichern, zum Beispiel mit einem Bildprogramm.";
    const auto unreadable = [](const std::string& message) {
        return Error(Kind::Unreadable, message);
    };
    switch (format) {
    case PhotoFormat::Empty:
        throw unreadable(file + " ist leer; bitte ein anderes Foto nennen.");
    case PhotoFormat::Heic:
        throw unreadable(file +
                         ": Fotos im HEIC-Format kann Lumivora auf diesem Rechner nicht lesen; "
                         "dafür fehlt das Paket „libheif-plugin-libde265“. Am Handy in den "
                         "Kamera-Einstellungen „Maximale Kompatibilität“ oder JPEG wählen, oder "
                         "das Foto als JPEG teilen oder exportieren.");
    case PhotoFormat::Avif:
        throw unreadable(file +
                         ": Bilder im AVIF-Format kann Lumivora auf diesem Rechner nicht lesen; "
                         "dafür fehlt das Paket „libheif-plugin-dav1d“." +
                         asJpeg);
    case PhotoFormat::WebP:
        throw unreadable(file +
                         ": Bilder im WebP-Format kann Lumivora auf diesem Rechner nicht lesen; "
                         "dafür fehlt das Paket „qt6-image-formats-plugins“." +
                         asJpeg);
    case PhotoFormat::Gif:
        throw unreadable(file + " ist ein GIF-Bild; das kann Lumivora nicht lesen." + asJpeg);
    case PhotoFormat::Bmp:
        throw unreadable(file + " ist ein BMP-Bild; das kann Lumivora nicht lesen." + asJpeg);
    case PhotoFormat::Tiff:
        throw unreadable(file + " ist ein TIFF-Bild; das kann Lumivora nicht lesen." + asJpeg);
    default:
        throw unreadable(
            file + " ist kein Bild, das Lumivora lesen kann (JPEG, PNG, WebP, HEIC oder AVIF)." +
            asJpeg);
    }
}

} // namespace

std::string Quoted(const std::string& path) {
    return "„" + path + "“";
}

PhotoFormat SniffFormat(std::string_view bytes) {
    if (bytes.empty())
        return PhotoFormat::Empty;
    if (bytes.starts_with("\xFF\xD8\xFF"))
        return PhotoFormat::Jpeg;
    if (bytes.starts_with("\x89PNG\r\n\x1A\n"))
        return PhotoFormat::Png;
    // Other kinds of file, such as WAV, start with RIFF too, so bytes 8 to 11 must say WEBP. The
    // length is tested first because substr throws when its start lies beyond the end.
    if (bytes.starts_with("RIFF") && bytes.size() >= 12 && bytes.substr(8, 4) == "WEBP")
        return PhotoFormat::WebP;
    // HEIF and AVIF files start with a box that names their brand.
    if (bytes.size() >= 12 && bytes.substr(4, 4) == "ftyp") {
        // The brand follows the box's length and type, four bytes each. "he" covers heic, heix and
        // hevc; mif1 and msf1 are general brands that count as HEIC here. A brand not listed, such
        // as an MP4 video's isom, falls through and ends as Other.
        const std::string_view brand = bytes.substr(8, 4);
        if (brand == "avif" || brand == "avis")
            return PhotoFormat::Avif;
        if (brand.starts_with("he") || brand == "mif1" || brand == "msf1")
            return PhotoFormat::Heic;
    }
    if (bytes.starts_with("GIF8"))
        return PhotoFormat::Gif;
    // Two letters are a weak sign, but the result only selects the wording of a refusal.
    if (bytes.starts_with("BM"))
        return PhotoFormat::Bmp;
    // The length is given because a plain literal would end at its zero byte: "MM\0*" would shrink
    // to "MM" and match any file starting with those letters.
    if (bytes.starts_with(std::string_view("II*\0", 4)) ||
        bytes.starts_with(std::string_view("MM\0*", 4)))
        return PhotoFormat::Tiff;
    return PhotoFormat::Other;
}

PhotoFile OpenPhoto(const std::string& path) {
    FileDescriptor file = OpenRegular(path);
    const PhotoFormat format = SniffFormat(ReadHead(path, file));
    switch (format) {
    case PhotoFormat::Jpeg:
        CheckName(path, "JPEG", ".jpg oder .jpeg", {"jpg", "jpeg", "jpe", "jfif"});
        break;
    case PhotoFormat::Png:
        CheckName(path, "PNG", ".png", {"png"});
        break;
    case PhotoFormat::WebP:
        // Asked before the name is checked, so that nobody is told to rename a file that could not
        // be read afterwards either.
        if (!QImageReader::supportedImageFormats().contains("webp"))
            RefuseFormat(path, format);
        CheckName(path, "WebP", ".webp", {"webp"});
        break;
    case PhotoFormat::Heic:
    case PhotoFormat::Avif:
        if (!CanDecodeHeif(format))
            RefuseFormat(path, format);
        // One container for both: the brand does not always tell which codec
        // is inside, and phones and programs name them either way.
        CheckName(path, format == PhotoFormat::Heic ? "HEIC" : "AVIF", ".heic, .heif oder .avif",
                  {"heic", "heif", "hif", "avif"});
        break;
    default:
        // Takes Empty, Gif, Bmp, Tiff and Other. It does not return, so the line below the switch
        // sees only formats that passed their checks.
        RefuseFormat(path, format);
    }
    return {path, std::move(file), format};
}

} // namespace pictures
