// The editor's last handler, under the editor's own application object: an
// exception that a handler lets slip through to Qt's event loop is told in
// German, the window lives on, and a quiz with unsaved changes can be saved
// into a new folder, its own folder left as it was.
#include "QuizFolder.h"
#include "editor/window/EditorApplication.h"
#include "editor/window/EditorWindow.h"
#include "support/WaitFor.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <new>
#include <stdexcept>

namespace {

// Answers the dialogs that come: a message box is recorded and answered with
// the button named in `press`, else closed; each folder dialog
// gets the next of `folders` typed in, and is cancelled when none is left.
class Answers : public QObject {
public:
    Answers(QString press, QStringList folders)
        : press_(std::move(press)), folders_(std::move(folders)) {
        connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
        timer_.start(10);
    }
    QStringList messages;
    int folderDialogs = 0;

private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            messages << box->text() + (box->informativeText().isEmpty()
                                           ? QString()
                                           : "\n" + box->informativeText());
            for (QAbstractButton* button : box->buttons())
                if (button->text() == press_) {
                    button->click();
                    return;
                }
            box->done(0); // an information or a refusal: closed
        } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            if (folderDialogs == folders_.size()) {
                files->reject();
                return;
            }
            if (auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name->setText(folders_.at(folderDialogs));
            ++folderDialogs;
            static_cast<QDialog*>(files)->accept(); // QFileDialog::accept, public in QDialog
        }
    }

    QString press_;
    QStringList folders_;
    QTimer timer_;
};

class LastHandlerTest : public testing::Test {
protected:
    void SetUp() override {
        window.show();
        ASSERT_TRUE(window.OpenQuiz(QString::fromStdString(folder.Dir())));
        static_cast<editor::EditorApplication*>(QApplication::instance())->Watch(&window);
    }
    // A handler of the window that throws, as one run from the event loop.
    static void ThrowFromAHandler(QObject* receiver, std::function<void()> raise) {
        QTimer::singleShot(0, receiver, std::move(raise));
    }

    QuizFolder folder;
    editor::EditorWindow window;
};

const QString Unexpected =
    "Im Editor ist ein unerwarteter Fehler aufgetreten. Er läuft weiter, doch sicher ist sicher.";

TEST_F(LastHandlerTest, AnUnsavedQuizIsSavedIntoANewFolderAndItsOwnStaysAsItWas) {
    const std::string before = folder.Read("data/obst.txt");
    ASSERT_FALSE(window.Document()->SetName(2, "Quitte"));
    TempDir target;
    Answers answers("In neuen Ordner sichern …", {QString::fromStdString(target.path().string())});
    ThrowFromAHandler(&window, [] { throw std::runtime_error("boom"); });
    ASSERT_TRUE(WaitFor([&] { return answers.messages.size() == 2; }));
    EXPECT_EQ(answers.messages.at(0),
              Unexpected + "\nDie ungespeicherten Änderungen lassen sich jetzt in einen neuen "
                           "Ordner sichern; der Quiz-Ordner selbst bleibt dabei, wie er ist.");
    EXPECT_TRUE(answers.messages.at(1).startsWith("Das Quiz ist im Ordner „"))
        << answers.messages.at(1).toStdString();
    EXPECT_EQ(answers.folderDialogs, 1);

    // The copy holds the quiz as edited, its own folder the quiz as saved.
    const ReadBack copy = ReadFolder(target.path().string());
    EXPECT_EQ(std::string(copy.fruits[2].Name), "Quitte");
    EXPECT_EQ(copy.pictures.at("quitte.jpg"), folder.Read("data/sorteac.jpg"));
    EXPECT_EQ(copy.pictures.at("sorteaa.jpg"), folder.Read("data/sorteaa.jpg"));
    EXPECT_TRUE(std::filesystem::exists(target.path() / "data" / "BILDNACHWEIS.txt"));
    EXPECT_EQ(folder.Read("data/obst.txt"), before);
    // The window goes on with its quiz, still unsaved.
    ASSERT_NE(window.Document(), nullptr);
    EXPECT_TRUE(window.Document()->Modified());
    EXPECT_TRUE(window.isVisible());
}

TEST_F(LastHandlerTest, WithNothingUnsavedTheParentIsToldAndTheWindowGoesOn) {
    const std::function<void()> failures[] = {
        [] { throw std::bad_alloc(); },
        [] { throw 42; },
    };
    for (const auto& raise : failures) {
        Answers answers("Weiter", {});
        ThrowFromAHandler(&window, raise);
        ASSERT_TRUE(WaitFor([&] { return answers.messages.size() == 1; }));
        EXPECT_EQ(answers.messages.at(0), Unexpected);
        EXPECT_EQ(answers.folderDialogs, 0);
        EXPECT_NE(window.Document(), nullptr);
    }
}

TEST_F(LastHandlerTest, AFolderThatHoldsAQuizAlreadyIsRefusedAndAnotherCanBeChosen) {
    ASSERT_FALSE(window.Document()->SetGroup(40, 2));
    QuizFolder taken; // its data/ stays as it is
    const std::string before = taken.Read("data/obst.txt");
    TempDir fresh;
    Answers answers("In neuen Ordner sichern …", {QString::fromStdString(taken.Dir()),
                                                  QString::fromStdString(fresh.path().string())});
    ThrowFromAHandler(&window, [] { throw std::runtime_error("boom"); });
    ASSERT_TRUE(WaitFor([&] { return answers.messages.size() == 3; }));
    EXPECT_TRUE(answers.messages.at(1).contains("liegt schon ein Quiz"))
        << answers.messages.at(1).toStdString();
    EXPECT_TRUE(answers.messages.at(2).startsWith("Das Quiz ist im Ordner „"));
    EXPECT_EQ(taken.Read("data/obst.txt"), before);
    EXPECT_EQ(ReadFolder(fresh.path().string()).fruits[40].Group, 2);
}

} // namespace
