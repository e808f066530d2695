// The editor window speaks German in Qt's own texts too (dialog buttons, the
// file dialogs, context menus, key names), whatever the desktop's language;
// its photo dialog starts in the pictures folder; "Ins Startmenü" shows
// whether the entry is there; F1 shows the guide with its pictures.
#include "QuizFolder.h"
#include "editor/window/EditorWindow.h"
#include "editor/window/GermanQt.h"
#include "editor/window/HelpWindow.h"
#include "quizfolder/MenuEntry.h"
#include "support/ModalDialogProbe.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include "support/WaitFor.h"
#include "ui_EditorWindow.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QInputDialog>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

using editor::EditorWindow;

namespace {

// Runs `look` on the next modal dialog of type T, then closes it unanswered.
template <typename T> void LookAtNextDialog(std::function<void(T&)> look) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, look] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        look(*dialog);
        dialog->reject();
    });
    timer->start(10);
}

QStringList ButtonTexts(const QWidget& dialog) {
    QStringList texts;
    for (const QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>())
        for (const QAbstractButton* button : box->buttons())
            texts << button->text();
    return texts;
}

class GermanWindowTest : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(editor::UseGermanQt(*qApp)); }

    void SetUp() override {
        window.show();
        ASSERT_TRUE(window.OpenQuiz(QString::fromStdString(folder.Dir())));
    }

    // The quiz gets an unsaved change.
    void Change() {
        ASSERT_FALSE(window.Document()->SetName(0, "Quitte"));
        ASSERT_TRUE(window.Document()->Modified());
    }

    QuizFolder folder;
    EditorWindow window;
    Ui::EditorWindow& ui = window.Controls();
};

TEST_F(GermanWindowTest, MenusNameTheKeysOfAGermanKeyboard) {
    const std::pair<QAction*, const char*> shortcuts[] = {
        {ui.actionSave, "Strg+S"},
        {ui.actionRedo, "Strg+Umschalt+Z"},
        {ui.actionRemovePicture, "Strg+Entf"},
        {ui.actionOverview, "Strg+Pos1"},
        {ui.actionGuide, "F1"},
    };
    for (const auto& [action, text] : shortcuts)
        EXPECT_EQ(action->shortcut().toString(QKeySequence::NativeText), QString(text))
            << action->objectName().toStdString();
}

TEST_F(GermanWindowTest, TheQuestionBeforeStartingIsAnsweredJaOrNein) {
    Change();
    ModalDialogProbe probe(ModalDialogProbe::Press(QStringLiteral("&Nein")));
    ui.actionStartQuiz->trigger();
    ASSERT_EQ(probe.seen().size(), 1u);
    EXPECT_EQ(probe.seen()[0].buttons, QStringList({"&Ja", "&Nein"}));
    EXPECT_TRUE(window.Document()->Modified()); // "Nein" neither saved nor started
}

TEST_F(GermanWindowTest, TheNewQuizNameIsAskedWithOkAndAbbrechen) {
    QStringList buttons;
    LookAtNextDialog<QInputDialog>([&](QInputDialog& dialog) { buttons = ButtonTexts(dialog); });
    ui.actionNewQuiz->trigger();
    EXPECT_EQ(buttons, QStringList({"OK", "Abbrechen"}));
}

TEST_F(GermanWindowTest, TextFieldsHaveAGermanContextMenu) {
    auto* nameEdit = window.findChild<QLineEdit*>(QStringLiteral("nameEdit"));
    ASSERT_NE(nameEdit, nullptr);
    std::unique_ptr<QMenu> menu(nameEdit->createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            texts << action->text();
    EXPECT_EQ(texts, QStringList({"&Rückgängig\tStrg+Z", "Wieder&herstellen\tStrg+Y",
                                  "&Ausschneiden\tStrg+X", "&Kopieren\tStrg+C", "Einf&ügen\tStrg+V",
                                  "Löschen", "Alles auswählen\tStrg+A"}));
}

TEST_F(GermanWindowTest, TheOpenDialogIsGerman) {
    QStringList labels;
    QStringList buttons;
    LookAtNextDialog<QFileDialog>([&](QFileDialog& dialog) {
        for (const char* name : {"lookInLabel", "fileNameLabel"})
            labels << dialog.findChild<QLabel*>(QString::fromLatin1(name))->text();
        buttons = ButtonTexts(dialog);
    });
    ui.actionOpenQuiz->trigger();
    EXPECT_EQ(labels, QStringList({"Suchen in:", "Datei&name:"}));
    EXPECT_EQ(buttons, QStringList({"&Öffnen", "Abbrechen"}));
}

// The photo dialog opens in the desktop's pictures folder where there is one,
// else in the home folder (not in the working folder, where Qt would open it
// when the configured one is missing); its labels and buttons are German.
TEST_F(GermanWindowTest, ThePhotoDialogStartsInThePicturesFolder) {
    struct Case {
        const char* configured; // XDG_PICTURES_DIR
        bool made;              // whether $HOME/Bilder exists
        const char* shown;      // below the home folder
    };
    for (const Case& c : {Case{"$HOME/Bilder", true, "Bilder"}, Case{"$HOME/Bilder", false, ""},
                          Case{"/nonexistent-lumivora/Bilder", false, ""}}) {
        TempDir home;
        const std::filesystem::path config = home.path() / ".config";
        std::filesystem::create_directories(config);
        std::ofstream(config / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"" << c.configured << "\"\n";
        if (c.made)
            std::filesystem::create_directory(home.path() / "Bilder");
        ScopedEnv homeVariable("HOME", QByteArray::fromStdString(home.path().string()));
        ScopedEnv configHome("XDG_CONFIG_HOME", QByteArray::fromStdString(config.string()));
        window.SelectSlot(0);
        QString shown;
        QStringList labels;
        QStringList buttons;
        LookAtNextDialog<QFileDialog>([&](QFileDialog& dialog) {
            shown = dialog.directory().absolutePath();
            for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"})
                labels << dialog.findChild<QLabel*>(QString::fromLatin1(name))->text();
            buttons = ButtonTexts(dialog);
        });
        ui.actionAddPhoto->trigger();
        EXPECT_EQ(shown.toStdString(), (*c.shown ? home.path() / c.shown : home.path()).string())
            << c.configured;
        EXPECT_EQ(labels, QStringList({"Suchen in:", "Datei&name:", "Dateien des Typs:"}));
        EXPECT_EQ(buttons, QStringList({"&Öffnen", "Abbrechen"}));
    }
}

// The action shows whether the entry is on the disk: when the quiz opens, after
// each click, and when the entry went meanwhile, a click does what it shows.
TEST_F(GermanWindowTest, InsStartmenueShowsWhetherTheEntryExists) {
    TempDir data;
    ScopedEnv dataHome("XDG_DATA_HOME", QByteArray::fromStdString(data.path().string()));
    ASSERT_TRUE(ui.actionMenuEntry->isCheckable());
    ASSERT_TRUE(window.OpenQuiz(QString::fromStdString(folder.Dir())));
    EXPECT_FALSE(ui.actionMenuEntry->isChecked());

    const std::filesystem::path entry = quizfolder::WriteMenuEntry(folder.Dir(), "Familienquiz");
    ASSERT_TRUE(window.OpenQuiz(QString::fromStdString(folder.Dir())));
    EXPECT_TRUE(ui.actionMenuEntry->isChecked());

    ui.actionMenuEntry->trigger();
    EXPECT_FALSE(std::filesystem::exists(entry));
    EXPECT_FALSE(ui.actionMenuEntry->isChecked());
    ui.actionMenuEntry->trigger();
    EXPECT_TRUE(std::filesystem::exists(entry));
    EXPECT_TRUE(ui.actionMenuEntry->isChecked());

    // Removed by hand while the action showed it: the click that means "off"
    // leaves it off.
    std::filesystem::remove(entry);
    ui.actionMenuEntry->trigger();
    EXPECT_FALSE(std::filesystem::exists(entry));
    EXPECT_FALSE(ui.actionMenuEntry->isChecked());
}

// The text of the first heading in the window's guide.
QString FirstHeading(QTextBrowser& guide) {
    for (QTextBlock block = guide.document()->begin(); block.isValid(); block = block.next())
        if (block.blockFormat().headingLevel() > 0)
            return block.text();
    return {};
}

TEST_F(GermanWindowTest, F1ShowsTheGuideWithItsPictures) {
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_F1);
    auto* help = window.findChild<editor::HelpWindow*>();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(WaitFor([&] { return help->isVisible(); }));
    QTextBrowser& guide = help->Browser();
    EXPECT_EQ(FirstHeading(guide), QString("Lumivora – Anleitung für Eltern und Lehrkräfte"));

    // Each picture the guide shows is found beside it.
    QStringList pictures;
    for (QTextBlock block = guide.document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                pictures << it.fragment().charFormat().toImageFormat().name();
    ASSERT_TRUE(pictures.contains("screenshot.png")) << pictures.join(' ').toStdString();
    for (const QString& picture : pictures) {
        const QVariant loaded = guide.loadResource(QTextDocument::ImageResource, QUrl(picture));
        EXPECT_FALSE(loaded.value<QImage>().isNull()) << picture.toStdString();
    }

    // "Hilfe → Anleitung" shows the same window again rather than a second one.
    help->close();
    ui.actionGuide->trigger();
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(window.findChildren<editor::HelpWindow*>().size(), 1);
}

TEST_F(GermanWindowTest, UeberNamesTheVersionAndTheGuide) {
    ModalDialogProbe probe(ModalDialogProbe::CloseBox());
    ui.actionAbout->trigger();
    ASSERT_EQ(probe.seen().size(), 1u);
    const QString text = probe.seen()[0].text;
    EXPECT_TRUE(text.contains(QRegularExpression("Version [0-9]+\\.[0-9]+\\.[0-9]+")))
        << text.toStdString();
    EXPECT_TRUE(text.contains("Hilfe → Anleitung (F1)")) << text.toStdString();
}

// Every link of the guide's table of contents (and its other links within
// the page) leads to a heading.
TEST_F(GermanWindowTest, TheGuidesLinksWithinThePageLeadToHeadings) {
    editor::HelpWindow help(&window);
    QStringList anchors;
    for (QTextBlock block = help.Browser().document()->begin(); block.isValid();
         block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QString href = it.fragment().charFormat().anchorHref();
            if (href.startsWith(u'#'))
                anchors << QUrl(href).fragment(QUrl::FullyDecoded);
        }
    ASSERT_TRUE(anchors.contains("ein-eigenes-quiz")) << anchors.join(' ').toStdString();
    for (const QString& anchor : anchors)
        EXPECT_TRUE(help.ShowHeading(anchor)) << anchor.toStdString();
    EXPECT_FALSE(help.ShowHeading("keine-solche-ueberschrift"));
}

} // namespace
