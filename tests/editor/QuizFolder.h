#pragma once

#include "quiz/Fruits.h"
#include "support/EntryLine.h"
#include "support/TempDir.h"

#include <QColor>
#include <QImage>
#include <map>
#include <string>
#include <vector>

// A quiz folder of the test's own: data/obst.txt with 50 fruits "Sorteaa",
// "Sorteab" ... (15 of group 1, 15 of group 2, 20 of group 3), one small
// picture each in a colour of its own, the credits and a licence folder.
class QuizFolder {
public:
    QuizFolder();

    static std::string Name(int index);
    // A 20 x 30 JPEG of one colour: each picture a test makes is told apart.
    static std::string Picture(int colour);

    void WriteCatalogue() const; // `lines`, each ended by LF
    void Write(const std::string& relative, const std::string& bytes) const;
    std::string Read(const std::string& relative) const;
    bool Exists(const std::string& relative) const;
    std::string Dir() const { return dir_.path().string(); }

    std::vector<std::string> lines;

private:
    TempDir dir_;
};

// A 20 x 30 picture of one colour, as a photo the document is given.
QImage OneColourPhoto(QColor colour);

// Field by field, texts byte for byte.
bool SameTable(const TFruits& a, const TFruits& b);

// What the quiz reads from the folder (up to a line it rejects): its table and the bytes of every
// picture that table names (relative path below data/ to bytes).
struct ReadBack {
    TFruits fruits{};
    std::map<std::string, std::string> pictures;
};
ReadBack ReadFolder(const std::string& folder);

// Every file below `folder`/`sub`, relative path to bytes.
std::map<std::string, std::string> FilesBelow(const std::string& folder, const std::string& sub);
