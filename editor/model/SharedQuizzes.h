#pragma once

#include "editor/model/QuizLibrary.h"

#include <QString>
#include <filesystem>
#include <functional>
#include <vector>

namespace editor {

// Whether `path` names a quiz passed on as one file (by its name: the
// editor takes it in and the library then checks what it holds).
bool IsQuizFile(const QString& path);

// The quizzes for every user of the computer in `root`, by name, each titled
// by its folder's name. Never throws.
std::vector<LibraryQuiz> QuizzesForAll(const std::filesystem::path& root);

// What taking a quiz in found, in a sentence or two: that the quiz titled
// `title` is there, and how many problems the check found.
QString TakenInSummary(const QString& title, std::size_t problems);

// What removing a quiz did.
struct Removal {
    bool removed = false;
    QString message; // German: what happened, or why nothing did
};

// Moves the user's own quiz in `folder` to the desktop's trash (through
// `toTrash`, QFile::moveToTrash unless a test gives another) and removes its
// menu entry. The bundled quiz and one for every user are refused, as is a
// quiz another program has open; where there is no trash nothing changes.
// Never throws.
using MoveToTrash = std::function<bool(const QString&)>;
Removal RemoveQuiz(const QString& folder, const MoveToTrash& toTrash = {});

} // namespace editor
