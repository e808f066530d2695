#pragma once

#include "quizfolder/Problem.h"

#include <string>
#include <string_view>

namespace editor {

// The check's problems in the window's words. The tool's texts speak of
// lines, columns, "*" links and command lines; the window has fruits,
// fields, pictures and its own buttons, and says what to click.

// Whether a problem concerns the whole quiz, not one fruit: it leads nowhere.
bool OfWholeQuiz(const quizfolder::Problem& problem);

// Whether the problem's kind has a wording of the window's own; the others
// are shown as CleanedText() of the tool's text.
bool HasWindowWording(const quizfolder::Problem& problem);

// The problem as the window shows it, e.g. "Bei „Kiwi“ fehlt Bild 2 – Bild
// ersetzen oder entfernen".
std::string WindowText(const quizfolder::Problem& problem);

// The tool's text without its command lines, column numbers and "*": its
// sentences that need them are left out.
std::string CleanedText(std::string_view toolText);

} // namespace editor
