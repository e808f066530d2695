/*
 * Drives the quiz window by clicks and menu choices and checks what the controls show together
 * with the state behind them. The TEST_F cases start from a catalogue written in SetUp; they open
 * the window, press "Frage" through Ask and answer by clicking the picture at state().iImage,
 * which is read after Ask. Where a message box is expected, a ModalDialogProbe has to exist before
 * the step that raises it, because the box is modal. Sizes and places are plain pixels for a
 * screen at 120 dots per inch.
 */
#include "QuizFixture.h"
#include "support/ModalDialogProbe.h"
#include "toolkit/MenuItem.h"
#include "toolkit/Picture.h"
#include "toolkit/Shape.h"
#include "toolkit/StringGrid.h"

#include <QMenuBar>
#include <filesystem>

namespace {

// Stands in the label whenever no fruit is asked: after opening, after "Neu", and when the
// catalogue could not be read.
const QString DesignQuestion = QStringLiteral("Welches dieser Bilder zeigt ...?");

class TfLumivoraTest : public QuizFixture {
protected:
    // Has to happen before Open, since the window reads the catalogue while it is being built.
    void SetUp() override { WriteCatalogue(); }

    // Presses "Frage".
    void Ask() { Click(ui().btStart); }
};

} // namespace

TEST_F(TfLumivoraTest, OpensReadyForTheFirstQuestion) {
    Open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Lumivora für Kinder"));
    EXPECT_EQ(window->pos(), QPoint(208, 59));
    EXPECT_EQ(window->size(), QSize(1021, 735));
    // The 25 pixels missing from the window's height of 735 belong to the menu bar.
    EXPECT_EQ(window->centralWidget()->size(), QSize(1021, 710));
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(ui().laFruit->text(), DesignQuestion);
    EXPECT_FALSE(ui().laFruits->isVisible());
    for (int p = 0; p < PicturePositions; ++p)
        EXPECT_TRUE(PictureAt(p)->image().isNull());
    for (Shape* bar : Bars())
        EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(Scores(), QStringList({"", "", "", ""}));
    EXPECT_TRUE(ui().btStart->isEnabled());
    EXPECT_TRUE(MenuItemChecked(*ui().mOptionsFruits1));
    EXPECT_FALSE(MenuItemChecked(*ui().mOptionsFruits2));
    // A start with a catalogue selects group 1, whose 15 fruits set the length of the quiz; a
    // failed start leaves 0 here.
    EXPECT_EQ(state().iGroupSel, 1);
    EXPECT_EQ(state().iFruitsMax, 15);
    EXPECT_EQ(state().iQuestion, 0);
    EXPECT_EQ(state().aFruits[0].Name, "Süßkirsche");
}

TEST_F(TfLumivoraTest, FrageAsksAQuestionWithEightPictures) {
    Open({0}); // Süßkirsche
    Ask();
    EXPECT_EQ(ui().laFruits->text(), QStringLiteral("Frucht 1/15"));
    EXPECT_TRUE(ui().laFruits->isVisible());
    // The name is shown in capitals, where "ß" turns into "SS", so the text is one letter longer
    // than the catalogue's "Süßkirsche".
    EXPECT_EQ(ui().laFruit->text(),
              QStringLiteral("Welches dieser Bilder zeigt die Frucht SÜSSKIRSCHE?"));
    QCoreApplication::sendPostedEvents();  // what the event loop does before painting
    EXPECT_GT(ui().laFruit->width(), 227); // the label grows with its text
    for (int p = 0; p < PicturePositions; ++p)
        EXPECT_EQ(PictureAt(p)->image().size(), QSize(200, 300)) << p;
    // Flat colours survive JPEG almost exactly; compare the channels, not the
    // hue, which jumps between 0 and 359 around red.
    const QColor asked = PictureAt(state().iImage)->image().pixelColor(100, 150);
    // The scripted 0 makes fruit 0 the asked one. The sample at (100, 150) is the centre of a 200
    // by 300 picture, and each channel may be off by 4.
    const QColor expected = ColourOf(0);
    EXPECT_NEAR(asked.red(), expected.red(), 4);
    EXPECT_NEAR(asked.green(), expected.green(), 4);
    EXPECT_NEAR(asked.blue(), expected.blue(), 4);
    // While a question is open the button stays off, so the next one can't be asked before an
    // answer.
    EXPECT_FALSE(ui().btStart->isEnabled());
    EXPECT_TRUE(state().bQuestion);
}

TEST_F(TfLumivoraTest, ARightAnswerFramesThePictureGreen) {
    Open();
    Ask();
    const int right = state().iImage;
    Picture* picture = PictureAt(right);
    Click(picture);
    // Bars in order: top, bottom, left, right. Each is 5 pixels thick and lies inside the picture,
    // so the bottom one starts at 300 - 5 = 295 and the right one at 200 - 5 = 195.
    const std::array<QPoint, FrameBars> places = {picture->pos(), picture->pos() + QPoint(0, 295),
                                                  picture->pos(), picture->pos() + QPoint(195, 0)};
    for (int bar = 0; bar < FrameBars; ++bar) {
        EXPECT_EQ(Bars()[bar]->pos(), places[bar]) << bar;
        // Red sits in the lowest byte and green in the next: 65280 is 255 * 256, pure green, while
        // 255 alone is pure red.
        EXPECT_EQ(Bars()[bar]->BrushColorValue(), 65280u);
        EXPECT_TRUE(Bars()[bar]->isVisible());
    }
    // The rows hold the total, the right answers, the wrong ones and the percentage right, each
    // padded on the left to five characters.
    EXPECT_EQ(Scores(), QStringList({"    1", "    1", "    0", " 100%"}));
    EXPECT_TRUE(ui().btStart->isEnabled());
    EXPECT_FALSE(state().bQuestion);

    // A second click on the same question changes nothing.
    Click(PictureAt((right + 1) % PicturePositions));
    // The neighbouring picture is a wrong one, so an accepted second click would have turned the
    // frame red and moved it.
    EXPECT_EQ(Bars()[0]->BrushColorValue(), 65280u);
    EXPECT_EQ(Scores()[1], "    1");
}

TEST_F(TfLumivoraTest, AWrongAnswerFramesTheClickedPictureRed) {
    Open();
    Click(PictureAt(0)); // before the first question: nothing happens
    EXPECT_FALSE(Bars()[0]->isVisible());
    EXPECT_EQ(Scores()[0], "");

    Ask();
    // Adding 5 modulo 8 can't land on the right picture again: 6 gives 11 % 8 = 3.
    const int wrong = (state().iImage + 5) % PicturePositions;
    Click(PictureAt(wrong));
    // The frame goes round the clicked picture; the right one is not pointed out.
    EXPECT_EQ(Bars()[0]->pos(), PictureAt(wrong)->pos());
    EXPECT_EQ(Bars()[3]->pos(), PictureAt(wrong)->pos() + QPoint(195, 0));
    EXPECT_EQ(Bars()[1]->BrushColorValue(), 255u);
    EXPECT_EQ(Scores(), QStringList({"    1", "    0", "    1", "   0%"}));
    EXPECT_TRUE(ui().btStart->isEnabled());

    Ask(); // the next question hides the frame
    EXPECT_FALSE(Bars()[2]->isVisible());
    EXPECT_EQ(ui().laFruits->text(), QStringLiteral("Frucht 2/15"));
}

TEST_F(TfLumivoraTest, TheLastAnswerEndsTheQuizWithAMessage) {
    Open();
    ModalDialogProbe closer(ModalDialogProbe::Press("&OK"));
    // Exactly as many rounds as group 1 has fruits; the message comes up inside the last click,
    // and one box in total shows that no earlier answer raised it.
    for (int q = 0; q < 15; ++q) {
        Ask();
        Click(PictureAt(state().iImage));
    }
    ASSERT_EQ(closer.seen().size(), 1u);
    EXPECT_EQ(closer.seen()[0].title, QStringLiteral("Lumivora"));
    EXPECT_EQ(closer.seen()[0].text,
              QStringLiteral("Alle Früchte dieser Gruppe wurden gezeigt. Ende des Quizes."));
    EXPECT_EQ(closer.seen()[0].icon, QMessageBox::Information);
    EXPECT_EQ(Scores(), QStringList({"   15", "   15", "    0", " 100%"}));
    EXPECT_FALSE(ui().btStart->isEnabled());
    // With the quiz over, a click neither scores nor brings the message up a second time.
    Click(PictureAt(0));
    EXPECT_EQ(Scores()[0], "   15");
    EXPECT_EQ(closer.seen().size(), 1u);

    // Choosing a group does not reopen the quiz; only "Neu" does.
    ClickMenuItem(*ui().mOptionsFruits2);
    EXPECT_FALSE(ui().btStart->isEnabled());
    ClickMenuItem(*ui().mQuizNew);
    EXPECT_TRUE(ui().btStart->isEnabled());
}

TEST_F(TfLumivoraTest, NeuDropsAnOpenQuestion) {
    Open();
    Ask();
    // This right answer raises iCorrect to 1, so the zero checked below proves a reset; the next
    // Ask then leaves a question open for "Neu" to drop.
    Click(PictureAt(state().iImage));
    Ask();
    ClickMenuItem(*ui().mQuizNew);
    EXPECT_FALSE(state().bQuestion);
    EXPECT_EQ(state().iQuestion, 0);
    EXPECT_EQ(state().iCorrect, 0);
    EXPECT_EQ(ui().laFruit->text(), DesignQuestion);
    EXPECT_FALSE(ui().laFruits->isVisible());
    EXPECT_EQ(Scores(), QStringList({"", "", "", ""}));
    for (int p = 0; p < PicturePositions; ++p)
        EXPECT_TRUE(PictureAt(p)->image().isNull());
    EXPECT_TRUE(ui().btStart->isEnabled());
}

TEST_F(TfLumivoraTest, AGroupChoiceMovesTheCheckMarkAndWaitsForNeu) {
    Open();
    Ask();
    ClickMenuItem(*ui().mOptionsFruits3);
    EXPECT_FALSE(MenuItemChecked(*ui().mOptionsFruits1));
    EXPECT_TRUE(MenuItemChecked(*ui().mOptionsFruits3));
    ClickMenuItem(*ui().mOptionsFruits3); // choosing it again changes nothing
    EXPECT_TRUE(MenuItemChecked(*ui().mOptionsFruits3));
    EXPECT_TRUE(state().bQuestion); // the running quiz goes on
    // Still the size of group 1, although group 3 is checked: the choice is only taken over by
    // "Neu".
    EXPECT_EQ(state().iFruitsMax, 15);
    ClickMenuItem(*ui().mOptionsFruits2);
    // Counts the check marks, as the three items must behave like radio buttons.
    EXPECT_EQ(int(MenuItemChecked(*ui().mOptionsFruits1)) + MenuItemChecked(*ui().mOptionsFruits2) +
                  MenuItemChecked(*ui().mOptionsFruits3),
              1);
    ClickMenuItem(*ui().mQuizNew);
    Ask();
    // The 30 belongs to group 2, the last choice made before "Neu".
    EXPECT_EQ(ui().laFruits->text(), QStringLiteral("Frucht 1/30"));
}

TEST_F(TfLumivoraTest, HelpAndAboutShowTheirTextsAndLeaveTheQuestionOpen) {
    Open();
    Ask();
    ModalDialogProbe closer(ModalDialogProbe::Press("&OK"));
    ClickMenuItem(*ui().mHelpHelp);
    ClickMenuItem(*ui().mHelpAbout);
    ASSERT_EQ(closer.seen().size(), 2u);
    EXPECT_EQ(closer.seen()[0].title, QStringLiteral("\"Lumivora\" Hilfe"));
    EXPECT_TRUE(closer.seen()[0].text.startsWith(
        QStringLiteral("Mit dem Knopf \"Frage\" wird nach einer neuen Frucht gefragt. Zum "
                       "Antworten, auf das Bild, das diese Fucht zeigt, klicken.")));
    EXPECT_TRUE(closer.seen()[0].text.endsWith(
        QStringLiteral("Mit \"Neu\" im Menü \"Quiz\" wird ein neuer Quiz gestartet.")));
    EXPECT_EQ(closer.seen()[1].title, QStringLiteral("Über \"Lumivora\""));
    EXPECT_TRUE(closer.seen()[1].text.startsWith(QStringLiteral(
        "Lumivora für Kinder:\r\nErraten, auf welchem der 8 angezeigten Bilder die vorgegebene "
        "Frucht zu sehen ist.\r\n\r\nVersion 1.0.1")));
    for (const SeenDialog& dialog : closer.seen()) {
        EXPECT_EQ(dialog.icon, QMessageBox::Information);
        EXPECT_EQ(dialog.buttons, QStringList({"&OK"}));
    }
    // Neither box disturbs the running question, and the click below still counts as its answer.
    EXPECT_TRUE(state().bQuestion);
    Click(PictureAt(state().iImage));
    EXPECT_EQ(Scores()[1], "    1");
}

TEST_F(TfLumivoraTest, AFailingPictureIsReportedAndFrageStaysUsable) {
    std::filesystem::remove(dir.Path() / "data" / "obst1.jpg");
    // Süßkirsche asked; position 0 draws Obst1, whose file is gone.
    Open({0, 1, 0});
    // Created only after Open, because the picture files are read when a question is asked and the
    // missing one goes unnoticed until then.
    ModalDialogProbe closer(ModalDialogProbe::Press("&OK"));
    Ask();
    ASSERT_EQ(closer.seen().size(), 1u);
    const std::string path = (dir.Path() / "data" / "obst1.jpg").string();
    EXPECT_TRUE(closer.seen()[0].text.startsWith(
        QString::fromStdString("Unable to open file \"" + path + "\".")));
    EXPECT_EQ(closer.seen()[0].icon, QMessageBox::Critical);
    // The counter moves on before the pictures load, so the failed question uses up its number and
    // the next one is 2/15.
    EXPECT_EQ(ui().laFruits->text(), QStringLiteral("Frucht 1/15"));
    // No question is open after the failure, so the button has to come back or the quiz would be
    // stuck.
    EXPECT_FALSE(state().bQuestion);
    EXPECT_TRUE(ui().btStart->isEnabled());
    Ask();
    EXPECT_EQ(ui().laFruits->text(), QStringLiteral("Frucht 2/15"));
}

// A plain TEST, because the fixture would write the catalogue that must be missing here.
TEST(TfLumivoraStart, AMissingCatalogueIsReportedAndTheWindowOpensAsDesigned) {
    TempWorkingDir dir; // no data directory
    ModalDialogProbe closer(ModalDialogProbe::Press("&OK"));
    // The message comes up inside this constructor, so the empty directory and the probe have to
    // be in place first.
    TfLumivora window;
    ASSERT_EQ(closer.seen().size(), 1u);
    EXPECT_EQ(closer.seen()[0].text, QStringLiteral("Invalid filename.\n\nPress OK to ignore and "
                                                    "risk data corruption.\nPress Abort to kill "
                                                    "the program."));
    EXPECT_EQ(closer.seen()[0].buttons, QStringList({"&OK", "Abort"}));
    const auto& ui = window.Controls();
    EXPECT_EQ(ui.laFruit->text(), DesignQuestion);
    EXPECT_EQ(ui.laFruits->text(), QStringLiteral("Frucht"));
    // isHidden reads the control's own flag; isVisible would also depend on the window being
    // shown, and this test never calls show.
    EXPECT_FALSE(ui.laFruits->isHidden());
    EXPECT_FALSE(ui.shSel1->isHidden());
    EXPECT_EQ(ui.shSel1->BrushColorValue(), 255u);
    EXPECT_EQ(ui.shSel4->pos(), QPoint(206, 96));
    EXPECT_TRUE(ui.btStart->isEnabled());
    // The failed start stops short of the usual setup: no group is selected, and the label and the
    // red frame, hidden after a good start, keep their design state.
    EXPECT_EQ(window.State().iGroupSel, 0);
    EXPECT_TRUE(MenuItemChecked(*ui.mOptionsFruits1));
}
