// Passing quizzes on and taking them in through the window, removing an own
// quiz to the trash, clearing the menu of entries whose quiz is gone, and
// quizzes for every user: listed read-only and copied to be edited. Each
// test has a home of its own, so the library, the menu and the trash are the
// test's.
#include "QuizFolder.h"
#include "editor/model/QuizLibrary.h"
#include "editor/window/EditorWindow.h"
#include "editor/window/StartPage.h"
#include "quizfolder/MenuEntry.h"
#include "quizfolder/QuizArchive.h"
#include "quizfolder/QuizFolder.h"
#include "support/ModalDialogProbe.h"
#include "support/ScopedEnv.h"
#include "support/WaitFor.h"
#include "ui_EditorWindow.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using editor::EditorWindow;

namespace {

// Types `path` into the next file dialog and accepts it, as a user would.
class FileDialogAnswer : public QObject {
public:
    explicit FileDialogAnswer(QString path) : path_(std::move(path)) {
        connect(&timer_, &QTimer::timeout, this, [this] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible() || answered)
                return;
            answered = true;
            shownName = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            shownFolder = dialog->directory().absolutePath();
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path_);
            static_cast<QDialog*>(dialog)->accept(); // as the dialog's button does
        });
        timer_.start(10);
    }
    bool answered = false;
    QString shownName;   // what the name field proposed
    QString shownFolder; // where the dialog started

private:
    QString path_;
    QTimer timer_;
};

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class SharingWindowTest : public testing::Test {
protected:
    SharingWindowTest() {
        fs::create_directories(home.path() / "Documents");
        window.show();
    }
    QListWidget& List() { return *window.findChild<QListWidget*>(QStringLiteral("quizList")); }
    QPushButton& Button(const char* name) {
        return *window.findChild<QPushButton*>(QString::fromLatin1(name));
    }
    // Selects the start page's item whose text starts with `title`.
    bool Select(const QString& title) {
        for (int row = 0; row < List().count(); ++row)
            if (List().item(row)->text().startsWith(title)) {
                List().setCurrentRow(row);
                return true;
            }
        return false;
    }

    TempDir home;
    ScopedEnv homeVariable{"HOME", home.path().string()};
    ScopedEnv config{"XDG_CONFIG_HOME", (home.path() / ".config").string()};
    ScopedEnv data{"XDG_DATA_HOME", (home.path() / "share").string()};
    fs::path library = home.path() / "Documents" / "Lumivora";
    fs::path applications = home.path() / "share" / "applications";
    EditorWindow window;
};

// The round trip through the window: passed on as one file from an open
// quiz, taken in again through "Öffnen", opened, and its check's result
// said; a problem of the quiz is in the list, not a failure.
TEST_F(SharingWindowTest, AQuizPassedOnIsTakenInThroughOpenAndItsCheckIsShown) {
    QuizFolder quiz;
    quiz.WriteCatalogue();
    quizfolder::WriteMenuEntry(quiz.Dir(), "Igel");
    fs::remove(fs::path(quiz.Dir()) / "data" / "sorteab.jpg"); // one problem
    ASSERT_TRUE(window.OpenQuiz(QString::fromStdString(quiz.Dir())));
    const QString file = QString::fromStdString((home.path() / "weiter.lumivora").string());
    {
        FileDialogAnswer answer(file);
        ModalDialogProbe done(ModalDialogProbe::Press("OK"));
        window.Controls().actionPassOn->trigger();
        ASSERT_TRUE(answer.answered);
        EXPECT_EQ(answer.shownName, "Igel.lumivora");
        EXPECT_EQ(answer.shownFolder.toStdString(), (home.path() / "Documents").string());
        ASSERT_EQ(done.seen().size(), 1u);
        EXPECT_TRUE(done.seen()[0].text.contains(file)) << done.seen()[0].text.toStdString();
    }
    ASSERT_TRUE(fs::is_regular_file(file.toStdString()));

    window.ShowStart();
    FileDialogAnswer answer(file);
    ModalDialogProbe summary(ModalDialogProbe::Press("OK"));
    window.Controls().actionOpenQuiz->trigger();
    ASSERT_TRUE(WaitFor([&] { return !summary.seen().empty(); }));
    ASSERT_NE(window.Document(), nullptr);
    EXPECT_EQ(window.Document()->Folder(), (library / "Igel").string());
    EXPECT_FALSE(window.Document()->ReadOnly());
    ASSERT_EQ(window.Document()->KnownProblems()->size(), 1u);
    EXPECT_EQ(summary.seen()[0].text, "Das Quiz „Igel“ ist übernommen. Die Prüfung fand ein "
                                      "Problem; es steht unter „Probleme“.");
    EXPECT_EQ(quizfolder::MenuEntryTitle(library / "Igel"), "Igel");
    EXPECT_EQ(ReadFolder(quiz.Dir()).pictures, ReadFolder((library / "Igel").string()).pictures);
}

// A file that is no quiz is refused with the library's message; the window
// stays on its start page, and nothing is left in the library or the menu.
TEST_F(SharingWindowTest, ARefusedQuizFileIsExplainedAndLeavesNothing) {
    const std::string file = (home.path() / "kaputt.lumivora").string();
    std::ofstream(file) << "kein ZIP";
    std::string expected;
    try {
        quizfolder::CheckQuizArchive("kein ZIP");
    } catch (const std::exception& error) {
        expected = error.what();
    }
    ASSERT_FALSE(expected.empty());
    FileDialogAnswer answer(QString::fromStdString(file));
    ModalDialogProbe refusal(ModalDialogProbe::Press("OK"));
    window.Controls().actionOpenQuiz->trigger();
    ASSERT_EQ(refusal.seen().size(), 1u);
    EXPECT_TRUE(refusal.seen()[0].text.contains(QString::fromStdString(expected)))
        << refusal.seen()[0].text.toStdString();
    EXPECT_EQ(window.Document(), nullptr);
    EXPECT_EQ(Names(library), std::vector<std::string>{});
    EXPECT_EQ(Names(applications), std::vector<std::string>{});
}

TEST_F(SharingWindowTest, RemovingAQuizMovesItToTheTrashAndTakesItsMenuEntry) {
    const fs::path folder = library / "Weg damit";
    quizfolder::CreateQuiz(folder, "Weg damit");
    window.ShowStart();
    ASSERT_TRUE(Select("Weg damit"));
    ASSERT_TRUE(Button("removeQuizButton").isEnabled());
    ModalDialogProbe question(ModalDialogProbe::Press("In den &Papierkorb"));
    Button("removeQuizButton").click();
    ASSERT_EQ(question.seen().size(), 1u);
    EXPECT_TRUE(question.seen()[0].text.contains("„Weg damit“"));
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_TRUE(fs::is_regular_file(home.path() / "share" / "Trash" / "files" / "Weg damit" /
                                    "data" / "obst.txt"));
    EXPECT_EQ(Names(applications), std::vector<std::string>{});
    EXPECT_FALSE(Select("Weg damit"));
}

TEST_F(SharingWindowTest, MenuEntriesOfGoneQuizzesAreOfferedAndRemoved) {
    quizfolder::CreateQuiz(library / "Bleibt", "Bleibt");
    quizfolder::CreateQuiz(library / "Weg", "Weg");
    fs::remove_all(library / "Weg");
    window.ShowStart();
    QPushButton& clear = Button("clearMenuButton");
    ASSERT_FALSE(clear.isHidden());
    ModalDialogProbe question(ModalDialogProbe::Press("&Entfernen"));
    clear.click();
    ASSERT_EQ(question.seen().size(), 1u);
    EXPECT_TRUE(question.seen()[0].text.contains("„Weg“")) << question.seen()[0].text.toStdString();
    EXPECT_FALSE(question.seen()[0].text.contains("Bleibt"));
    EXPECT_EQ(Names(applications),
              std::vector<std::string>{
                  quizfolder::MenuEntryPath(library / "Bleibt").filename().string()});
    EXPECT_TRUE(clear.isHidden());
}

// A quiz for every user is listed after the own ones, opens read-only, and is
// copied into the library as an own quiz with its menu entry.
TEST_F(SharingWindowTest, AQuizForEveryUserIsListedReadOnlyAndCopiedToBeEdited) {
    QuizFolder forAll;
    forAll.WriteCatalogue();
    TempDir root;
    fs::rename(forAll.Dir(), root.path() / "Obst der 1b");
    fs::create_directory(forAll.Dir()); // for the fixture to remove
    quizfolder::CreateQuiz(library / "Eigenes", "Eigenes");
    auto& start = *window.findChild<editor::StartPage*>();
    start.SetQuizzesForAllRoot(root.path());
    window.ShowStart();
    ASSERT_EQ(List().count(), 2);
    EXPECT_EQ(List().item(0)->text(), "Eigenes");
    EXPECT_EQ(List().item(1)->text(), "Obst der 1b\n(für alle Benutzer)");

    const struct {
        QString title;
        bool remove;
        bool copy;
    } buttons[] = {{"Eigenes", true, false}, {"Obst der 1b", false, true}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.title.toStdString());
        ASSERT_TRUE(Select(b.title));
        EXPECT_EQ(Button("removeQuizButton").isEnabled(), b.remove);
        EXPECT_EQ(Button("copyQuizButton").isEnabled(), b.copy);
    }

    emit List().itemActivated(List().item(1));
    ASSERT_NE(window.Document(), nullptr);
    EXPECT_TRUE(window.Document()->ReadOnly());
    EXPECT_TRUE(window.Document()->ReadOnlyReason().find("für alle Benutzer") != std::string::npos);
    window.ShowStart();
    ASSERT_TRUE(Select("Obst der 1b"));
    Button("copyQuizButton").click();
    ASSERT_NE(window.Document(), nullptr);
    EXPECT_EQ(window.Document()->Folder(), (library / "Obst der 1b").string());
    EXPECT_FALSE(window.Document()->ReadOnly());
    EXPECT_EQ(quizfolder::MenuEntryTitle(library / "Obst der 1b"), "Obst der 1b");
    EXPECT_EQ(ReadFolder((root.path() / "Obst der 1b").string()).pictures,
              ReadFolder((library / "Obst der 1b").string()).pictures);
}

} // namespace
