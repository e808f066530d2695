// The dialog for a new fruit in the editor window: its title names the fruit,
// it refuses as the catalogue tool does while the parent types, several
// photos become several pictures with their own cuts, and whatever ends it
// other than "Übernehmen" changes nothing.
#include "editor/window/NewFruitDialog.h"

#include "QuizFolder.h"
#include "editor/model/PictureData.h"
#include "editor/window/CutChooser.h"
#include "editor/window/CutFrame.h"
#include "editor/window/EditorWindow.h"
#include "support/JpegWriter.h"
#include "support/WaitFor.h"
#include "ui_EditorWindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>

using editor::EditorWindow;
using editor::NewFruitDialog;

namespace {

template <typename T> T* Child(QObject& parent, const char* name) {
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

bool Red(QColor c) {
    return c.red() > 200 && c.green() < 60 && c.blue() < 60;
}
bool Blue(QColor c) {
    return c.blue() > 200 && c.red() < 60 && c.green() < 60;
}

// Drops `files` on the dialog as a file manager does.
void Drop(QWidget& dialog, const QList<QUrl>& files) {
    QMimeData data;
    data.setUrls(files);
    const QPoint at(10, 10);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&dialog, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&dialog, &drop);
}

class NewFruitDialogTest : public testing::Test {
protected:
    void SetUp() override {
        // Red on the left half, blue on the right: the middle cut shows both.
        folder.Write("haelften.jpg", EncodeJpeg(600, 300, [](int x, int) {
                         return x < 300 ? QColor(Qt::red) : QColor(Qt::blue);
                     }));
        window.show();
        ASSERT_TRUE(window.OpenQuiz(QString::fromStdString(folder.Dir())));
    }

    QString Path(const std::string& name) const {
        return QString::fromStdString(folder.Dir() + "/" + name);
    }
    // Opens the dialog for `slot` and lets `fill` work in it while it is
    // open; whatever `fill` leaves open is cancelled.
    void WithDialog(int slot, const std::function<void(NewFruitDialog&)>& fill) {
        window.SelectSlot(slot);
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<NewFruitDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            struct Close {
                NewFruitDialog* dialog;
                ~Close() {
                    if (dialog->isVisible())
                        dialog->reject();
                }
            } close{dialog};
            fill(*dialog);
            ran = true;
        });
        window.Controls().actionReplaceFruit->trigger();
        EXPECT_TRUE(ran);
    }
    // Waits until the dialog shows a photo and reads no more.
    static void WaitForPhotos(NewFruitDialog& dialog) {
        ASSERT_TRUE(WaitFor([&] { return !dialog.Reading() && dialog.Cut().HasPhoto(); }));
    }
    QImage PictureOf(int slot, std::size_t index) {
        const auto bytes = editor::PictureBytes(*window.Document()->Pictures(slot).at(index));
        return bytes ? QImage::fromData(QByteArray::fromStdString(*bytes)) : QImage();
    }

    QuizFolder folder;
    EditorWindow window;
};

} // namespace

// Three photos, chosen together in the file dialog: the first with its cut
// moved to the red half, the second as shown, the third by "Alle übernehmen".
TEST_F(NewFruitDialogTest, SeveralPhotosBecomeOneFruitWithTheirCutsInOneUndoableEdit) {
    for (const char* copy : {"zwei.jpg", "drei.jpg"})
        folder.Write(copy, folder.Read("haelften.jpg"));
    WithDialog(40, [&](NewFruitDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Neue Frucht");
        QTest::keyClicks(Child<QLineEdit>(dialog, "nameEdit"), "Holunder");
        EXPECT_EQ(dialog.windowTitle(), "Neue Frucht „Holunder“");
        Child<QLineEdit>(dialog, "otherName1Edit")->setText("Holler");
        Child<QComboBox>(dialog, "groupCombo")->setCurrentIndex(1);
        EXPECT_EQ(Child<QLabel>(dialog, "cardCaption")->text(), "Holunder\nGruppe 2");

        QTimer::singleShot(0, [&] {
            auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(files, nullptr);
            files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                ->setText(QStringLiteral("\"%1\" \"%2\" \"%3\"")
                              .arg(Path("haelften.jpg"), Path("zwei.jpg"), Path("drei.jpg")));
            static_cast<QDialog*>(files)->accept();
        });
        Child<QPushButton>(dialog, "choosePhotos")->click();
        WaitForPhotos(dialog);
        EXPECT_EQ(dialog.PhotoCount(), 3);
        auto* take = Child<QPushButton>(dialog, "takeButton");
        auto* takeAll = Child<QPushButton>(dialog, "takeAllButton");
        EXPECT_EQ(Child<QLabel>(dialog, "photoStep")->text(), "Foto 1 von 3");
        ASSERT_TRUE(take->isEnabled());
        EXPECT_TRUE(takeAll->isVisible());

        dialog.Cut().Frame()->Move({-1000, 0});
        // The card shows the picture as the quiz will: now red all over.
        const QImage card = Child<QLabel>(dialog, "cardPicture")->pixmap().toImage();
        EXPECT_TRUE(Red(card.pixelColor(150, 150)));
        take->click();
        EXPECT_EQ(Child<QLabel>(dialog, "photoStep")->text(), "Foto 2 von 3");
        EXPECT_TRUE(dialog.isVisible());
        takeAll->click();
        EXPECT_FALSE(dialog.isVisible());
    });

    const TFruit& fruit = window.Document()->Fruit(40);
    EXPECT_EQ(fruit.Name, "Holunder");
    EXPECT_EQ(fruit.AltName1, "Holler");
    EXPECT_EQ(fruit.Group, 2);
    EXPECT_EQ(fruit.Pictures, 3);
    ASSERT_EQ(window.Document()->Pictures(40).size(), 3u);
    EXPECT_TRUE(Red(PictureOf(40, 0).pixelColor(150, 150)));
    for (std::size_t middle : {1u, 2u}) {
        EXPECT_TRUE(Red(PictureOf(40, middle).pixelColor(50, 150))) << middle;
        EXPECT_TRUE(Blue(PictureOf(40, middle).pixelColor(150, 150))) << middle;
    }
    EXPECT_EQ(window.Document()->UndoStack().count(), 1);
    window.Controls().actionUndo->trigger();
    EXPECT_EQ(window.Document()->Fruit(40).Name, QuizFolder::Name(40));
    EXPECT_EQ(window.Document()->Pictures(40).size(), 1u);
    EXPECT_FALSE(window.Document()->Modified());
}

// The reasons are the catalogue tool's, in its words, shown as they are typed.
TEST_F(NewFruitDialogTest, RefusesAsTheToolDoesWhileTheNameIsTyped) {
    const struct {
        int slot;
        const char* name;
        int group;
        const char* toolSays;
    } cases[] = {
        {40, "Kaktusfeigenbaum", 3,
         "Der Name „Kaktusfeigenbaum“ hat 16 Zeichen; das Quiz liest nur die ersten 15."},
        {40, "Kiwi2", 3,
         "Der Name „Kiwi2“ endet auf eine Ziffer; seine Bilder hießen dann wie die Bilder "
         "einer anderen Frucht."},
        {40, "Apfel/Birne", 3,
         "Der Name „Apfel/Birne“ enthält einen Schrägstrich; er ist auch der Name der "
         "Bilddateien."},
        {2, "SORTEAC", 1,
         "„SORTEAC“ ist dieselbe Frucht wie „Sorteac“ (ihre Bilder hießen gleich)."},
        {40, "sorteab", 3, "Eine Frucht „Sorteab“ gibt es schon"},
        {0, "Quitte", 3,
         "Eine Runde der Gruppe 1 stellt 15 Fragen, nach dieser Änderung gehörten aber nur "
         "noch 14 Früchte dazu (aus Gruppe 1)."},
    };
    for (const auto& refused : cases) {
        SCOPED_TRACE(refused.name);
        WithDialog(refused.slot, [&](NewFruitDialog& dialog) {
            auto* take = Child<QPushButton>(dialog, "takeButton");
            auto* why = Child<QLabel>(dialog, "refusalLabel");
            EXPECT_FALSE(take->isEnabled()); // no name, no photo
            dialog.AddPhotos({Path("haelften.jpg")});
            WaitForPhotos(dialog);
            Child<QComboBox>(dialog, "groupCombo")->setCurrentIndex(refused.group - 1);
            auto* name = Child<QLineEdit>(dialog, "nameEdit");
            QTest::keyClicks(name, refused.name);
            EXPECT_TRUE(why->text().startsWith(QString::fromUtf8(refused.toolSays)))
                << why->text().toStdString();
            EXPECT_FALSE(take->isEnabled());
            // Refused until the name and group are right: then taken.
            name->setText("Holunder");
            Child<QComboBox>(dialog, "groupCombo")
                ->setCurrentIndex(window.Document()->Fruit(refused.slot).Group - 1);
            EXPECT_TRUE(take->isEnabled()) << why->text().toStdString();
            EXPECT_TRUE(why->isHidden());
        });
        EXPECT_EQ(window.Document()->UndoStack().count(), 0);
    }
}

// A drop of many files takes the most a fruit may have and says so; a file
// that is no photo is told and left out. Cancelled, nothing changes.
TEST_F(NewFruitDialogTest, ADropOfAHundredFilesTakesNineAndCancelChangesNothing) {
    folder.Write("kaputt.jpg", "kein Foto");
    QList<QUrl> urls{QUrl::fromLocalFile(Path("kaputt.jpg"))};
    for (int i = 1; i < 100; ++i)
        urls << QUrl::fromLocalFile(Path("haelften.jpg"));
    const std::string catalogue = folder.Read("data/obst.txt");
    WithDialog(40, [&](NewFruitDialog& dialog) {
        QTest::keyClicks(Child<QLineEdit>(dialog, "nameEdit"), "Holunder");
        Drop(dialog, urls);
        WaitForPhotos(dialog);
        const QString note = Child<QLabel>(dialog, "photoNote")->text();
        EXPECT_TRUE(note.contains("kaputt.jpg")) << note.toStdString();
        EXPECT_TRUE(note.contains("Eine Frucht hat höchstens 9 Bilder; von 100 Fotos wurden "
                                  "nur die ersten 9 übernommen."))
            << note.toStdString();
        EXPECT_EQ(Child<QLabel>(dialog, "photoStep")->text(), "Foto 1 von 8");
        Child<QPushButton>(dialog, "takeButton")->click();
        EXPECT_EQ(Child<QLabel>(dialog, "photoStep")->text(), "Foto 2 von 8");
    }); // cancelled with a photo taken
    EXPECT_EQ(window.Document()->UndoStack().count(), 0);
    EXPECT_EQ(window.Document()->Fruit(40).Name, QuizFolder::Name(40));

    WithDialog(40, [&](NewFruitDialog& dialog) {
        QTest::keyClicks(Child<QLineEdit>(dialog, "nameEdit"), "Holunder");
        Drop(dialog, urls.mid(1, 12));
        WaitForPhotos(dialog);
        Child<QPushButton>(dialog, "takeAllButton")->click();
    });
    EXPECT_EQ(window.Document()->Fruit(40).Pictures, 9);
    EXPECT_EQ(window.Document()->Pictures(40).size(), 9u);
    EXPECT_EQ(folder.Read("data/obst.txt"), catalogue); // not yet saved
}
