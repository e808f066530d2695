/*
 * Builds ZIP archives in memory for the tests, including ones a normal packer would not make, and
 * reads their entry names back. MakeZip lets libarchive write into a string through Append and
 * afterwards patches device entries with MakeDevice. Check turns libarchive's failures into
 * exceptions, so a test stops at once when its archive could not be built. Manifest supplies the
 * text of the description entry.
 */
#include "ZipMaker.h"

#include "quizfolder/ArchiveHandle.h"

#include <archive.h>
#include <archive_entry.h>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace {

// Write callback of libarchive: the second argument is the string that was given to
// archive_write_open. Returning the full length reports that everything was taken.
la_ssize_t Append(archive*, void* bytes, const void* buffer, size_t length) {
    static_cast<std::string*>(bytes)->append(static_cast<const char*>(buffer), length);
    return static_cast<la_ssize_t>(length);
}

// Status codes below ARCHIVE_WARN are real failures, so mere warnings pass. The error text can be
// null, hence the fallback.
void Check(archive* a, int status) {
    if (status < ARCHIVE_WARN)
        throw std::runtime_error(archive_error_string(a) ? archive_error_string(a) : "libarchive");
}

// The ZIP writer takes no devices: the entry is written as a file and its
// type bits in the central directory (external attributes, high half) are
// changed afterwards, which nothing checks.
void MakeDevice(std::string& zip, const std::string& name) {
    // Each central directory record begins with this signature. Its fixed part is 46 bytes long
    // and the name follows; the name's length is at offset 28.
    for (std::size_t at = zip.find("PK\1\2"); at != std::string::npos;
         at = zip.find("PK\1\2", at + 4)) {
        // Reads two bytes, low one first. Without the casts to unsigned char, a byte of 0x80 or
        // more could turn negative and spoil the result.
        const auto u16 = [&](std::size_t offset) {
            return static_cast<unsigned>(static_cast<unsigned char>(zip[at + offset])) |
                   static_cast<unsigned>(static_cast<unsigned char>(zip[at + offset + 1])) << 8;
        };
        if (zip.compare(at + 46, u16(28), name) != 0 || u16(28) != name.size())
            continue;
        const std::uint32_t mode = 0020644; // a character device
        // The mode is 0x21A4, so 0xA4 goes to offset 40 and 0x21 to offset 41.
        zip[at + 40] = static_cast<char>(mode & 0xff);
        zip[at + 41] = static_cast<char>(mode >> 8);
        return;
    }
    throw std::runtime_error("entry not found: " + name);
}

} // namespace

std::string MakeZip(const std::vector<ZipEntry>& entries, const ZipOptions& options) {
    const quizfolder::Utf8Names utf8;
    std::string zip;
    archive* a = archive_write_new();
    Check(a, archive_write_set_format_zip(a));
    // Both options have to be set before the archive is opened for writing.
    if (options.store)
        Check(a, archive_write_zip_set_compression_store(a));
    if (options.encrypted) {
        Check(a, archive_write_set_options(a, "zip:encryption=zipcrypt"));
        Check(a, archive_write_set_passphrase(a, "geheim"));
    }
    // A block size of zero turns blocking off, so no padding is added after the end of the ZIP.
    Check(a, archive_write_set_bytes_per_block(a, 0));
    Check(a, archive_write_open(a, &zip, nullptr, Append, nullptr));
    for (const ZipEntry& e : entries) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname_utf8(entry, e.name.c_str());
        archive_entry_set_perm(entry, 0644);
        // For a link, contents holds the target and not file data. Files and devices share the
        // default branch, because a device is first written as a regular file.
        switch (e.kind) {
        case ZipEntry::Kind::Directory:
            archive_entry_set_filetype(entry, AE_IFDIR);
            archive_entry_set_perm(entry, 0755);
            break;
        case ZipEntry::Kind::Symlink:
            archive_entry_set_filetype(entry, AE_IFLNK);
            archive_entry_set_symlink(entry, e.contents.c_str());
            break;
        default:
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_size(entry, static_cast<la_int64_t>(e.contents.size()));
        }
        // Directories and links end with their header; the other kinds get their data next. The
        // result of archive_write_data is a byte count or negative, so it is turned into a status
        // before Check sees it.
        Check(a, archive_write_header(a, entry));
        if (e.kind == ZipEntry::Kind::File || e.kind == ZipEntry::Kind::Device)
            if (!e.contents.empty())
                Check(a, static_cast<int>(
                             archive_write_data(a, e.contents.data(), e.contents.size()) < 0
                                 ? ARCHIVE_FATAL
                                 : ARCHIVE_OK));
        archive_entry_free(entry);
    }
    // Closing writes the central directory, which MakeDevice searches, so the patching has to come
    // after this.
    Check(a, archive_write_close(a));
    archive_write_free(a);
    for (const ZipEntry& e : entries)
        if (e.kind == ZipEntry::Kind::Device)
            MakeDevice(zip, e.name);
    return zip;
}

// The title goes into the JSON unescaped, so a caller can pass an escape sequence: a backslash
// followed by n becomes a line break in the title once the JSON is read.
std::string Manifest(const std::string& title, int format) {
    return "{\"format\": " + std::to_string(format) + ", \"title\": \"" + title +
           "\", \"program\": \"9.9.9\"}";
}

std::vector<std::string> ZipNames(const std::string& zip) {
    const quizfolder::Utf8Names utf8;
    std::vector<std::string> names;
    archive* a = archive_read_new();
    archive_read_support_format_zip_seekable(a);
    Check(a, archive_read_open_memory(a, zip.data(), zip.size()));
    archive_entry* entry = nullptr;
    // The entry belongs to the reader and is reused for the next header, so each name is copied
    // and the entry is not freed here. Any result other than ARCHIVE_OK ends the list, the end of
    // the archive included.
    while (archive_read_next_header(a, &entry) == ARCHIVE_OK)
        names.emplace_back(archive_entry_pathname_utf8(entry));
    archive_read_free(a);
    return names;
}
