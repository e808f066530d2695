// The start page's pictures: each quiz's cover is read through the safe
// opener, off the window's thread, and only from inside the quiz's data/. A
// FIFO named like the cover must not stop the page (the test has a short
// timeout), and neither a link nor a "../" in the fruit's name leads out.
#include "editor/window/StartPage.h"

#include "editor/model/QuizLibrary.h"
#include "support/EntryLine.h"
#include "support/JpegWriter.h"
#include "support/TempDir.h"
#include "support/WaitFor.h"

#include <QListWidget>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A library folder of the test's own, found through HOME as the editor
// finds it, with one quiz for each way a cover can lie.
class StartPageTest : public testing::Test {
protected:
    StartPageTest() {
        Set("HOME", home.path().string());
        Set("XDG_CONFIG_HOME", (home.path() / ".config").string());
        library = fs::path(editor::LibraryFolder().toStdString());
        EXPECT_EQ(library, home.path() / "Documents" / "Lumivora");
        outside = EncodeJpeg(30, 20, [](int, int) { return QColor(Qt::red); });
        cover = EncodeJpeg(30, 20, [](int, int) { return QColor(Qt::green); });

        Quiz("A Eigene Fotos", "Apfel");
        WriteFile(library / "A Eigene Fotos" / "data" / "apfel.jpg", cover);
        Quiz("B Fifo", "Birne");
        EXPECT_EQ(::mkfifo((library / "B Fifo" / "data" / "birne.jpg").c_str(), 0600), 0);
        Quiz("C Link", "Kirsche");
        WriteFile(home.path() / "aussen.jpg", outside);
        fs::create_symlink(home.path() / "aussen.jpg", library / "C Link" / "data" / "kirsche.jpg");
        Quiz("D Ausbruch", "../../aussen"); // data/../../aussen.jpg: in the library folder
        WriteFile(library / "aussen.jpg", outside);
    }
    ~StartPageTest() override {
        for (const auto& [name, value] : before_)
            value ? qputenv(name.c_str(), *value) : qunsetenv(name.c_str());
    }

    void Quiz(const std::string& folder, const std::string& fruit) {
        WriteFile(library / folder / "data" / "obst.txt", EntryLine(fruit, 1, 1) + "\n");
    }
    QString Folder(const std::string& name) const {
        return QString::fromStdString((library / name).string());
    }

    TempDir home;
    fs::path library;
    std::string cover;
    std::string outside;

private:
    void Set(const std::string& name, const std::string& value) {
        before_.emplace_back(name, qEnvironmentVariableIsSet(name.c_str())
                                       ? std::optional(qgetenv(name.c_str()))
                                       : std::nullopt);
        qputenv(name.c_str(), QByteArray::fromStdString(value));
    }
    std::vector<std::pair<std::string, std::optional<QByteArray>>> before_;
};

TEST_F(StartPageTest, ACoverIsReadOnlyWhenItIsAFileInsideTheQuizFolder) {
    EXPECT_EQ(editor::CoverBytes(Folder("A Eigene Fotos")), cover);
    for (const char* odd : {"B Fifo", "C Link", "D Ausbruch"}) {
        SCOPED_TRACE(odd);
        EXPECT_EQ(editor::CoverBytes(Folder(odd)), std::nullopt);
    }
}

TEST_F(StartPageTest, ThePageListsEveryQuizAndShowsOnlyTheCoversInsideTheirFolders) {
    editor::StartPage page;
    page.Fill();
    auto* list = page.findChild<QListWidget*>(QStringLiteral("quizList"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(WaitFor([&] { return !page.CoversPending(); }));
    const struct {
        QString title;
        bool cover;
    } expected[] = {
        {"A Eigene Fotos", true}, {"B Fifo", false}, {"C Link", false}, {"D Ausbruch", false}};
    ASSERT_EQ(list->count(), 4);
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(expected[row].title.toStdString());
        EXPECT_EQ(list->item(row)->text(), expected[row].title);
        const QImage icon = list->item(row)->icon().pixmap(list->iconSize()).toImage();
        EXPECT_EQ(icon.pixelColor(icon.width() / 2, icon.height() / 2).alpha() != 0,
                  expected[row].cover);
    }
    // The cover shows the green picture as the quiz would.
    const QImage shown = list->item(0)->icon().pixmap(list->iconSize()).toImage();
    const QColor middle = shown.pixelColor(shown.width() / 2, shown.height() / 2);
    EXPECT_GT(middle.green(), 200);
    EXPECT_LT(middle.red(), 60);
}

} // namespace
