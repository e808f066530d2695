// Removing an own quiz changes nothing when it cannot be done whole: without
// a trash, for the bundled quiz and for a quiz another program holds.
#include "editor/model/SharedQuizzes.h"
#include "quizfolder/MenuEntry.h"
#include "quizfolder/QuizFolder.h"
#include "quizfolder/QuizLock.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include "support/TempWorkingDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

TEST(QuizRemovalTest, WhatCannotBeRemovedWholeStaysAsItIs) {
    TempDir home;
    // Nothing may land here, where a trash that cannot be made once led.
    TempWorkingDir here;
    ScopedEnv homeVariable("HOME", home.path().string());
    ScopedEnv data("XDG_DATA_HOME", (home.path() / "share").string());
    const fs::path folder = home.path() / "Quiz";
    quizfolder::CreateQuiz(folder, "Igel");
    // A file where the trash would be made: there is none.
    std::ofstream(home.path() / "share" / "Trash") << "";
    const QString bundled =
        QString::fromStdString(quizfolder::BundledDataFolder().parent_path().string());
    const struct {
        const char* what;
        QString folder;
        bool locked;
        QString says;
    } cases[] = {
        {"no trash", QString::fromStdString(folder.string()), false, "keinen"},
        {"bundled", bundled, false, "kein eigenes Quiz"},
        {"held", QString::fromStdString(folder.string()), true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<quizfolder::QuizLock> lock;
        if (c.locked) {
            lock = std::make_unique<quizfolder::QuizLock>(folder.string());
            ASSERT_TRUE(lock->Held());
        }
        const editor::Removal removal = editor::RemoveQuiz(c.folder);
        EXPECT_FALSE(removal.removed);
        EXPECT_TRUE(removal.message.contains(c.says)) << removal.message.toStdString();
        EXPECT_FALSE(removal.message.isEmpty());
        EXPECT_TRUE(fs::is_regular_file(folder / "data" / "obst.txt"));
        EXPECT_TRUE(fs::is_regular_file(quizfolder::MenuEntryPath(folder)));
        EXPECT_TRUE(fs::is_regular_file(quizfolder::BundledDataFolder() / "obst.txt"));
        EXPECT_TRUE(fs::is_empty(here.Path()));
    }
}

} // namespace
