// The editor window on the offscreen platform: cards as the quiz shows the
// pictures, edits through the controls with undo, refusals explained, a
// rejected line rewritten through its dialog, problems that
// lead to their fruit, imports off the window's thread, drops
// from a file manager, and the keyboard and accessibility of every control.
#include "editor/window/EditorWindow.h"

#include "PhotoFixture.h"
#include "QuizFolder.h"
#include "editor/model/PictureData.h"
#include "editor/model/QuizLibrary.h"
#include "editor/window/CardModel.h"
#include "quizfolder/MenuEntry.h"
#include "support/JpegWriter.h"
#include "support/ModalDialogProbe.h"
#include "support/ScopedEnv.h"
#include "support/WaitFor.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <array>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using editor::EditorWindow;

namespace {

// Accepts the next modal dialog that is not a message box (the preview).
void AcceptNextDialog() {
    // On the heap and without a parent, because the dialog opens only after this function has
    // returned.
    auto* timer = new QTimer;
    // A modal dialog runs an event loop of its own in which timers still fire, so a short poll
    // finds the dialog while the code that opened it is blocked.
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            // Stopped before accept(), so one call answers one dialog. The timer is running its
            // own slot here, hence deleteLater() instead of delete.
            timer->stop();
            timer->deleteLater();
            dialog->accept();
        }
    });
    timer->start();
}

// Answers the modal dialogs that come next, in order, as a user would: each
// step fills one dialog and accepts it. A dialog of another kind than the
// step expects, or any message box, fails the test and is closed, so nothing
// waits for ever.
class DialogScript : public QObject {
public:
    struct Step {
        // Text and Item both go to a QInputDialog and File to a QFileDialog. Accept is for a
        // dialog that is neither, and its value is not read.
        enum Kind { Text, Item, File, Accept } kind;
        QString value; // typed, chosen or the file's path
    };

    // Build the script before triggering the action: the trigger returns only when its dialog has
    // closed, so the polling must already run by then.
    explicit DialogScript(std::vector<Step> steps) : steps_(std::move(steps)) {
        connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
        timer_.start(10);
    }
    // True as soon as the last step is taken, even when that step met the wrong dialog; the
    // failure itself is recorded in Poll().
    bool Done() const { return next_ == steps_.size(); }
    // What each input dialog showed before it was filled: its text.
    const QStringList& Shown() const { return shown_; }

private:
    // One tick handles at most one dialog: find the modal one, match it with the next step, fill
    // it and accept it.
    void Poll() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // A step is spent only on a dialog that is on the screen, so a tick that falls between two
        // dialogs changes nothing.
        if (!dialog || !dialog->isVisible())
            return;
        // Tested before Done(), so that a message box coming after the last step is reported and
        // closed too, instead of blocking the trigger that led to it.
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
            ADD_FAILURE() << "unexpected message: " << box->text().toStdString();
            box->reject();
            return;
        }
        if (Done())
            return;
        // Counted on before the dialog is looked at: a dialog that does not fit uses up its step
        // as well, and the failure text below numbers the steps from 1.
        const Step& step = steps_[next_++];
        auto* input = qobject_cast<QInputDialog*>(dialog);
        auto* files = qobject_cast<QFileDialog*>(dialog);
        if ((step.kind == Step::Text || step.kind == Step::Item) && input) {
            // Read before the next line overwrites it; the tests use it to check what the dialog
            // offered for editing.
            shown_ << input->textValue();
            input->setTextValue(step.value);
        } else if (step.kind == Step::File && files) {
            // Typed into the name field, as a user would: selectFile() leaves
            // that field alone while it has the focus.
            auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            // The field's name belongs to Qt's own file dialog. A dialog without such a child gets
            // its file through selectFile().
            if (name)
                name->setText(step.value);
            else
                files->selectFile(step.value);
        } else if (step.kind != Step::Accept || input || files) {
            // Reached when the kind of step and the kind of dialog differ, for example a Text step
            // that meets a file dialog, or an Accept step that meets an input dialog.
            ADD_FAILURE() << "step " << next_ << " met the dialog "
                          << dialog->windowTitle().toStdString();
            dialog->reject();
            return;
        }
        dialog->accept();
    }

    std::vector<Step> steps_;
    // Index of the step to take next; it equals steps_.size() when the script is through.
    std::size_t next_ = 0;
    QStringList shown_;
    // Destroyed with the script, so the polling ends with the scope the script is declared in.
    QTimer timer_;
};

// The window's controls by name, wherever its pages keep them.
struct Controls {
    explicit Controls(QObject& window) : window(window) {}
    // Searches the children at every depth. A missing control is recorded as a failure under its
    // name, but the test runs on and the caller gets null.
    template <typename T> T* Find(const char* name) const {
        T* found = window.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Must stay the first member: members are initialised in the order they are declared, and each
    // Find() below already uses this reference.
    QObject& window;
    QListView* cardView = Find<QListView>("cardView");
    QComboBox* groupFilter = Find<QComboBox>("groupFilter");
    QLabel* groupCounts = Find<QLabel>("groupCounts");
    QLineEdit* nameEdit = Find<QLineEdit>("nameEdit");
    QComboBox* groupCombo = Find<QComboBox>("groupCombo");
    QListWidget* pictureList = Find<QListWidget>("pictureList");
    QLabel* explanationLabel = Find<QLabel>("explanationLabel");
    QListWidget* problemList = Find<QListWidget>("problemList");
    QAction* actionSave = Find<QAction>("actionSave");
    QAction* actionUndo = Find<QAction>("actionUndo");
    QAction* actionRedo = Find<QAction>("actionRedo");
    QAction* actionReplaceFruit = Find<QAction>("actionReplaceFruit");
    QAction* actionEditLine = Find<QAction>("actionEditLine");
    QAction* actionMenuEntry = Find<QAction>("actionMenuEntry");
};

// Each test gets a new folder and a new window, so edits, undo steps and saved files do not carry
// over from one test to the next.
class EditorWindowTest : public testing::Test {
protected:
    void SetUp() override {
        // The first fruit's picture is wider than the box: blue, green, red
        // thirds of 100, 200 and 100 pixels; the quiz shows the green middle.
        folder.Write(
            "data/sorteaa.jpg", EncodeJpeg(400, 300, [](int x, int) {
                return x < 100 ? QColor(Qt::blue) : x < 300 ? QColor(Qt::green) : QColor(Qt::red);
            }));
        // The arguments are name, picture count and group. Slots count from 0, so the eighth
        // fruit, Sorteah, is slot 7.
        folder.lines[7] = EntryLine("Sorteah", 2, 1); // its second picture is missing
        folder.WriteCatalogue();
        // Lies beside data/, not in it, so it is no picture of the quiz until a test imports it.
        folder.Write("foto.jpg", EncodeJpeg(640, 480, [](int, int) { return QColor(Qt::red); }));
        // Shown before anything else, because keyboard focus and the positions of list items,
        // which tests below check or click on, need a visible window.
        window.show();
        ASSERT_TRUE(window.OpenQuiz(QString::fromStdString(folder.Dir())));
        // The check runs off the window's thread.
        ASSERT_TRUE(WaitFor([&] { return window.Document()->KnownProblems().has_value(); }));
    }

    // Opens the folder again after a test changed its files.
    void Reopen() {
        // Waits for the new check just as SetUp() does, so that the problems a test then sees come
        // from the rewritten files.
        ASSERT_TRUE(window.OpenQuiz(QString::fromStdString(folder.Dir())));
        ASSERT_TRUE(WaitFor([&] { return window.Document()->KnownProblems().has_value(); }));
    }
    // Takes the slot as the row, which holds only while the group filter shows all fruits; a
    // filtered list has fewer rows.
    QString Card(int slot) const { return ui->cardView->model()->index(slot, 0).data().toString(); }
    // A picture that cannot be read gives a text no file contains, so a comparison fails with
    // something legible. An index past the last picture throws from at().
    std::string PictureOf(int slot, std::size_t index) {
        const auto bytes = editor::PictureBytes(*window.Document()->Pictures(slot).at(index));
        return bytes ? *bytes : std::string("(keines)");
    }
    QString Photo() const { return QString::fromStdString(folder.Dir() + "/foto.jpg"); }

    // The order of these members matters: the folder outlives the window that has it open, and the
    // controls are looked up in a window that already exists.
    QuizFolder folder;
    EditorWindow window;
    // Filled before SetUp() opens a quiz and kept across Reopen(), so the window must create these
    // controls in its constructor and keep them.
    Controls controls{window};
    Controls* ui = &controls;
};

TEST_F(EditorWindowTest, CardsShowTheFirstPictureCutAsTheQuizShowsIt) {
    QAbstractItemModel* cards = ui->cardView->model();
    ASSERT_EQ(cards->rowCount(), 50);
    EXPECT_EQ(cards->index(3, 0).data().toString(), QString("Sortead\nGruppe 1"));
    // The picture need not be there at the first call. The wait goes on while the pixel still has
    // the plain light colour the card shows until then.
    ASSERT_TRUE(WaitFor([&] {
        return cards->index(0, 0)
                   .data(Qt::DecorationRole)
                   .value<QPixmap>()
                   .toImage()
                   .pixelColor(5, 75) != QColor(235, 235, 225);
    }));
    const QImage card = cards->index(0, 0).data(Qt::DecorationRole).value<QPixmap>().toImage();
    // Close to the left edge, in the middle and close to the right edge. Were the picture shown
    // whole, the first point would be blue and the last red.
    for (const QPoint at : {QPoint(2, 75), QPoint(50, 75), QPoint(97, 75)}) {
        const QColor colour = card.pixelColor(at);
        // Pure green is (0, 255, 0); the margins leave room for what JPEG compression and scaling
        // change.
        EXPECT_LT(colour.red(), 40);
        EXPECT_GT(colour.green(), 200);
        EXPECT_LT(colour.blue(), 40);
    }
    // Slot 7 lacks its second picture; its neighbour, slot 6, is complete and shows that the mark
    // is not set on every card.
    EXPECT_TRUE(cards->index(7, 0).data(editor::CardModel::ErrorRole).toBool());
    EXPECT_FALSE(cards->index(6, 0).data(editor::CardModel::ErrorRole).toBool());
}

TEST_F(EditorWindowTest, TheGroupFilterShowsOneGroupAndTheCountsStandAgainstTheQuizSizes) {
    // Entries 2 and 3 of the filter stand for the groups of the same number, entry 4 for the
    // fruits with a problem.
    ui->groupFilter->setCurrentIndex(2);
    EXPECT_EQ(ui->cardView->model()->rowCount(), 15);
    ui->groupFilter->setCurrentIndex(3);
    EXPECT_EQ(ui->cardView->model()->rowCount(), 20);
    ui->groupFilter->setCurrentIndex(4); // the missing picture, the one larger than the box
    EXPECT_EQ(ui->cardView->model()->rowCount(), 2);
    // A round takes in the groups below it, so the counts add up: 15, then 15 + 15 = 30, then 30 +
    // 20 = 50.
    EXPECT_EQ(ui->groupCounts->text(),
              "Runde Gruppe 1: 15 von 15 Früchten · Runde Gruppe 2 (mit Gruppe 1): 30 von 30 · "
              "Runde Gruppe 3 (alle): 50 von 50");
}

TEST_F(EditorWindowTest, ANameTypedInIsOneUndoableEdit) {
    window.SelectSlot(2);
    ui->nameEdit->setFocus();
    // With the old name selected, the first key replaces it instead of adding to it.
    ui->nameEdit->selectAll();
    QTest::keyClicks(ui->nameEdit, "Quitte");
    // Return hands the name over as a whole. Six letters were typed, yet the single undo below
    // must bring back "Sorteac", not "Quitt".
    QTest::keyClick(ui->nameEdit, Qt::Key_Return);
    EXPECT_EQ(window.Document()->Fruit(2).Name, "Quitte");
    EXPECT_TRUE(window.windowTitle().endsWith(" *"));
    EXPECT_EQ(ui->actionUndo->text(), "&Rückgängig: Name ändern");
    EXPECT_EQ(ui->actionUndo->shortcut(), QKeySequence("Ctrl+Z"));
    ui->actionUndo->trigger();
    EXPECT_EQ(window.Document()->Fruit(2).Name, "Sorteac");
    EXPECT_EQ(ui->nameEdit->text(), "Sorteac");
    ui->actionRedo->trigger();
    EXPECT_EQ(ui->nameEdit->text(), "Quitte");
    ui->actionSave->trigger();
    EXPECT_FALSE(window.windowTitle().endsWith(" *"));
    // Saving also moves the fruit's picture to the file name that follows from the new name, in
    // lower case.
    EXPECT_TRUE(folder.Exists("data/quitte.jpg"));
}

TEST_F(EditorWindowTest, ARefusedEditIsExplainedAndTheFieldShowsTheFruitAsItIs) {
    window.SelectSlot(0);
    // The combo box counts from 0 and the groups from 1, so index 1 asks for group 2.
    ui->groupCombo->setCurrentIndex(1);
    // Qt emits activated() only when a user picks an entry, not for setCurrentIndex(), so the test
    // sends the signal itself.
    emit ui->groupCombo->activated(1);
    EXPECT_EQ(window.Document()->Fruit(0).Group, 1);
    EXPECT_EQ(ui->groupCombo->currentIndex(), 0);
    // Group 1 has exactly the 15 fruits its round asks for; moving one out would leave 14.
    EXPECT_TRUE(ui->explanationLabel->text().contains("Eine Runde der Gruppe 1 stellt 15 Fragen"));
}

using Step = DialogScript::Step;

TEST_F(EditorWindowTest, F2RewritesALineTheQuizRejectsAndUndoBringsItBack) {
    folder.lines[2] = "Sorteac        x 1"; // a letter where the picture count goes
    folder.WriteCatalogue();
    Reopen();
    window.SelectSlot(2);
    EXPECT_TRUE(ui->explanationLabel->text().startsWith(
        "Das Quiz kann diese Zeile nicht lesen: „Sorteac        x 1“."));
    // A rejected line yields no name to edit, so the field is locked and rewriting the line is the
    // way on.
    EXPECT_FALSE(ui->nameEdit->isEnabled());
    EXPECT_EQ(ui->actionEditLine->shortcut(), QKeySequence(Qt::Key_F2));
    ASSERT_TRUE(ui->actionEditLine->isEnabled());

    DialogScript script({{Step::Text, "Sorteac        1 1"}});
    ui->actionEditLine->trigger();
    ASSERT_TRUE(script.Done());
    // The dialog offers the line as it stands in the catalogue, its run of spaces included, so
    // that a user can correct the one wrong letter.
    EXPECT_EQ(script.Shown(), QStringList{"Sorteac        x 1"});
    EXPECT_FALSE(window.Document()->Listing().firstRejected.has_value());
    EXPECT_EQ(Card(2), "Sorteac\nGruppe 1");
    EXPECT_EQ(ui->nameEdit->text(), "Sorteac");
    EXPECT_TRUE(ui->nameEdit->isEnabled());
    EXPECT_EQ(ui->pictureList->count(), 1);
    // The rewritten line finds the picture file already in the folder, unchanged byte for byte.
    EXPECT_EQ(PictureOf(2, 0), folder.Read("data/sorteac.jpg"));
    EXPECT_FALSE(ui->actionEditLine->isEnabled());
    EXPECT_EQ(ui->explanationLabel->text().toStdString(), "");

    // Undo must bring back the raw text, which cannot be rebuilt from a name, a picture count and
    // a group because the line never had a valid count.
    ui->actionUndo->trigger();
    ASSERT_TRUE(window.Document()->Listing().firstRejected.has_value());
    EXPECT_EQ(window.Document()->LineOf(2)->text, "Sorteac        x 1");
    EXPECT_TRUE(ui->actionEditLine->isEnabled());
    EXPECT_FALSE(ui->nameEdit->isEnabled());
    EXPECT_TRUE(ui->explanationLabel->text().startsWith(
        "Das Quiz kann diese Zeile nicht lesen: „Sorteac        x 1“."));

    // A fruit the quiz reads has nothing to explain.
    window.SelectSlot(3);
    EXPECT_EQ(ui->explanationLabel->text().toStdString(), "");

    // A rewrite the quiz still rejects is taken as it is, and said to be rejected.
    window.SelectSlot(2);
    // Now the count is right and the group is a letter. Unlike the duplicate and blank lines of
    // the next test, such a line is taken.
    DialogScript again({{Step::Text, "Sorteac        1 y"}});
    ui->actionEditLine->trigger();
    ASSERT_TRUE(again.Done());
    EXPECT_EQ(window.Document()->LineOf(2)->text, "Sorteac        1 y");
    EXPECT_TRUE(ui->explanationLabel->text().startsWith(
        "Das Quiz kann diese Zeile nicht lesen: „Sorteac        1 y“."))
        << ui->explanationLabel->text().toStdString();
    EXPECT_TRUE(ui->actionEditLine->isEnabled());
}

TEST_F(EditorWindowTest, ARefusedLineRewriteIsExplainedAndTheLineStaysAsItWas) {
    folder.lines[2] = "Sorteac        x 1";
    folder.WriteCatalogue();
    Reopen();
    const struct {
        QString text;
        QString explanation;
    } cases[] = {
        {"Sorteab        1 1", "Eine Frucht „Sorteab“ gibt es schon; zwei Früchte mit einem "
                               "Namen teilten sich ihre Bilder."},
        {"   ", "Das Quiz überspringt leere Zeilen; jede Frucht braucht ihre eigene Zeile."},
    };
    // The first text takes the name of the fruit in slot 1, the second has only spaces. Both are
    // refused, so the line is unchanged when the next round starts.
    for (const auto& refused : cases) {
        SCOPED_TRACE(refused.text.toStdString());
        window.SelectSlot(2);
        DialogScript script({{Step::Text, refused.text}});
        ui->actionEditLine->trigger();
        ASSERT_TRUE(script.Done());
        EXPECT_TRUE(ui->explanationLabel->text().startsWith(refused.explanation))
            << ui->explanationLabel->text().toStdString();
        EXPECT_EQ(window.Document()->LineOf(2)->text, "Sorteac        x 1");
        // A refusal puts nothing on the undo stack; otherwise the user could undo an edit that
        // never happened.
        EXPECT_EQ(window.Document()->UndoStack().count(), 0);
        EXPECT_TRUE(ui->actionEditLine->isEnabled());
    }
}

// Each button shows an action of the menus: it is enabled exactly when its
// action is, by the one rule for that action, and a click triggers it.
TEST_F(EditorWindowTest, EachButtonIsEnabledExactlyWhenItsActionIs) {
    window.SelectSlot(7); // its two pictures
    // The click goes through the button, and the undo text shows that the action behind it ran:
    // two pictures become one.
    ui->Find<QPushButton>("removePictureButton")->click();
    EXPECT_EQ(window.Document()->Pictures(7).size(), 1u);
    EXPECT_EQ(ui->actionUndo->text(), "&Rückgängig: Bild entfernen");
    folder.lines[2] = "Sorteac        x 1"; // a line the quiz rejects
    folder.WriteCatalogue();
    Reopen();
    const std::pair<const char*, const char*> faces[] = {
        {"addPhotoButton", "actionAddPhoto"},
        {"replacePictureButton", "actionReplacePicture"},
        {"removePictureButton", "actionRemovePicture"},
        {"firstPictureButton", "actionFirstPicture"},
        {"replaceFruitButton", "actionReplaceFruit"},
    };
    const struct {
        const char* state;
        int slot;
        bool pictureChosen;
        std::array<bool, 5> enabled; // in the order of `faces`
    } cases[] = {
        {"a fruit with its picture chosen", 3, true, {true, true, true, true, true}},
        {"a fruit with no picture chosen", 3, false, {true, false, false, false, true}},
        {"a line the quiz rejects", 2, true, {false, false, false, false, true}},
    };
    for (const auto& state : cases) {
        SCOPED_TRACE(state.state);
        window.SelectSlot(state.slot);
        // Selecting a fruit also chooses a picture, so the state without one has to be made by
        // clearing the current row.
        if (!state.pictureChosen)
            ui->pictureList->setCurrentRow(-1);
        for (std::size_t i = 0; i < std::size(faces); ++i) {
            SCOPED_TRACE(faces[i].first);
            auto* button = ui->Find<QPushButton>(faces[i].first);
            auto* action = ui->Find<QAction>(faces[i].second);
            // The table is held against the action and the button against the action, so a failure
            // tells whether the rule is wrong or the button does not follow it.
            EXPECT_EQ(action->isEnabled(), state.enabled[i]);
            EXPECT_EQ(button->isEnabled(), action->isEnabled());
        }
    }
}

TEST_F(EditorWindowTest, AProblemLeadsToItsFruitAndField) {
    // Stays -1 when no entry has the expected text, which the assertion after the loop turns into
    // a failure before the row is used.
    int row = -1;
    for (int i = 0; i < ui->problemList->count(); ++i)
        if (ui->problemList->item(i)->text() ==
            "Fehler – Bei „Sorteah“ fehlt Bild 2 – Bild ersetzen oder entfernen")
            row = i;
    ASSERT_GE(row, 0);
    const QRect rect = ui->problemList->visualItemRect(ui->problemList->item(row));
    // Item views receive mouse events on their viewport, and visualItemRect() gives viewport
    // coordinates.
    QTest::mouseClick(ui->problemList->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(window.SelectedSlot(), 7);
    EXPECT_EQ(ui->nameEdit->text(), "Sorteah");
    // The missing picture is the one chosen, ready for "Bild ersetzen".
    EXPECT_EQ(ui->pictureList->currentRow(), 1);
    EXPECT_TRUE(ui->pictureList->hasFocus());
}

TEST_F(EditorWindowTest, APhotoIsImportedOffTheWindowsThreadAndShownBeforeItIsTaken) {
    window.SelectSlot(4);
    // Set up before the import starts, since the preview opens while the test is already waiting
    // below.
    AcceptNextDialog();
    window.ImportPhoto(
        QString::fromStdString(folder.Dir() + "/foto.jpg"),
        [&](const QImage& picture) { return window.Document()->AddPicture(4, picture); });
    // ImportPhoto() returns before the photo is read. The second picture appears only after the
    // preview has been accepted and the callback has added it.
    ASSERT_TRUE(WaitFor([&] { return window.Document()->Pictures(4).size() == 2; }));
    EXPECT_EQ(ui->pictureList->count(), 2);
    ui->actionUndo->trigger();
    EXPECT_EQ(window.Document()->Pictures(4).size(), 1u);
}

TEST_F(EditorWindowTest, APhotoThatIsNoPictureGetsAGermanMessage) {
    // The ending says JPEG but the content is plain text, so the import fails while reading, not
    // at the file's name.
    folder.Write("kaputt.jpg", "kein Bild");
    ModalDialogProbe probe(ModalDialogProbe::Press("OK"));
    window.ImportPhoto(
        QString::fromStdString(folder.Dir() + "/kaputt.jpg"),
        [&](const QImage& picture) { return window.Document()->AddPicture(4, picture); });
    ASSERT_TRUE(WaitFor([&] { return !probe.seen().empty(); }));
    EXPECT_EQ(probe.seen().front().icon, QMessageBox::Warning);
    // The callback that would add a picture must not have run.
    EXPECT_FALSE(window.Document()->Modified());
}

TEST_F(EditorWindowTest, APhonesHeicGoesIntoTheQuizUpright) {
    // Stored on its side with a rotation box, as phones store them.
    folder.Write("IMG_2041.HEIC", HeifPhoto("gedreht.heic"));
    window.SelectSlot(4);
    AcceptNextDialog();
    QImage taken;
    window.ImportPhoto(QString::fromStdString(folder.Dir() + "/IMG_2041.HEIC"),
                       [&](const QImage& picture) {
                           // Keeps the image as the window hands it over, so that its orientation
                           // is checked before the quiz cuts or stores it.
                           taken = picture;
                           return window.Document()->AddPicture(4, picture);
                       });
    ASSERT_TRUE(WaitFor([&] { return window.Document()->Pictures(4).size() == 2; }));
    // Taller than wide proves a quarter turn, but not its direction; the corner colours below tell
    // a right turn from a wrong one and from a mirrored image.
    ASSERT_EQ(taken.size(), QSize(200, 300));
    const auto corners = Corners(taken);
    EXPECT_TRUE(Near(corners[0], TopLeft)) << corners[0].name().toStdString();
    EXPECT_TRUE(Near(corners[1], TopRight)) << corners[1].name().toStdString();
    EXPECT_TRUE(Near(corners[3], BottomRight)) << corners[3].name().toStdString();
}

TEST_F(EditorWindowTest, APhotoDroppedOnACardIsAddedToThatFruit) {
    QListView* view = ui->cardView;
    const QRect card = view->visualRect(view->model()->index(9, 0));
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(folder.Dir() + "/foto.jpg"))});
    // Qt delivers a drop only where the drag was accepted on entering, so both events are sent by
    // hand, in that order, to the viewport the cards are drawn on.
    QDragEnterEvent enter(card.center(), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QCoreApplication::sendEvent(view->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    AcceptNextDialog();
    QDropEvent drop(card.center(), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QCoreApplication::sendEvent(view->viewport(), &drop);
    ASSERT_TRUE(WaitFor([&] { return window.Document()->Pictures(9).size() == 2; }));
    // Nothing was selected by the test before; the drop itself moves the selection to the fruit it
    // landed on.
    EXPECT_EQ(window.SelectedSlot(), 9);
}

TEST_F(EditorWindowTest, ClosingWithUnsavedChangesAsksFirst) {
    // The edit returns its refusal, so a false result means that the change was made and the
    // document now has something to save.
    ASSERT_FALSE(window.Document()->SetGroup(40, 2));
    {
        // The block ends this probe before the next one starts; two at once would both answer the
        // same message box.
        ModalDialogProbe probe(ModalDialogProbe::Press("Abbrechen"));
        // close() returns false when the window refuses the close event, so after "Abbrechen" it
        // stays open with its changes.
        EXPECT_FALSE(window.close());
        ASSERT_EQ(probe.seen().size(), 1u);
        EXPECT_TRUE(probe.seen().front().text.contains("ungespeicherte"));
    }
    // The button is found by its full text, including the ampersand that marks its shortcut
    // letter.
    ModalDialogProbe probe(ModalDialogProbe::Press("&Speichern"));
    EXPECT_TRUE(window.close());
    // Names run from Sorteaa to Sorteaz for slots 0 to 25 and go on with Sorteba, so slot 40 is 26
    // + 14, the letter o: Sortebo. Its line must now carry group 2.
    EXPECT_NE(folder.Read("data/obst.txt").find(EntryLine("Sortebo", 1, 2)), std::string::npos);
}

// The name= line of the only entry in `applications`, as written.
std::string EntryName(const std::filesystem::path& applications) {
    // A directory is listed in no fixed order, so the answer is definite only with a single entry;
    // the tests assert that there is one or have written just one.
    for (const auto& entry : std::filesystem::directory_iterator(applications)) {
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);)
            if (line.starts_with("Name="))
                return line.substr(5);
    }
    // Also the answer for an empty folder, so a missing entry shows up as a differing title.
    return {};
}

TEST_F(EditorWindowTest, TheStartMenuEntryIsWrittenAndRemovedAgain) {
    TempDir data;
    // Sends the entry to a temporary folder, so the test leaves the start menu of the account it
    // runs under alone.
    ScopedEnv dataHome("XDG_DATA_HOME", data.path());
    const std::filesystem::path applications = data.path() / "applications";
    ui->actionMenuEntry->trigger();
    ASSERT_TRUE(std::filesystem::exists(applications));
    // An empty pair of braces makes the end iterator, so the distance is the number of files.
    ASSERT_EQ(std::distance(std::filesystem::directory_iterator(applications), {}), 1);
    EXPECT_TRUE(ui->actionMenuEntry->isChecked());
    ui->actionMenuEntry->trigger();
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(applications), {}), 0);
    EXPECT_FALSE(ui->actionMenuEntry->isChecked());
}

// Switched off and on again, the entry keeps the title the parent gave it,
// characters a desktop entry escapes included.
TEST_F(EditorWindowTest, TheStartMenuEntryKeepsItsTitleWhenSwitchedOffAndOn) {
    TempDir data;
    ScopedEnv dataHome("XDG_DATA_HOME", data.path());
    const std::filesystem::path applications = data.path() / "applications";
    // The title mixes characters that must be escaped, the backslash and the line break, with
    // others that must stay as they are: semicolon, percent sign, quotes and umlaut.
    quizfolder::WriteMenuEntry(folder.Dir(), "Igel; \\ 100% \"Obst\"\n'Äpfel'");
    Reopen();
    // As it stands in the file: the backslash is doubled and the line break becomes a backslash
    // and an n, which keeps the title on one line.
    const std::string written = "Igel; \\\\ 100% \"Obst\"\\n'Äpfel'";
    ASSERT_EQ(EntryName(applications), written);
    // Switching off deletes the file, so the title has to be remembered elsewhere for the next
    // trigger to write it again.
    ui->actionMenuEntry->trigger();
    ASSERT_EQ(std::distance(std::filesystem::directory_iterator(applications), {}), 0);
    ui->actionMenuEntry->trigger();
    EXPECT_EQ(EntryName(applications), written);
}

TEST_F(EditorWindowTest, EveryActionHasAShortcutAndEveryControlAnAccessibleName) {
    for (QAction* action : window.findChildren<QAction*>()) {
        // Leaves out separators, submenus and actions without a name of the window's own, such as
        // those Qt adds to its widgets.
        if (action->isSeparator() || action->menu() || action->text().isEmpty() ||
            action->objectName().isEmpty() || !action->objectName().startsWith("action"))
            continue;
        EXPECT_FALSE(action->shortcut().isEmpty()) << action->objectName().toStdString();
    }
    for (QWidget* control : window.findChildren<QWidget*>()) {
        const bool interactive =
            qobject_cast<QAbstractButton*>(control) || qobject_cast<QLineEdit*>(control) ||
            qobject_cast<QComboBox*>(control) || qobject_cast<QAbstractItemView*>(control);
        // Names starting with "qt_" belong to parts Qt builds inside its own widgets, which the
        // window does not label.
        if (interactive && control->parent() && !control->objectName().isEmpty() &&
            !control->objectName().startsWith("qt_")) {
            EXPECT_FALSE(control->accessibleName().isEmpty())
                << control->objectName().toStdString();
        }
    }
}

TEST(QuizLibraryTest, ANewQuizGetsAFolderNamedAfterItsTitleThatIsNotTakenYet) {
    TempDir home;
    ScopedEnv homeVariable("HOME", home.path());
    // Qt looks up the place of the documents folder in a file below this directory. Pointing it at
    // an empty one makes the default, Documents in the home folder, apply.
    ScopedEnv config("XDG_CONFIG_HOME", home.path() / ".config");
    const std::filesystem::path library = home.path() / "Documents" / "Lumivora";
    ASSERT_EQ(editor::LibraryFolder().toStdString(), library.string());
    // Makes the name "Obst" taken, so the last case has to move on to "Obst 2".
    std::filesystem::create_directories(library / "Obst");
    const struct {
        QString title;
        std::string folder;
    } cases[] = {
        {"Mein Obstquiz", "Mein Obstquiz"},
        {"Äpfel/Birnen", "Äpfel-Birnen"}, // no folder below the library
        {".versteckt", "_.versteckt"},    // not hidden
        {"Obst", "Obst 2"},               // taken
    };
    for (const auto& quiz : cases) {
        SCOPED_TRACE(quiz.title.toStdString());
        // Compares whole paths, so a title with a slash must still give a folder directly in the
        // library: "Äpfel/Birnen" becomes "Äpfel-Birnen".
        EXPECT_EQ(editor::NewQuizFolder(quiz.title).toStdString(),
                  (library / quiz.folder).string());
    }
}

} // namespace
