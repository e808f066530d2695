#pragma once

#include <string>
#include <vector>

// Small ZIP archives for tests, written with libarchive's own writer, with
// whatever a hostile sender might put in: links, devices, odd names. (A hard
// link cannot be written into a ZIP: libarchive makes it an empty file.)
struct ZipEntry {
    enum class Kind { File, Directory, Symlink, Device };
    std::string name;
    std::string contents; // a link's target for the links
    Kind kind = Kind::File;
};

struct ZipOptions {
    bool store = false;     // no compression
    bool encrypted = false; // the old ZIP encryption, passphrase "geheim"
};

std::string MakeZip(const std::vector<ZipEntry>& entries, const ZipOptions& options = {});

// A manifest as the program writes one.
std::string Manifest(const std::string& title, int format = 1);

// The names of an archive's entries in their order, read with libarchive.
std::vector<std::string> ZipNames(const std::string& zip);
