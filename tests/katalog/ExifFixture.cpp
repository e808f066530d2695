/*
 * Builds a JPEG for tests by wrapping an orientation tag made with libexif in an APP1 segment and
 * inserting it straight after the start marker.
 */
#include "ExifFixture.h"

#include <cstdlib>
#include <libexif/exif-data.h>
#include <memory>
#include <stdexcept>

std::string WithExifOrientation(const std::string& jpeg, int orientation) {
    const std::unique_ptr<ExifData, decltype(&exif_data_unref)> data(exif_data_new(),
                                                                     &exif_data_unref);
    exif_data_set_byte_order(data.get(), EXIF_BYTE_ORDER_INTEL);
    ExifEntry* entry = exif_entry_new();
    // Has to come before exif_entry_initialize, which does nothing for an entry that belongs to no
    // directory.
    exif_content_add_entry(data->ifd[EXIF_IFD_0], entry);
    exif_entry_initialize(entry, EXIF_TAG_ORIENTATION);
    exif_set_short(entry->data, EXIF_BYTE_ORDER_INTEL, static_cast<ExifShort>(orientation));
    exif_entry_unref(entry); // the directory holds it now

    unsigned char* block = nullptr;
    unsigned int size = 0;
    exif_data_save_data(data.get(), &block, &size); // "Exif\0\0" and the TIFF data
    const std::unique_ptr<unsigned char, decltype(&std::free)> owned(block, &std::free);
    if (!block || jpeg.compare(0, 2, "\xFF\xD8") != 0)
        throw std::runtime_error("cannot build the EXIF fixture");
    // The length counts its own two bytes but not the marker, high byte first: a block of 300
    // bytes gives 302, written as 01 2E.
    const unsigned length = size + 2;
    std::string app1 = "\xFF\xE1";
    app1 += static_cast<char>(length >> 8);
    app1 += static_cast<char>(length & 0xFF);
    app1.append(reinterpret_cast<const char*>(block), size);
    return jpeg.substr(0, 2) + app1 + jpeg.substr(2);
}
