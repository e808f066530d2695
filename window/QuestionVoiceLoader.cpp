#include "window/QuestionVoice.h"

#include <QCoreApplication>
#include <QLibrary>

std::unique_ptr<QuestionVoice> LoadQuestionVoice() {
    // Where the installation (and the build tree, which mirrors it) keeps the
    // module, relative to the program's folder.
    QLibrary module(QCoreApplication::applicationDirPath() +
                    QStringLiteral("/" LUMIVORA_VOICE_MODULE));
    const auto make = reinterpret_cast<MakeQuestionVoice>(module.resolve(MakeQuestionVoiceName));
    if (!make)
        return nullptr;
    try {
        return std::unique_ptr<QuestionVoice>(make());
    } catch (...) {
        return nullptr; // no player: the quiz stays silent
    }
}
