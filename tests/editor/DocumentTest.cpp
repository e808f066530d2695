// The document model: every edit, its undo and redo, the refusals that keep
// the quiz playable, and what a save leaves in the folder.
#include "CheckReport.h"
#include "QuizFolder.h"
#include "editor/model/QuizDocument.h"
#include "katalog/CheckCommand.h"
#include "pictures/PictureFile.h"
#include "quiz/CatalogueReader.h"
#include "support/AsOrdinaryUser.h"

#include <QImage>
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using editor::QuizDocument;

namespace {

// Splits a listing into lines without their ends, so that it can be compared with folder.lines. A
// final newline adds no empty line: "a\nb\n" gives {"a", "b"}, and so does "a\nb". Where the line
// ends matter, the tests compare the raw bytes instead.
std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::istringstream in(bytes);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// One row of the edit table: the edit is made on a freshly opened document, and expected is the
// full text its one catalogue line must then have.
struct EditCase {
    const char* what;
    // Gives back the reason if the edit is refused, and an empty optional if it is taken.
    std::function<editor::Refusal(QuizDocument&)> edit;
    int line; // 0-based line of the catalogue that changes
    std::string expected;
};

// Each test gets a quiz folder of its own. A test first changes folder.lines and the picture
// files, then calls WriteCatalogue, and only then opens the document, which must find the finished
// folder.
class DocumentTest : public testing::Test {
protected:
    QuizFolder folder;
};

// Runs one edit per case through do, undo and redo. Nothing is saved here, so the folder on disk
// stays the same for every case.
TEST_F(DocumentTest, EachEditChangesOneLineAndUndoRedoRestoreIt) {
    // Two other names and two pictures, so that this one fruit can lose a name, lose a picture and
    // have its second picture moved to the front.
    folder.lines[3] = EntryLine("Sorteead", 2, 1, "Beeren,Sorten");
    // A link that is already there, for the case that takes it away.
    folder.lines[9] = EntryLine("Sorteaj", 1, 1, "*Sorteaa");
    folder.Write("data/sorteead2.jpg", QuizFolder::Picture(100));
    // Eight pictures, so that adding one reaches nine, the highest count allowed.
    folder.lines[5] = EntryLine("Sorteaf", 8, 1);
    for (int n = 2; n <= 8; ++n)
        folder.Write("data/sorteaf" + std::to_string(n) + ".jpg", QuizFolder::Picture(n));
    folder.WriteCatalogue();
    // The name is padded to 15 columns, counted in characters and not in bytes: "Äpfelchen" has 9
    // characters and gets 6 blanks, "Quitte" has 6 and gets 9. Padding by UTF-8 bytes would shift
    // the numbers after an umlaut.
    const std::vector<EditCase> cases{
        {"name", [](QuizDocument& d) { return d.SetName(0, "Äpfelchen"); }, 0,
         "Äpfelchen      1 1"},
        // Its own name in other letters is no other fruit's.
        {"own name in capitals", [](QuizDocument& d) { return d.SetName(0, "SORTEAA"); }, 0,
         "SORTEAA        1 1"},
        {"other names", [](QuizDocument& d) { return d.SetOtherNames(1, "Ab", "Cd"); }, 1,
         "Sorteab        1 1 Ab,Cd"},
        {"one other name", [](QuizDocument& d) { return d.SetOtherNames(3, "Beeren", ""); }, 3,
         "Sorteead       2 1 Beeren"},
        {"looks like", [](QuizDocument& d) { return d.SetLooksLike(3, 0); }, 3,
         "Sorteead       2 1 *Sorteaa"},
        {"looks like none", [](QuizDocument& d) { return d.SetLooksLike(9, -1); }, 9,
         "Sorteaj        1 1"},
        {"group", [](QuizDocument& d) { return d.SetGroup(40, 2); }, 40, "Sortebo        1 2"},
        {"add picture", [](QuizDocument& d) { return d.AddPicture(2, OneColourPhoto(Qt::red)); }, 2,
         "Sorteac        2 1"},
        {"ninth picture", [](QuizDocument& d) { return d.AddPicture(5, OneColourPhoto(Qt::red)); },
         5, "Sorteaf        9 1"},
        {"remove picture", [](QuizDocument& d) { return d.RemovePicture(3, 0); }, 3,
         "Sorteead       1 1 Beeren,Sorten"},
        {"move first", [](QuizDocument& d) { return d.MovePictureFirst(3, 1); }, 3,
         "Sorteead       2 1 Beeren,Sorten"},
        {"replace fruit",
         [](QuizDocument& d) {
             // The new fruit stays in group 2, so the group sizes do not change and cannot be a
             // reason to refuse it.
             return d.ReplaceFruit(20, "Quitte", 2, OneColourPhoto(Qt::yellow));
         },
         20, "Quitte         1 2"},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Opened anew for each case, so that no edit or undo step of the case before is left.
        auto document = QuizDocument::Open(folder.Dir());
        const std::string before = document->Listing().bytes;
        // Opening must not tidy the catalogue: the listing is the file byte for byte until
        // something is edited.
        ASSERT_EQ(document->Listing().bytes, folder.Read("data/obst.txt"));
        // Stops the test on a refusal, since the checks below would otherwise judge an unedited
        // document.
        ASSERT_FALSE(c.edit(*document).has_value());
        std::vector<std::string> expected = folder.lines;
        expected[static_cast<std::size_t>(c.line)] = c.expected;
        // Compares the whole catalogue and not just the edited line, so an edit that also touches
        // a neighbour fails.
        EXPECT_EQ(Lines(document->Listing().bytes), expected);
        // This must hold for "move first" too, where the line keeps its text and only the order of
        // the pictures changes. Modified can therefore not be judged from the listing alone.
        EXPECT_TRUE(document->Modified());
        document->UndoStack().undo();
        EXPECT_EQ(document->Listing().bytes, before);
        // Undoing back to the opened state counts as unmodified again, though a step to redo
        // remains.
        EXPECT_FALSE(document->Modified());
        document->UndoStack().redo();
        EXPECT_EQ(Lines(document->Listing().bytes), expected);
    }
}

// A replaced fruit's links and other names in other lines are told, as the
// catalogue tool tells them.
TEST_F(DocumentTest, ReplacingAFruitTellsTheLinesThatNamedIt) {
    // Links to the fruit at index 3, which is replaced below, so this line is left naming a fruit
    // that is gone.
    folder.lines[9] = EntryLine("Sorteaj", 1, 1, "*Sortead");
    folder.WriteCatalogue();
    auto document = QuizDocument::Open(folder.Dir());
    ASSERT_FALSE(document->ReplaceFruit(3, "Holunder", 1, OneColourPhoto(Qt::red)));
    ASSERT_EQ(document->Notes().size(), 1u);
    EXPECT_EQ(document->Notes()[0].line, 10);
    EXPECT_TRUE(document->Notes()[0].text.starts_with("„Sorteaj“ verweist mit *Sortead"));
    // Notes belong to the latest edit: an edit with nothing to tell leaves the list empty instead
    // of keeping the earlier note.
    ASSERT_FALSE(document->SetGroup(40, 2));
    EXPECT_TRUE(document->Notes().empty());
}

// Follows three pictures a, b, c, the files sorteaa.jpg, sorteaa2.jpg and sorteaa3.jpg, through
// the edits. Nothing is saved, so the files keep their contents and serve to recognise each
// picture.
TEST_F(DocumentTest, PictureEditsReorderTheFruitsPictures) {
    folder.lines[0] = EntryLine("Sorteaa", 3, 1);
    folder.Write("data/sorteaa2.jpg", QuizFolder::Picture(200));
    folder.Write("data/sorteaa3.jpg", QuizFolder::Picture(201));
    folder.WriteCatalogue();
    auto document = QuizDocument::Open(folder.Dir());
    // Asks the document for its pictures on every call, because each edit changes the list. The
    // bytes are dereferenced unchecked, so the place must exist and its picture must be readable.
    const auto bytes = [&](int index) {
        return *editor::PictureBytes(*document->Pictures(0)[static_cast<std::size_t>(index)]);
    };
    ASSERT_EQ(document->Pictures(0).size(), 3u);
    EXPECT_EQ(bytes(2), folder.Read("data/sorteaa3.jpg"));
    // The picture at index 2 goes to the front and the others move back in their old order: a, b,
    // c becomes c, a, b.
    ASSERT_FALSE(document->MovePictureFirst(0, 2));
    EXPECT_EQ(bytes(0), folder.Read("data/sorteaa3.jpg"));
    EXPECT_EQ(bytes(1), folder.Read("data/sorteaa.jpg"));
    EXPECT_EQ(bytes(2), folder.Read("data/sorteaa2.jpg"));
    // Removes a from c, a, b, which leaves c, b.
    ASSERT_FALSE(document->RemovePicture(0, 1));
    ASSERT_EQ(document->Pictures(0).size(), 2u);
    EXPECT_EQ(bytes(1), folder.Read("data/sorteaa2.jpg"));
    // Two steps back: the first restores the removed picture, the second the order a, b, c.
    document->UndoStack().undo();
    document->UndoStack().undo();
    EXPECT_EQ(bytes(0), folder.Read("data/sorteaa.jpg"));
}

// All cases share one document, since a refused edit must leave nothing behind; a trace of one
// would show in the comparison after it.
TEST_F(DocumentTest, EditsThatWouldBreakTheQuizAreRefusedAndChangeNothing) {
    // Nine pictures, the full number, so that a tenth has to be refused.
    folder.lines[5] = EntryLine("Sorteaf", 9, 1);
    for (int n = 2; n <= 9; ++n)
        folder.Write("data/sorteaf" + std::to_string(n) + ".jpg", QuizFolder::Picture(n));
    folder.WriteCatalogue();
    struct RefusedCase {
        const char* what;
        std::function<editor::Refusal(QuizDocument&)> edit;
        const char* reason; // a part of the refusal that names the reason
    };
    // The group cases rest on the fixture's catalogue, which has 15 fruits in group 1 and 30 in
    // groups 1 and 2 together. Moving fruit 0 out of group 1 leaves 14, and moving fruit 20 to
    // group 3 leaves 29; both are one too few.
    const std::vector<RefusedCase> cases{
        {"16 characters", [](QuizDocument& d) { return d.SetName(0, "Äpfelchenbäumle1x"); },
         "hat 17 Zeichen"},
        {"16 with umlauts",
         [](QuizDocument& d) {
             // Fifteen umlauts and ß, then an x: 16 characters but 31 bytes in UTF-8. The message
             // must say 16, which shows that characters are counted. Without the x the same name
             // is taken, as checked at the end of this test.
             return d.SetName(0, "ÄÖÜäöüßÄÖÜäöüßÄ"
                                 "x");
         },
         "hat 16 Zeichen"},
        {"empty name", [](QuizDocument& d) { return d.SetName(0, ""); }, "ist leer"},
        {"blank at the end", [](QuizDocument& d) { return d.SetName(0, "Apfel "); },
         "endet mit einem Leerzeichen"},
        {"slash", [](QuizDocument& d) { return d.SetName(0, "Apfel/Birne"); }, "Schrägstrich"},
        {"ends in a digit", [](QuizDocument& d) { return d.SetName(0, "Apfel2"); },
         "endet auf eine Ziffer"},
        {"comma in a fruit's name", [](QuizDocument& d) { return d.SetName(0, "Nuss,Kern"); },
         "enthält ein Komma"},
        {"name of another fruit", [](QuizDocument& d) { return d.SetName(0, "SORTEAB"); },
         "„Sorteab“ gibt es schon"},
        {"comma in an other name", [](QuizDocument& d) { return d.SetOtherNames(0, "a,b", ""); },
         "enthält ein Komma"},
        {"second without first", [](QuizDocument& d) { return d.SetOtherNames(0, "", "Beeren"); },
         "zuerst das erste Feld"},
        {"looks like itself", [](QuizDocument& d) { return d.SetLooksLike(0, 0); },
         "wie sie selbst"},
        {"group 4", [](QuizDocument& d) { return d.SetGroup(0, 4); },
         "Die Gruppe muss 1, 2 oder 3 sein, nicht „4“"},
        {"14 left in group 1", [](QuizDocument& d) { return d.SetGroup(0, 2); },
         "nur noch 14 Früchte dazu (aus Gruppe 1). Bitte zuerst eine andere Frucht in Gruppe 1 "
         "verschieben."},
        {"29 left up to group 2", [](QuizDocument& d) { return d.SetGroup(20, 3); },
         "nur noch 29 Früchte dazu (aus den Gruppen 1 und 2). Bitte zuerst eine andere Frucht in "
         "Gruppe 2 verschieben."},
        {"a tenth picture",
         [](QuizDocument& d) { return d.AddPicture(5, OneColourPhoto(Qt::red)); },
         "hat schon 9 Bilder"},
        {"the only picture", [](QuizDocument& d) { return d.RemovePicture(0, 0); },
         "mindestens ein Bild"},
        {"no such picture", [](QuizDocument& d) { return d.RemovePicture(5, 9); },
         "Dieses Bild gibt es nicht"},
        {"replace with a taken name",
         [](QuizDocument& d) { return d.ReplaceFruit(3, "Sorteaa", 1, OneColourPhoto(Qt::red)); },
         "„Sorteaa“ gibt es schon"},
        {"replace by itself in other letters",
         [](QuizDocument& d) { return d.ReplaceFruit(3, "SORTEAD", 1, OneColourPhoto(Qt::red)); },
         "dieselbe Frucht wie „Sortead“"},
        {"replace moves out of group 1",
         [](QuizDocument& d) { return d.ReplaceFruit(3, "Quitte", 3, OneColourPhoto(Qt::red)); },
         "nur noch 14 Früchte dazu (aus Gruppe 1)"},
    };
    auto document = QuizDocument::Open(folder.Dir());
    const std::string before = document->Listing().bytes;
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.what);
        const editor::Refusal refusal = c.edit(*document);
        ASSERT_TRUE(refusal.has_value());
        // Looks only for the telling part of the message, so that a refusal for some other reason
        // does not pass.
        EXPECT_NE(refusal->find(c.reason), std::string::npos) << *refusal;
        EXPECT_EQ(document->Listing().bytes, before);
        // Checks the count and not just the position: a refused edit must not leave a step on the
        // stack that the parent could undo.
        EXPECT_EQ(document->UndoStack().count(), 0);
    }
    // The limits themselves are allowed: 15 characters with umlauts, the
    // group change that leaves exactly 30 up to group 2.
    EXPECT_FALSE(document->SetName(0, "ÄÖÜäöüßÄÖÜäöüßÄ"));
    // Has to come before the next edit: it raises groups 1 and 2 together from 30 to 31. Moving
    // fruit 20 to group 3 then leaves 30 and is allowed, while the same move was refused above
    // because it left 29.
    EXPECT_FALSE(document->SetGroup(40, 2));
    EXPECT_FALSE(document->SetGroup(20, 3));
}

// Six of group 1's fourteen others may look like its first fruit; a seventh
// would leave a question about it seven other pictures for eight places, and
// the refusal says what to choose instead of a group to fill.
TEST_F(DocumentTest, ALookAlikeThatLeavesTooFewOtherPicturesSaysWhatToChoose) {
    auto document = QuizDocument::Open(folder.Dir());
    // Slots 1 to 6 use up the room: of the 14 others, 14 - 6 = 8 remain, exactly what a question
    // needs. Each of these links must therefore still be taken.
    for (int slot = 1; slot < 7; ++slot)
        ASSERT_FALSE(document->SetLooksLike(slot, 0)) << slot;
    const editor::Refusal refusal = document->SetLooksLike(7, 0);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_NE(refusal->find("eine Frage braucht 8 solche Früchte. Bitte bei „Sieht aus wie“ keine "
                            "oder eine andere Frucht wählen."),
              std::string::npos)
        << *refusal;
}

TEST_F(DocumentTest, AReadOnlyQuizRefusesEveryEdit) {
    // A second picture with its file, so that removing a picture and moving one to the front have
    // something to work on.
    folder.lines[0] = EntryLine("Sorteaa", 2, 1);
    folder.Write("data/sorteaa2.jpg", QuizFolder::Picture(200));
    folder.lines[2] = "Sorteac        x 1"; // a line to rewrite
    folder.WriteCatalogue();
    // Every edit here must give the same read-only reason, whatever state the line it aims at is
    // in.
    const std::vector<std::pair<const char*, std::function<editor::Refusal(QuizDocument&)>>> edits{
        {"name", [](QuizDocument& d) { return d.SetName(0, "Apfel"); }},
        {"other names", [](QuizDocument& d) { return d.SetOtherNames(0, "Ab", ""); }},
        {"looks like", [](QuizDocument& d) { return d.SetLooksLike(0, 1); }},
        {"group", [](QuizDocument& d) { return d.SetGroup(40, 2); }},
        {"add picture", [](QuizDocument& d) { return d.AddPicture(0, OneColourPhoto(Qt::red)); }},
        {"replace picture",
         [](QuizDocument& d) { return d.ReplacePicture(0, 0, OneColourPhoto(Qt::red)); }},
        {"remove picture", [](QuizDocument& d) { return d.RemovePicture(0, 1); }},
        {"move first", [](QuizDocument& d) { return d.MovePictureFirst(0, 1); }},
        {"replace fruit",
         [](QuizDocument& d) { return d.ReplaceFruit(20, "Quitte", 2, OneColourPhoto(Qt::red)); }},
        {"line text", [](QuizDocument& d) { return d.SetLineText(3, "Sorteac        1 1"); }},
    };
    // The second argument opens the quiz for looking only, although the folder itself could be
    // written.
    auto document = QuizDocument::Open(folder.Dir(), true);
    for (const auto& [what, edit] : edits) {
        SCOPED_TRACE(what);
        const editor::Refusal refusal = edit(*document);
        ASSERT_TRUE(refusal.has_value());
        EXPECT_NE(refusal->find("lässt sich nur ansehen"), std::string::npos) << *refusal;
    }
    EXPECT_EQ(document->UndoStack().count(), 0);
    EXPECT_EQ(document->Listing().bytes, folder.Read("data/obst.txt"));
    // An edit hands its refusal back as a value, but a save that is not allowed throws.
    EXPECT_THROW(document->Save(), errors::Error);
}

// The counts the window shows are fruits, as the quiz asks them: the forty
// empty slots of a ten-fruit catalogue are no fruits of any group.
TEST_F(DocumentTest, EligibleCountsAreTheFruitsOfEachQuiz) {
    // Leaves ten fruits: seven in group 1, two in group 2 and one in group 3.
    folder.lines.resize(10);
    folder.lines[7] = EntryLine("Sorteah", 1, 2);
    folder.lines[8] = EntryLine("Sorteai", 1, 2);
    folder.lines[9] = EntryLine("Sorteaj", 1, 3);
    folder.WriteCatalogue();
    auto document = QuizDocument::Open(folder.Dir());
    // The counts add up over the groups, because a quiz also asks the fruits of the lower groups:
    // 7, then 7 + 2 = 9, then 9 + 1 = 10.
    EXPECT_EQ(document->EligibleCount(1), 7);
    EXPECT_EQ(document->EligibleCount(2), 9);
    EXPECT_EQ(document->EligibleCount(3), 10);
}

TEST_F(DocumentTest, SaveWritesWhatTheQuizReadsBackAndKeepsUntouchedLines) {
    // Three pictures, so that removing the first makes the save renumber the two that remain.
    folder.lines[0] = EntryLine("Sorteaa", 3, 1);
    folder.lines[7] =
        "  " + EntryLine("Sorteah", 1, 1, "*Sorteaa") + "  "; // indented, with blanks at the end
    folder.Write("data/sorteaa2.jpg", QuizFolder::Picture(200));
    folder.Write("data/sorteaa3.jpg", QuizFolder::Picture(201));
    // A file the catalogue knows nothing of; the save must carry it over unchanged.
    folder.Write("data/eigenes.txt", "Notizen\n");
    folder.WriteCatalogue();
    // Read before the save, because afterwards another picture has this file name.
    const std::string old1 = folder.Read("data/sorteaa.jpg");
    auto document = QuizDocument::Open(folder.Dir());
    ASSERT_FALSE(document->RemovePicture(0, 0));     // sorteaa2 becomes the first
    ASSERT_FALSE(document->SetName(1, "Mirabelle")); // its picture follows the name
    ASSERT_FALSE(document->AddPicture(2, OneColourPhoto(Qt::blue)));
    // Comes after the renaming, so the link has to be written with the new name, *Mirabelle.
    ASSERT_FALSE(document->SetLooksLike(7, 1));
    // An empty text means that the save went through with nothing to tell.
    EXPECT_EQ(document->Save(), "");
    EXPECT_FALSE(document->Modified());

    const ReadBack back = ReadFolder(folder.Dir());
    EXPECT_EQ(back.fruits[0].Pictures, 2);
    EXPECT_EQ(back.fruits[1].Name, "Mirabelle");
    EXPECT_EQ(back.fruits[2].Pictures, 2);
    EXPECT_EQ(back.fruits[7].SimilarTo, "Mirabelle");
    // With the first picture gone, the second (200) takes the plain name and the third (201) takes
    // number 2, so the numbering has no gap.
    EXPECT_EQ(back.pictures.at("sorteaa.jpg"), QuizFolder::Picture(200));
    EXPECT_EQ(back.pictures.at("sorteaa2.jpg"), QuizFolder::Picture(201));
    EXPECT_EQ(back.pictures.at("mirabelle.jpg"), QuizFolder::Picture(1));
    // The blue photo added, as JPEG keeps it.
    const QColor added = LoadPictureFile(folder.Dir() + "/data/sorteac2.jpg").pixelColor(10, 15);
    // JPEG does not keep colours exactly, so the test asks for nearly pure blue instead of equal
    // values.
    EXPECT_TRUE(added.blue() > 240 && added.red() < 16 && added.green() < 16)
        << added.name().toStdString();
    EXPECT_FALSE(folder.Exists("data/sorteab.jpg"));
    // The count fell from 3 to 2; a third file left here would be a picture of no fruit.
    EXPECT_FALSE(folder.Exists("data/sorteaa3.jpg"));
    // The removed first picture is kept aside, never deleted.
    EXPECT_EQ(FilesBelow(folder.Dir(), "ersetzt").count("sorteaa.jpg"), 1u);
    EXPECT_EQ(FilesBelow(folder.Dir(), "ersetzt").at("sorteaa.jpg"), old1);
    EXPECT_EQ(folder.Read("data/eigenes.txt"), "Notizen\n");
    EXPECT_EQ(folder.Read("data/LICENSES/CC0-1.0.txt"), "CC0\n");
    EXPECT_EQ(folder.Read("data/BILDNACHWEIS.txt"), "Bilder: eigene Fotos\n");
    EXPECT_FALSE(folder.Exists(".lumivora-speichern"));

    const std::vector<std::string> saved = Lines(folder.Read("data/obst.txt"));
    for (std::size_t i = 3; i < saved.size(); ++i) {
        if (i != 7) {
            EXPECT_EQ(saved[i], folder.lines[i]) << "line " << i + 1;
        }
    }
    // Only the link changes: the indent and the blanks at the end survive the rewriting of the
    // line.
    EXPECT_EQ(saved[7], "  " + EntryLine("Sorteah", 1, 1, "*Mirabelle") + "  ");

    // Undo after the save brings back the removed picture's bytes.
    document->UndoStack().setIndex(0);
    // The undo steps outlast a save, so index 0 is the quiz as it was opened. This second save has
    // to turn the folder back to it.
    document->Save();
    EXPECT_EQ(ReadFolder(folder.Dir()).pictures.at("sorteaa.jpg"), old1);
    // Puts the original catalogue together, each line ended by a newline, to compare the saved
    // file byte for byte.
    EXPECT_EQ(folder.Read("data/obst.txt"), [&] {
        std::string bytes;
        for (const std::string& line : folder.lines)
            bytes += line + "\n";
        return bytes;
    }());
}

TEST_F(DocumentTest, ProblemsAreTheCheckCommandsReportOfTheSavedFolder) {
    folder.lines[4] = EntryLine("Sorteae", 2, 1); // its second picture is missing
    // A link to a name that no fruit has.
    folder.lines[9] = EntryLine("Sorteaj", 1, 1, "*Keine");
    // A picture that belongs to no fruit. With the missing file and the dead link, the report has
    // several kinds of problem to agree on.
    folder.Write("data/fremd.jpg", QuizFolder::Picture(300));
    folder.WriteCatalogue();
    auto document = QuizDocument::Open(folder.Dir());
    // ProblemCheck returns a function and the second pair of brackets runs it. Its result must
    // read the same as the report of the check command.
    EXPECT_EQ(Report(document->Folder(), document->ProblemCheck()()),
              CheckReport(document->Folder()));
    // Without this, two empty reports would also count as equal.
    EXPECT_FALSE(document->ProblemCheck()().empty());
    // Unsaved edits are checked as a save would leave them.
    ASSERT_FALSE(document->SetName(4, "Neuname"));
    ASSERT_FALSE(document->AddPicture(4, OneColourPhoto(Qt::green)));
    ASSERT_FALSE(document->SetLooksLike(9, 0));
    // Taken before the save and compared with the folder after it, so the check has to foresee
    // what the save will write.
    const quizfolder::Problems before = document->ProblemCheck()();
    document->Save();
    EXPECT_EQ(Report(document->Folder(), before), CheckReport(document->Folder()));
    EXPECT_EQ(Report(document->Folder(), document->ProblemCheck()()),
              CheckReport(document->Folder()));
}

TEST_F(DocumentTest, ACatalogueTheQuizRejectsOpensAndItsLineCanBeRewritten) {
    folder.lines[2] = "Sorteac        x 1";
    folder.WriteCatalogue();
    auto document = QuizDocument::Open(folder.Dir());
    ASSERT_TRUE(document->Listing().firstRejected.has_value());
    // The rejected line has index 2, and problems count from 1. It must also come first in the
    // list.
    EXPECT_EQ(document->ProblemCheck()().front().line, 3);
    EXPECT_TRUE(document->SetGroup(2, 2)); // the fields of a rejected line wait
    // SetLineText counts lines from 1, unlike SetGroup above, so both aim at the same line. A line
    // of blanks only is refused.
    EXPECT_TRUE(document->SetLineText(3, "   "));
    // A rewritten line keeps the name rules of every other edit.
    const editor::Refusal digit = document->SetLineText(3, "Sorteac2       1 1");
    ASSERT_TRUE(digit);
    EXPECT_NE(digit->find("endet auf eine Ziffer"), std::string::npos) << *digit;
    ASSERT_FALSE(document->SetLineText(3, "Sorteac        1 1"));
    EXPECT_FALSE(document->Listing().firstRejected.has_value());
    // Once the line can be read again, the fruit finds its picture file.
    EXPECT_EQ(document->Pictures(2).size(), 1u);
    document->Save();
    EXPECT_EQ(CheckReport(document->Folder()), std::vector<std::string>{});
}

TEST_F(DocumentTest, ASaveNeverWritesOutsideTheDataFolder) {
    // The quiz would look for this fruit's pictures two folders up.
    folder.lines[49] = EntryLine("../../x", 1, 3);
    folder.WriteCatalogue();
    auto document = QuizDocument::Open(folder.Dir());
    // The edit itself is taken, since the name came from the catalogue and is not being changed.
    // It is the save that has to stop.
    ASSERT_FALSE(document->ReplacePicture(49, 0, OneColourPhoto(Qt::red)));
    const std::string before = folder.Read("data/obst.txt");
    // Told before the save, and by it.
    const std::string outside = "lägen außerhalb des Ordners data";
    const quizfolder::Problems problems = document->ProblemCheck()();
    EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), [&](const quizfolder::Problem& p) {
        return p.text.find(outside) != std::string::npos;
    }));
    try {
        document->Save();
        // Does not end the test, so the checks below still show what such a save wrote.
        ADD_FAILURE() << "saved";
    } catch (const errors::Error& error) {
        EXPECT_NE(std::string(error.what()).find(outside), std::string::npos) << error.what();
    }
    EXPECT_EQ(folder.Read("data/obst.txt"), before);
    // From the data folder "../../x" leads to the parent of the quiz folder, so this is where the
    // picture would land. The folder above that is checked as well.
    EXPECT_FALSE(fs::exists(fs::path(folder.Dir()).parent_path() / "x.jpg"));
    EXPECT_FALSE(fs::exists(fs::path(folder.Dir()).parent_path().parent_path() / "x.jpg"));
    // A save that gives up clears its working folder away.
    EXPECT_FALSE(folder.Exists(editor::StagingFolderName));
}

// A full disk, made by a file size limit, which holds for root too: the new
// picture does not fit. The folder keeps the old quiz, and the document its edit.
TEST_F(DocumentTest, ASaveOnAFullDiskKeepsTheOldQuizAndSaysWhy) {
    auto document = QuizDocument::Open(folder.Dir());
    QImage photo(200, 300, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    ASSERT_FALSE(document->AddPicture(0, photo));
    const ReadBack before = ReadFolder(folder.Dir());
    // The save runs in a child process, because the file size limit and the ignored signal would
    // otherwise hold for the rest of the test program. The child reports its outcome through its
    // exit code.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN); // a write past the limit then fails with EFBIG
        // One byte less than the added picture needs, so that writing this very file fails.
        const rlim_t limit = editor::PictureBytes(*document->Pictures(0)[1])->size() - 1;
        const rlimit size{limit, limit};
        setrlimit(RLIMIT_FSIZE, &size);
        try {
            document->Save();
        } catch (const errors::Error& error) {
            const std::string message = error.what();
            // _exit ends the child without running destructors. A normal return would let the
            // child remove the temporary folder, which the parent still needs, and go on with the
            // other tests.
            _exit(message.find("Datenträger ist voll") != std::string::npos &&
                          message.find("unverändert") != std::string::npos
                      ? 0
                      : 98);
        }
        _exit(97);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit code only means something if the child ended by itself; a child killed by a signal
    // fails here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "97: saved, 98: another message";
    const ReadBack after = ReadFolder(folder.Dir());
    // Fruits and pictures are read from disk again: a failed save must leave the whole quiz as it
    // was, not only the catalogue.
    EXPECT_TRUE(SameTable(after.fruits, before.fruits));
    EXPECT_EQ(after.pictures, before.pictures);
    EXPECT_FALSE(folder.Exists(editor::StagingFolderName));
    EXPECT_TRUE(document->Modified());
}

TEST_F(DocumentTest, AFolderWithoutACatalogueIsRefusedInGerman) {
    TempDir empty;
    try {
        QuizDocument::Open(empty.path().string());
        FAIL();
    } catch (const errors::Error& error) {
        // The kind tells a missing catalogue from one that may not be read, which the test further
        // down expects as Unreadable.
        EXPECT_EQ(error.kind(), errors::Kind::NotFound);
        EXPECT_NE(std::string(error.what()).find("data/obst.txt"), std::string::npos);
    }
}

// A catalogue that may not be read is refused with the reason in German; a
// folder that may not be written opens to be looked at, and refuses edits.
// Gives the folder's files back their permissions when the test ends, also
// after a failed assertion, so the temporary folder can go.
struct PermissionsBack {
    std::string folder;
    ~PermissionsBack() {
        // Takes the errors instead of letting fs::permissions throw, since an exception leaving a
        // destructor would end the program.
        std::error_code ignored;
        // From the outside in: the empty path is the quiz folder itself, and a folder must be open
        // again before anything in it can be reached.
        for (const char* path : {"", "/data", "/data/obst.txt"})
            fs::permissions(folder + path, fs::perms::owner_all, fs::perm_options::add, ignored);
    }
};

TEST_F(DocumentTest, AFolderThatMayNotBeReadOrWrittenIsRefusedOrOpensReadOnly) {
    // Declared before the first change of permissions. As a local of the test it is destroyed
    // before the fixture's folder, and also when the test skips or stops early.
    const PermissionsBack restore{folder.Dir()};
    // Opens the folder to everyone, so that the other user is stopped by the catalogue's own
    // permissions and not on the way there.
    fs::permissions(folder.Dir(), fs::perms::all, fs::perm_options::add);
    fs::permissions(fs::path(folder.Dir()) / "data/obst.txt", fs::perms::none);
    // Run as an ordinary user, because permission bits do not stop root. The outcome comes back as
    // a number: 0 is the expected refusal.
    const int unreadable = AsOrdinaryUser(folder.Dir(), [&] {
        try {
            QuizDocument::Open(folder.Dir());
        } catch (const errors::Error& error) {
            return error.kind() == errors::Kind::Unreadable &&
                           std::string(error.what()).find("lässt sich nicht lesen") !=
                               std::string::npos
                       ? 0
                       : 2;
        }
        // Reached only if opening did not throw.
        return 1;
    });
    // If that user cannot get to the folder at all, the result says nothing about the document, so
    // the test is skipped and not failed.
    if (unreadable == ordinary_user::Unreachable)
        GTEST_SKIP() << "the user nobody cannot reach " << folder.Dir();
    EXPECT_EQ(unreadable, 0) << "1: opened, 2: another message";

    fs::permissions(fs::path(folder.Dir()) / "data/obst.txt",
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    // Takes away only the write permission. Reading and entering the folder stay allowed, so the
    // quiz can still be opened.
    fs::permissions(fs::path(folder.Dir()) / "data",
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_EQ(AsOrdinaryUser(folder.Dir(),
                             [&] {
                                 // Opened without asking for read-only, so the document has to
                                 // notice by itself that the folder may not be written.
                                 const auto document = QuizDocument::Open(folder.Dir());
                                 if (!document->ReadOnly())
                                     return 1;
                                 // A refusal counts as true here, so a refused edit gives 0 and a
                                 // taken one gives 2.
                                 return document->SetName(0, "Apfel") ? 0 : 2;
                             }),
              0)
        << "1: opened for writing, 2: an edit was taken";
}

} // namespace
