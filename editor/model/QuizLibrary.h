#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace editor {

// Where own quizzes are made and listed: Lumivora/ in the documents folder.
QString LibraryFolder();

// A quiz's title: the name of its menu entry, else its folder's name. Never throws.
QString QuizTitle(const QString& folder);

// A quiz in the library folder, as the start page lists it.
struct LibraryQuiz {
    QString folder; // absolute
    QString title;
};

// The folders in the library that hold a catalogue, by name. Reads no
// picture: quick enough for the window's thread.
std::vector<LibraryQuiz> LibraryQuizzes();

// The bytes of the quiz's cover, its first fruit's first picture, read
// through the safe opener (a FIFO does not block it) and only when it lies
// inside the quiz's data/ (no link or "../" leads out). None when it cannot
// be read. May wait for a slow disk: call it off the window's thread.
std::optional<std::string> CoverBytes(const QString& folder);

// A folder in the library for a new quiz named `title`, not taken yet: the
// title made a folder name, with a number when that is taken.
QString NewQuizFolder(const QString& title);

// Whether `folder` is the quiz this program came with.
bool IsBundledQuiz(const QString& folder);

// The quiz program of this installation or build, else the one on the PATH;
// empty when there is none.
QString QuizProgram();

} // namespace editor
