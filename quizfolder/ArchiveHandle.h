#pragma once

#include <archive.h>
#include <locale.h>
#include <memory>

namespace quizfolder {

// libarchive's handles, freed when they go out of scope.
struct ArchiveReadFree {
    void operator()(archive* handle) const { archive_read_free(handle); }
};
struct ArchiveWriteFree {
    void operator()(archive* handle) const { archive_write_free(handle); }
};
using ArchiveReader = std::unique_ptr<archive, ArchiveReadFree>;
using ArchiveWriter = std::unique_ptr<archive, ArchiveWriteFree>;

// libarchive converts names between the ZIP's UTF-8 and the locale's
// character set, and a program in the "C" locale would lose every umlaut.
// For as long as this lives, this thread's locale has UTF-8 characters, so
// names pass unchanged; create it before the archive handle.
class Utf8Names {
public:
    Utf8Names() : utf8_(::newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr)) {
        if (utf8_ != nullptr)
            before_ = ::uselocale(utf8_);
    }
    ~Utf8Names() {
        if (utf8_ != nullptr) {
            ::uselocale(before_);
            ::freelocale(utf8_);
        }
    }
    Utf8Names(const Utf8Names&) = delete;
    Utf8Names& operator=(const Utf8Names&) = delete;

private:
    locale_t utf8_;
    locale_t before_ = nullptr;
};

} // namespace quizfolder
