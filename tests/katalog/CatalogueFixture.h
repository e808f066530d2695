#pragma once

#include "support/EntryLine.h"
#include "support/TempDir.h"

#include <string>
#include <vector>

// A quiz directory: data/obst.txt with `fruits` fruits ("Sorteaa", "Sorteab",
// ...; the first 15 in group 1, the next 15 in group 2, the rest in group 3),
// each with one picture of 20 x 30 pixels. With 50 fruits the quiz runs on it
// without a single problem.
class CatalogueFixture {
public:
    explicit CatalogueFixture(int fruits = 50);

    static std::string Name(int index);
    static std::string SmallPicture(); // a JPEG of 20 x 30 pixels

    // Writes `lines` to data/obst.txt, each ended by `ending`.
    void WriteCatalogue(const std::string& ending = "\n") const;
    void Write(const std::string& relative, const std::string& bytes) const;
    std::string Read(const std::string& relative) const;
    bool Exists(const std::string& relative) const;
    std::vector<std::string> DataFiles() const; // names in data/, sorted
    std::string Dir() const { return dir_.path().string(); }

    std::vector<std::string> lines; // of data/obst.txt, without line ends

private:
    TempDir dir_;
};

struct ToolRun {
    int exit = -1;
    std::string out;
    std::string err;
    std::vector<std::string> outLines;
};

// Runs lumivora-katalog with `args` in the working directory `dir`.
ToolRun RunKatalog(const std::vector<std::string>& args, const std::string& dir);

// Runs a writing command that must be refused: exit code 1, `says` on
// standard error, and the catalogue, data/ and ersetzt/ as they were.
void ExpectRefusedUnchanged(const CatalogueFixture& quiz, const std::vector<std::string>& args,
                            const std::string& says);
