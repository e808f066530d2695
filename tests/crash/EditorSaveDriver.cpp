// The editor's save in a process of its own, for the crash test to kill: opens
// the quiz folder given as the first argument with the editor's document
// model, changes, adds, replaces and removes pictures, replaces a fruit and
// saves. Just before the save it makes the file given as the second argument,
// so that the crash test can time its kills from the save's start.
// Exit code 0 when saved without a warning, 3 when an edit or the save failed.
#include "editor/model/QuizDocument.h"

#include <QColor>
#include <QImage>
#include <cstdio>
#include <exception>

namespace {

QImage Filled(const QColor& colour) {
    QImage picture(20, 30, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

bool Done(const editor::Refusal& refusal, const char* edit) {
    if (refusal)
        std::fprintf(stderr, "%s refused: %s\n", edit, refusal->c_str());
    return !refusal;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s QUIZ_FOLDER SAVING_MARK\n", argv[0]);
        return 2;
    }
    try {
        auto document = editor::QuizDocument::Open(argv[1]);
        // The slots' pictures are laid out by the crash test's quiz folder.
        const bool edited =
            Done(document->AddPicture(0, Filled(QColor(250, 20, 20))), "AddPicture") &&
            Done(document->ReplacePicture(1, 0, Filled(QColor(20, 250, 20))), "ReplacePicture") &&
            Done(document->RemovePicture(2, 0), "RemovePicture") &&
            Done(document->MovePictureFirst(4, 1), "MovePictureFirst") &&
            Done(document->ReplaceFruit(3, "Neufrucht", 1, Filled(QColor(20, 20, 250))),
                 "ReplaceFruit");
        if (!edited)
            return 3;
        if (std::FILE* mark = std::fopen(argv[2], "w"))
            std::fclose(mark);
        // The save as the editor makes it, syncs included.
        const std::string warning = document->Save();
        if (!warning.empty()) {
            std::fprintf(stderr, "saved with a warning: %s\n", warning.c_str());
            return 3;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 3;
    }
    return 0;
}
