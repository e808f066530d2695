// The catalogue tool finishes or sets aside a save of the editor that was cut
// short before it works on the quiz, so that a half-done save is neither
// reported as a broken quiz nor written over.
#include "quizfolder/SaveRecovery.h"

#include "CatalogueFixture.h"
#include "editor/model/QuizDocument.h"
#include "support/AsOrdinaryUser.h"

#include <QImage>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

struct Killed {};

// Replaces the first fruit (its picture goes to ersetzt/) and saves by two
// renames, ended before `last`.
void SaveCutShort(const CatalogueFixture& quiz, editor::SaveStep last) {
    auto document = editor::QuizDocument::Open(quiz.Dir());
    QImage photo(20, 30, QImage::Format_RGB32);
    photo.fill(Qt::magenta);
    ASSERT_FALSE(document->ReplaceFruit(0, "Neufrucht", 1, photo));
    editor::SaveOptions options(
        [&](editor::SaveStep step) {
            if (step == last)
                throw Killed{};
        },
        false);
    options.exchangeInOneStep = false;
    EXPECT_THROW(document->Save(options), Killed);
}

void ExpectNoSaveLeft(const CatalogueFixture& quiz) {
    for (const char* name : {quizfolder::StagingFolderName, quizfolder::ReadyFolderName,
                             quizfolder::OldDataFolderName})
        EXPECT_FALSE(quiz.Exists(name)) << name;
}

const char* const Clean =
    "data/obst.txt: 50 Früchte, 50 Bilder; alles in Ordnung – das Quiz läuft.";

} // namespace

TEST(SaveRecovery, TheCheckFinishesASaveThatGotPastTheSwap) {
    CatalogueFixture quiz;
    const std::string oldPicture = quiz.Read("data/sorteaa.jpg");
    SaveCutShort(quiz, editor::SaveStep::MoveNewIn);
    ASSERT_FALSE(quiz.Exists("data")); // the old data moved away, the new not yet in

    const ToolRun run = RunKatalog({"pruefen"}, quiz.Dir());
    EXPECT_EQ(run.exit, 0) << run.out << run.err;
    EXPECT_EQ(run.out, std::string(Clean) + "\n");
    ExpectNoSaveLeft(quiz);
    EXPECT_NE(quiz.Read("data/obst.txt").find("Neufrucht"), std::string::npos);
    EXPECT_EQ(quiz.Read("ersetzt/sorteaa.jpg"), oldPicture);
}

TEST(SaveRecovery, TheCheckSetsAsideASaveThatDidNotGetThere) {
    for (const editor::SaveStep last :
         {editor::SaveStep::Catalogue, editor::SaveStep::MoveOldAway}) {
        SCOPED_TRACE(static_cast<int>(last));
        CatalogueFixture quiz;
        const std::string catalogue = quiz.Read("data/obst.txt");
        const auto files = quiz.DataFiles();
        SaveCutShort(quiz, last);

        const ToolRun run = RunKatalog({"pruefen"}, quiz.Dir());
        EXPECT_EQ(run.exit, 0) << run.out << run.err;
        EXPECT_EQ(run.out, std::string(Clean) + "\n");
        ExpectNoSaveLeft(quiz);
        EXPECT_EQ(quiz.Read("data/obst.txt"), catalogue);
        EXPECT_EQ(quiz.DataFiles(), files);
        EXPECT_TRUE(quiz.Exists(std::string("ersetzt/") + quizfolder::UnfinishedSaveName +
                                "/neufrucht.jpg"));
    }
}

TEST(SaveRecovery, AWritingCommandFinishesTheSaveFirst) {
    CatalogueFixture quiz;
    SaveCutShort(quiz, editor::SaveStep::MoveNewIn);
    quiz.Write("foto.jpg", CatalogueFixture::SmallPicture());
    const ToolRun run = RunKatalog({"hinzufuegen", "foto.jpg", "Neufrucht", "1"}, quiz.Dir());
    EXPECT_EQ(run.exit, 0) << run.out << run.err;
    ExpectNoSaveLeft(quiz);
    EXPECT_TRUE(quiz.Exists("data/neufrucht2.jpg"));
}

// A folder nobody may write is checked as it is, its left-overs untouched
// and not warned about: they are no fault of the quiz. Run as root, the check
// runs as the user nobody, for whom the folder's rights hold.
TEST(SaveRecovery, TheCheckOfAFolderItCannotWriteLeavesItAsItIs) {
    CatalogueFixture quiz;
    SaveCutShort(quiz, editor::SaveStep::Catalogue);
    ASSERT_EQ(::chmod(quiz.Dir().c_str(), 0555), 0);
    const int checked = AsOrdinaryUser(quiz.Dir(), [&] {
        const ToolRun run = RunKatalog({"pruefen"}, quiz.Dir());
        const int failed = run.exit != 0                          ? 1
                           : run.out != std::string(Clean) + "\n" ? 2
                           : !run.err.empty()                     ? 3
                                                                  : 0;
        if (failed != 0)
            std::fprintf(stderr, "exit %d\n%s%s", run.exit, run.out.c_str(), run.err.c_str());
        return failed;
    });
    ::chmod(quiz.Dir().c_str(), 0755);
    if (checked == ordinary_user::Unreachable)
        GTEST_SKIP() << "the user nobody cannot reach " << quiz.Dir();
    EXPECT_EQ(checked, 0) << "1: the check failed, 2: another report, 3: a warning (see above)";
    EXPECT_TRUE(quiz.Exists(quizfolder::StagingFolderName));
}

// A left-over that cannot be set aside (ersetzt/ is a file): the check warns
// and checks the quiz; a writing command stops before it writes.
TEST(SaveRecovery, ASaveThatCannotBeFinishedIsToldAndStopsWritingCommands) {
    CatalogueFixture quiz;
    SaveCutShort(quiz, editor::SaveStep::Catalogue);
    quiz.Write("ersetzt", "kein Ordner");
    const ToolRun check = RunKatalog({"pruefen"}, quiz.Dir());
    EXPECT_EQ(check.exit, 0) << check.out << check.err;
    EXPECT_EQ(check.out, std::string(Clean) + "\n");
    EXPECT_NE(check.err.find("Warnung: Ein früheres Speichern"), std::string::npos) << check.err;

    quiz.Write("foto.jpg", CatalogueFixture::SmallPicture());
    const auto files = quiz.DataFiles();
    const ToolRun add = RunKatalog({"hinzufuegen", "foto.jpg", "Sorteaa", "1"}, quiz.Dir());
    EXPECT_EQ(add.exit, 1) << add.out << add.err;
    EXPECT_EQ(quiz.DataFiles(), files);
    EXPECT_TRUE(quiz.Exists(quizfolder::StagingFolderName));
}
