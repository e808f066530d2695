#include "quiz/CatalogueFile.h"

#include "toolkit/Exceptions.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>

namespace {

constexpr int CtrlZ = 26;

// The user-facing reason why the catalogue cannot be opened.
std::string OpenFailure(const std::string& path, int error) {
    switch (error) {
    case ENOENT: {
        // A missing file in an existing directory, or no directory at all.
        std::error_code ignored;
        const bool dirExists =
            std::filesystem::is_directory(std::filesystem::path(path).parent_path(), ignored);
        return dirExists ? "File not found" : "Invalid filename";
    }
    case ENOTDIR:
    case ENAMETOOLONG:
        return "Invalid filename";
    case EACCES:
    case EPERM:
    case EISDIR:
        return "Access denied";
    default:
        return std::strerror(error);
    }
}

} // namespace

CatalogueFile::CatalogueFile(const std::string& path) : path_(path) {
    file_.reset(std::fopen(path.c_str(), "rb"));
    if (!file_)
        throw EInOutError(OpenFailure(path, errno));
    struct stat info {};
    if (fstat(fileno(file_.get()), &info) == 0 && S_ISDIR(info.st_mode))
        throw EInOutError(OpenFailure(path, EISDIR));
}

int CatalogueFile::NextByte() {
    const int byte = std::getc(file_.get());
    if (byte == EOF && std::ferror(file_.get()))
        throw EInOutError("Disk read error");
    return byte;
}

bool CatalogueFile::ReadLine(std::string& line) {
    line.clear();
    if (ended_)
        return false;
    int byte = NextByte();
    if (byte == EOF) {
        ended_ = true;
        return false;
    }
    for (;; byte = NextByte()) {
        if (byte == EOF || byte == CtrlZ) {
            ended_ = true;
            return true;
        }
        if (byte == '\n')
            return true;
        if (byte == '\r') {
            const int next = NextByte();
            if (next != '\n' && next != EOF)
                std::ungetc(next, file_.get());
            return true;
        }
        line.push_back(static_cast<char>(byte));
    }
}

void CatalogueFile::Close() {
    if (std::fclose(file_.release()) != 0)
        throw EInOutError("Disk read error");
}
