/*
 * Builds a quiz folder with a catalogue and one small picture per fruit, and runs the catalogue
 * tool in it. Tests may change the public lines, which reach the disk only with the next
 * WriteCatalogue. RunKatalog captures a run's exit code and output, and ExpectRefusedUnchanged
 * compares the folder before and after such a run.
 */
#include "CatalogueFixture.h"

#include "katalog/Katalog.h"
#include "support/JpegWriter.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;

CatalogueFixture::CatalogueFixture(int fruits) {
    fs::create_directory(dir_.path() / "data");
    for (int i = 0; i < fruits; ++i) {
        // The first 15 fruits are group 1, the next 15 group 2 and the rest group 3; 50 fruits
        // give 15, 15 and 20.
        lines.push_back(EntryLine(Name(i), 1, i < 15 ? 1 : i < 30 ? 2 : 3));
        Write("data/sorte" + Name(i).substr(5) + ".jpg", SmallPicture());
    }
    WriteCatalogue();
}

// Index 0 gives Sorteaa, 27 gives Sortebb and 49 gives Sortebx.
std::string CatalogueFixture::Name(int index) {
    return std::string("Sorte") + static_cast<char>('a' + index / 26) +
           static_cast<char>('a' + index % 26);
}

std::string CatalogueFixture::SmallPicture() {
    static const std::string picture =
        EncodeJpeg(20, 30, [](int x, int y) { return QColor(x * 10, y * 8, 100); });
    return picture;
}

void CatalogueFixture::WriteCatalogue(const std::string& ending) const {
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + ending;
    Write("data/obst.txt", bytes);
}

void CatalogueFixture::Write(const std::string& relative, const std::string& bytes) const {
    dir_.Write(relative, bytes);
}

std::string CatalogueFixture::Read(const std::string& relative) const {
    // Binary, so that line ends are compared as they are; a file that cannot be opened reads as
    // empty.
    std::ifstream in(dir_.path() / relative, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool CatalogueFixture::Exists(const std::string& relative) const {
    return fs::exists(dir_.path() / relative);
}

std::vector<std::string> CatalogueFixture::DataFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_.path() / "data"))
        names.push_back(entry.path().filename().string());
    // The directory's order is unspecified, and callers compare two lists.
    std::sort(names.begin(), names.end());
    return names;
}

ToolRun RunKatalog(const std::vector<std::string>& args, const std::string& dir) {
    const fs::path previous = fs::current_path();
    // The tool gets relative paths, and the current directory is the whole process's, so it is set
    // back after the run.
    fs::current_path(dir);
    std::ostringstream out, err;
    ToolRun run;
    run.exit = katalog::Run(args, out, err);
    fs::current_path(previous);
    run.out = out.str();
    run.err = err.str();
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);)
        run.outLines.push_back(line);
    return run;
}

void ExpectRefusedUnchanged(const CatalogueFixture& quiz, const std::vector<std::string>& args,
                            const std::string& says) {
    const std::string before = quiz.Read("data/obst.txt");
    const auto files = quiz.DataFiles();
    const ToolRun run = RunKatalog(args, quiz.Dir());
    EXPECT_EQ(run.exit, 1);
    EXPECT_NE(run.err.find(says), std::string::npos) << run.err;
    EXPECT_EQ(quiz.Read("data/obst.txt"), before);
    EXPECT_EQ(quiz.DataFiles(), files);
    // This folder would lie beside data, where DataFiles does not look.
    EXPECT_FALSE(quiz.Exists("ersetzt"));
}
