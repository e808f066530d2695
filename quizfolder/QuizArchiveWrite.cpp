#include "errors/Error.h"
#include "files/FileBytes.h"
#include "quizfolder/ArchiveHandle.h"
#include "quizfolder/ArchiveLayout.h"
#include "quizfolder/QuizArchive.h"
#include "quizfolder/QuizLock.h"
#include "quizfolder/Refuse.h"
#include "quizfolder/SafeFile.h"
#include "quizfolder/SaveRecovery.h"

#include <algorithm>
#include <archive_entry.h>
#include <memory>
#include <system_error>
#include <vector>

namespace quizfolder {
namespace {
namespace fs = std::filesystem;

// The files of the quiz in `folder` that are passed on, as paths below it in
// byte order. Only regular files count: a link might lead to private files
// outside the quiz, a FIFO or device is no part of one.
std::vector<std::string> FilesPassedOn(const fs::path& folder) {
    std::vector<std::string> found;
    const auto collect = [&](const fs::path& directory, const std::string& prefix) {
        std::error_code error;
        for (fs::directory_iterator it(directory, error), end; !error && it != end;
             it.increment(error)) {
            const std::string relative = prefix + it->path().filename().string();
            const fs::file_status status = it->symlink_status(error);
            if (error)
                break;
            if (fs::is_regular_file(status) && PassedOn(relative))
                found.push_back(relative);
            else if (fs::is_directory(status) && relative == "data/LICENSES")
                found.push_back(relative + "/");
        }
        if (error)
            throw errors::Error(errors::Kind::Unreadable,
                                "Der Ordner „" + directory.string() +
                                    "“ ließ sich nicht lesen: " + error.message());
    };
    collect(folder / "data", "data/");
    if (std::erase(found, std::string("data/LICENSES/")) > 0)
        collect(folder / "data" / "LICENSES", "data/LICENSES/");
    std::sort(found.begin(), found.end());
    if (!std::binary_search(found.begin(), found.end(), std::string("data/obst.txt")))
        throw errors::Error(errors::Kind::NotFound, "Im Ordner „" + folder.string() +
                                                        "“ ist kein Quiz: data/obst.txt fehlt.");
    return found;
}

la_ssize_t AppendTo(archive*, void* bytes, const void* buffer, size_t length) {
    static_cast<std::string*>(bytes)->append(static_cast<const char*>(buffer), length);
    return static_cast<la_ssize_t>(length);
}

// Builds the ZIP in memory. Entries carry no time (the ZIP's date field then
// holds its fixed earliest date, whatever the time zone), no owner and the
// same permissions, so that the bytes depend on the quiz's contents alone.
class ZipBuilder {
public:
    ZipBuilder() : writer_(archive_write_new()) {
        if (!writer_ || archive_write_set_format_zip(writer_.get()) != ARCHIVE_OK ||
            archive_write_zip_set_compression_deflate(writer_.get()) != ARCHIVE_OK ||
            archive_write_set_options(writer_.get(), "zip:hdrcharset=UTF-8") != ARCHIVE_OK ||
            archive_write_set_bytes_per_block(writer_.get(), 0) != ARCHIVE_OK ||
            archive_write_open(writer_.get(), &bytes_, nullptr, AppendTo, nullptr) != ARCHIVE_OK)
            Fail();
    }

    void Add(const std::string& name, const std::string& contents) {
        std::unique_ptr<archive_entry, void (*)(archive_entry*)> entry(archive_entry_new(),
                                                                       archive_entry_free);
        archive_entry_set_pathname_utf8(entry.get(), name.c_str());
        archive_entry_set_filetype(entry.get(), AE_IFREG);
        archive_entry_set_perm(entry.get(), 0644);
        archive_entry_set_size(entry.get(), static_cast<la_int64_t>(contents.size()));
        if (archive_write_header(writer_.get(), entry.get()) != ARCHIVE_OK)
            Fail();
        if (!contents.empty() &&
            archive_write_data(writer_.get(), contents.data(), contents.size()) !=
                static_cast<la_ssize_t>(contents.size()))
            Fail();
    }

    std::string Finish() {
        if (archive_write_close(writer_.get()) != ARCHIVE_OK)
            Fail();
        return std::move(bytes_);
    }

private:
    [[noreturn]] void Fail() {
        const char* reason = writer_ ? archive_error_string(writer_.get()) : nullptr;
        throw errors::Error(errors::Kind::NotWritten,
                            std::string("Das Quiz ließ sich nicht packen: ") +
                                (reason ? reason : "zu wenig Speicher"));
    }

    Utf8Names names_;
    std::string bytes_;
    ArchiveWriter writer_;
};

} // namespace

std::string PassOnFileName(const std::string& title) {
    std::string name;
    for (const char c : title) {
        const auto byte = static_cast<unsigned char>(c);
        // What FAT and NTFS sticks refuse, besides the slash.
        const bool refused = byte < 0x20 || byte == 0x7f ||
                             std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
        name += refused ? '_' : c;
    }
    // Windows drops dots and blanks at a name's end; a leading dot hides it.
    while (!name.empty() && (name.back() == '.' || name.back() == ' '))
        name.pop_back();
    if (!name.empty() && name.front() == '.')
        name.front() = '_';
    if (name.empty())
        name = "Quiz";
    return name + kArchiveSuffix;
}

void PassOnLockedQuiz(const fs::path& quizFolder, const std::string& title,
                      const fs::path& archiveFile) {
    if (const std::string fault = TitleFault(title); !fault.empty())
        Refuse(fault);
    const std::vector<std::string> files = FilesPassedOn(quizFolder);
    ZipBuilder zip;
    zip.Add(kManifestName, ManifestBytes({title, kArchiveFormatVersion, LUMIVORA_VERSION}));
    std::size_t total = 0;
    for (const std::string& relative : files) {
        std::string contents;
        try {
            contents = files::ReadRegularFileOrFail(quizFolder / relative, kMaxUnpackedBytes);
        } catch (const errors::Error& failed) {
            throw errors::Error(failed.kind(), "„" + (quizFolder / relative).string() +
                                                   "“ ließ sich nicht lesen: " + failed.what());
        }
        total += contents.size();
        if (total > kMaxUnpackedBytes)
            Refuse("Das Quiz ist zu groß zum Weitergeben: seine Dateien sind zusammen größer als "
                   "64 MiB.");
        zip.Add(relative, contents);
    }
    const std::string bytes = zip.Finish();
    WriteFileSafely(archiveFile.string(), bytes, archiveFile.string());
}

void PassOnQuiz(const fs::path& quizFolder, const std::string& title, const fs::path& archiveFile) {
    // Under the lock no save changes data/ while it is read, and a save that
    // was cut short is finished first, so that the whole quiz goes out.
    const std::unique_ptr<QuizLock> lock = LockForWriting(quizFolder.string());
    if (lock->Held() && !WhyNotSavable(quizFolder.string()))
        FinishInterruptedSave(quizFolder.string());
    PassOnLockedQuiz(quizFolder, title, archiveFile);
}

} // namespace quizfolder
