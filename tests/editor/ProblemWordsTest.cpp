// The problem list in the window's words: a quiz with many kinds of problems
// shows none of the tool's command lines, column numbers or "*" links, the
// problems of the whole quiz stand at no line and lead nowhere, and a
// problem of a picture leads to that picture. The expected texts are written
// out here.
#include "editor/model/ProblemWords.h"

#include "QuizFolder.h"
#include "editor/window/EditorWindow.h"
#include "support/WaitFor.h"

#include <QAbstractItemModel>
#include <QListView>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each test starts from one folder with many faults, already opened and checked in a real window.
// The expected texts depend on the slots and names chosen in SetUp, so a change there has to be
// carried over to them.
class ProblemWordsTest : public testing::Test {
protected:
    // The order matters: the faulty lines and files must be on disk before OpenQuiz reads them,
    // and the list is only worth reading once the check has delivered its result.
    void SetUp() override {
        folder.lines[2] = EntryLine("Kiwi", 2, 1); // only its first picture is there
        folder.Write("data/kiwi.jpg", QuizFolder::Picture(2));
        // Slot 3 is "Sortead", so this overwrites a picture the constructor had written as a real
        // JPEG.
        folder.Write("data/sortead.jpg", "kein Bild");
        // The leading star makes the text a look-alike instead of another name.
        folder.lines[4] = EntryLine("Sorteae", 1, 1, "*Nirgendwo");
        // The comma parts two other names; the space before it becomes the end of the first.
        folder.lines[5] = EntryLine("Sorteaf", 1, 1, "Apfel ,Birne");
        folder.lines[6] = EntryLine("Sorteaa", 1, 1); // the name of the first fruit again
        folder.lines[20] = EntryLine(QuizFolder::Name(20), 1, 0);
        folder.lines[30] = EntryLine(QuizFolder::Name(30), 3, 3); // pictures 2 and 3 missing
        // The last argument is the group. This fruit also lacks pictures 2 and 3, but the tests
        // look only for its group problem.
        folder.lines[31] = EntryLine(QuizFolder::Name(31), 3, 7);
        folder.lines.pop_back(); // 49 fruits
        folder.Write("data/urlaub.png", "kein Bild");
        // "Sorteab" has one picture, so a file numbered 5 carries its name without being shown.
        folder.Write("data/sorteab5.jpg", QuizFolder::Picture(1));
        folder.WriteCatalogue();
        window.show();
        ASSERT_TRUE(window.OpenQuiz(QString::fromStdString(folder.Dir())));
        // KnownProblems stays empty until the check has finished, so the wait ends on its result
        // and not on a fixed time.
        ASSERT_TRUE(WaitFor([&] { return window.Document()->KnownProblems().has_value(); }));
        list = window.findChild<QListWidget*>(QStringLiteral("problemList"));
        ASSERT_NE(list, nullptr);
    }

    QStringList Shown() const {
        QStringList shown;
        for (int i = 0; i < list->count(); ++i)
            shown << list->item(i)->text();
        return shown;
    }
    // Matches the whole text and gives -1 when no row has it, which is why callers assert the row
    // before clicking.
    int Row(const QString& text) const { return Shown().indexOf(text); }
    void Click(int row) {
        // The rectangle is in the viewport's coordinates, so the click has to go to the viewport
        // and not to the list itself.
        const QRect rect = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }

    // Declared before the window, so it is destroyed after it: the folder outlives the document
    // the window has open.
    QuizFolder folder;
    editor::EditorWindow window;
    QListWidget* list = nullptr;
};

TEST_F(ProblemWordsTest, NoProblemSpeaksOfCommandsColumnsOrLinks) {
    QStringList texts = Shown();
    // The cards' tooltips tell the same problems.
    auto* cards = window.findChild<QListView*>(QStringLiteral("cardView"));
    ASSERT_NE(cards, nullptr);
    for (int row = 0; row < cards->model()->rowCount(); ++row)
        texts << cards->model()->index(row, 0).data(Qt::ToolTipRole).toString();
    // Without a lower bound an empty or nearly empty list would pass all the checks below.
    ASSERT_GE(Shown().size(), 12) << Shown().join("\n").toStdString();
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_FALSE(text.contains("lumivora-katalog"));
        EXPECT_FALSE(text.contains("Spalte"));
        EXPECT_FALSE(text.contains("*"));
        // Only "Zeile" followed by a number is barred; the word alone is allowed, as in "Zeile des
        // Katalogs bearbeiten (F2)".
        EXPECT_FALSE(text.contains(QRegularExpression("Zeile \\d")));
    }
}

// Looks for each text somewhere in the list. Neither the order nor further rows matter, so other
// problems caused by the same faults do not disturb it.
TEST_F(ProblemWordsTest, ProblemsAreWordedAsTheWindowNamesThings) {
    const QStringList expected = {
        "Fehler – Bei „Kiwi“ fehlt Bild 2 – Bild ersetzen oder entfernen",
        "Fehler – Bild 1 von „Sortead“ ist kein JPEG-Bild, das Quiz zeigt es nicht – Bild "
        "ersetzen",
        "Hinweis – Bei „Sorteae“ nennt „Sieht aus wie“ „Nirgendwo“, keine Frucht des Quiz – "
        "eine Frucht wählen",
        "Hinweis – Ein weiterer Name von „Sorteaf“ beginnt oder endet mit einem Leerzeichen – "
        "das Leerzeichen löschen",
        "Fehler – „Sorteaa“ steht zweimal im Quiz, und beide teilen sich die Bilder – eine der "
        "beiden mit „Frucht ersetzen …“ ersetzen",
        "Hinweis – „Sorteau“ hat die Gruppe 0 und kommt so in jeder Runde vor – eine Gruppe "
        "wählen",
        "Fehler – Bei „Sortebe“ fehlen die Bilder 2 bis 3 – Bilder ersetzen oder entfernen",
        "Hinweis – „Sortebf“ hat die Gruppe 7, die es nicht gibt, und kommt in keiner Runde vor "
        "– eine Gruppe wählen",
        "Hinweis – Die Datei „data/sorteab5.jpg“ im Quiz-Ordner zeigt das Quiz nicht – mit "
        "„Foto hinzufügen …“ als Bild von „Sorteab“ übernehmen",
        "Fehler – Das Quiz hat nur 49 von 50 Früchten; Fragen nach den leeren Plätzen brechen "
        "ab – die leeren Plätze mit „Frucht ersetzen …“ füllen",
        "Hinweis – Die Datei „data/urlaub.png“ im Quiz-Ordner gehört zu keiner Frucht",
    };
    for (const QString& text : expected)
        EXPECT_GE(Row(text), 0) << text.toStdString() << "\nshown:\n"
                                << Shown().join("\n").toStdString();
}

TEST_F(ProblemWordsTest, APictureProblemLeadsToThePictureAndOneOfTheWholeQuizNowhere) {
    // A known selection comes first: only if slot 10 is still selected after the click is it shown
    // that the problem led nowhere.
    window.SelectSlot(10);
    const int whole = Row("Hinweis – Die Datei „data/urlaub.png“ im Quiz-Ordner gehört zu "
                          "keiner Frucht");
    ASSERT_GE(whole, 0);
    Click(whole);
    EXPECT_EQ(window.SelectedSlot(), 10);

    const int missing = Row("Fehler – Bei „Sortebe“ fehlen die Bilder 2 bis 3 – Bilder ersetzen "
                            "oder entfernen");
    ASSERT_GE(missing, 0);
    Click(missing);
    // Slot 30 is "Sortebe": 30 / 26 gives "b", 30 % 26 = 4 gives "e".
    EXPECT_EQ(window.SelectedSlot(), 30);
    auto* pictures = window.findChild<QListWidget*>(QStringLiteral("pictureList"));
    ASSERT_NE(pictures, nullptr);
    // Rows count from 0, so row 1 is picture 2, the first of the two missing.
    EXPECT_EQ(pictures->currentRow(), 1);
}

TEST_F(ProblemWordsTest, ALineTheQuizRejectsIsToldByItsFruitAndLeadsToIt) {
    // The "x" stands in column 16, where the picture count belongs, so the reader rejects the
    // line. The name before it is still legible, and the problem can be told by it.
    folder.lines[8] = "Sorteai        x 1";
    folder.WriteCatalogue();
    ASSERT_TRUE(window.OpenQuiz(QString::fromStdString(folder.Dir())));
    // The reopened quiz needs a check of its own. `list` still points to the widget found in
    // SetUp, so this relies on the window keeping it.
    ASSERT_TRUE(WaitFor([&] { return window.Document()->KnownProblems().has_value(); }));
    const int row = Row("Fehler – Das Quiz liest die Zeile von „Sorteai“ nicht: die Bildanzahl "
                        "fehlt oder ist keine Ziffer – Zeile des Katalogs bearbeiten (F2)");
    ASSERT_GE(row, 0) << Shown().join("\n").toStdString();
    Click(row);
    EXPECT_EQ(window.SelectedSlot(), 8);
}

// A kind without a wording of its own shows the tool's text without the
// sentences that need a command line or a column.
TEST(CleanedProblemText, LeavesOutCommandsColumnsAndLinks) {
    // The rows show how much is cut: a command after a colon goes and the colon becomes a full
    // stop, "in Spalte 16" goes from within its sentence, a link loses only its star, and a
    // sentence built around a command goes whole. In the last row both sentences speak of columns,
    // nothing is left, and a general hint takes their place.
    const struct {
        const char* tool;
        const char* window;
    } cases[] = {
        {"Der Katalog hat nur 49 Früchte. Bitte 1 Frucht ergänzen: lumivora-katalog hinzufuegen "
         "FOTO NAME GRUPPE",
         "Der Katalog hat nur 49 Früchte. Bitte 1 Frucht ergänzen."},
        {"Bildanzahl zu hoch. Bitte in Spalte 16 die Bildanzahl auf 1 setzen, oder das Bild "
         "ergänzen: lumivora-katalog hinzufuegen FOTO Kiwi --bild 2",
         "Bildanzahl zu hoch. Bitte die Bildanzahl auf 1 setzen, oder das Bild ergänzen."},
        {"Es gibt zu wenige. Bitte bei 1 Frucht den Verweis „*Kiwi“ löschen.",
         "Es gibt zu wenige. Bitte bei 1 Frucht den Verweis „Kiwi“ löschen."},
        {"„data/x.jpg“ ist kein JPEG-Bild. Das Quiz zeigt nur JPEG; „lumivora-katalog "
         "hinzufuegen FOTO X --bild 1“ macht daraus ein Bild.",
         "„data/x.jpg“ ist kein JPEG-Bild."},
        {"Das Quiz liest Spalte 19 nicht. Weitere Namen beginnen in Spalte 20.",
         "Bitte die Zeile des Katalogs ansehen (F2)."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(editor::CleanedText(c.tool), c.window);
}

} // namespace
