#pragma once

#include <QString>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace editor {

// The quiz's entry in the parent's start menu, switched on and off from the
// window. Nothing here throws: a failure becomes a German message.
class MenuEntrySwitch {
public:
    // The calls on the start menu (quizfolder/MenuEntry.h); a test replaces
    // one with a failing call.
    struct Calls {
        std::function<std::filesystem::path(const std::filesystem::path&)> path;
        std::function<std::optional<std::string>(const std::filesystem::path&)> title;
        std::function<std::filesystem::path(const std::filesystem::path&, const std::string&)>
            write;
        std::function<bool(const std::filesystem::path&)> remove;
    };

    MenuEntrySwitch();
    Calls& Seams() { return calls_; }

    // Whether the quiz in `folder` has its entry; none, with the reason in
    // `why`, when that cannot be told.
    std::optional<bool> IsOn(const std::filesystem::path& folder, QString& why) const;

    struct Outcome {
        QString message;
        bool failed = false;
    };
    // Writes the entry when there is none, else removes it.
    Outcome Toggle(const std::filesystem::path& folder);

private:
    Calls calls_;
    // The last entry switched off, so that switching it on again keeps the
    // title the parent gave it.
    std::filesystem::path removedFolder_;
    std::string removedTitle_;
};

// The German message for an exception caught at the window's edge: an
// errors::Error says its own; any other says that `what` went wrong
// unexpectedly, or that memory ran short. Call it inside a catch block.
QString FailureMessage(const QString& what);

} // namespace editor
