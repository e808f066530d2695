/*
 * Reads the orientation number from a file's EXIF data and applies such a number to a picture in
 * memory. The number 1 means "leave as stored" and stands in for whatever cannot be read, so the
 * result of the first function can go straight into the second.
 */
#include "katalog/ExifOrientation.h"

#include <QTransform>
#include <libexif/exif-data.h>
#include <memory>

namespace katalog {

int ReadExifOrientation(const std::string& path) {
    const std::unique_ptr<ExifData, decltype(&exif_data_unref)> data(
        exif_data_new_from_file(path.c_str()), &exif_data_unref);
    if (!data)
        return 1;
    // The picture's own directory; the thumbnail's (IFD 1) may say otherwise.
    const ExifEntry* entry = exif_content_get_entry(data->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
    // exif_get_short reads two bytes, so the entry must really hold a short.
    if (!entry || entry->format != EXIF_FORMAT_SHORT || entry->components < 1 || !entry->data)
        return 1;
    // The bytes 00 06 mean 6 in a big-endian file but 1536 in a little-endian one.
    const int orientation = exif_get_short(entry->data, exif_data_get_byte_order(data.get()));
    return orientation >= 1 && orientation <= 8 ? orientation : 1;
}

QImage ApplyExifOrientation(const QImage& stored, int orientation) {
    // Each orientation as a mirroring of the stored picture followed by a
    // clockwise turn.
    bool mirror = false;
    bool flip = false;
    int turn = 0;
    switch (orientation) {
    case 2:
        mirror = true;
        break;
    case 3:
        turn = 180;
        break;
    case 4:
        flip = true;
        break;
    case 5:
        mirror = true;
        turn = 270;
        break;
    case 6:
        turn = 90;
        break;
    case 7:
        mirror = true;
        turn = 90;
        break;
    case 8:
        turn = 270;
        break;
    default:
        return stored;
    }
    // The mirroring must come before the turn: done the other way round, orientation 5 would come
    // out as 7.
    QImage upright = mirror || flip ? stored.mirrored(mirror, flip) : stored;
    if (turn != 0)
        upright = upright.transformed(QTransform().rotate(turn));
    return upright;
}

} // namespace katalog
