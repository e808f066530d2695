// The catalogue tool and the editor's document apply the same plans, so the
// same request is refused by both for the same reason in the same words; each
// front end only adds what to do instead, in its own terms.
#include "CatalogueFixture.h"
#include "editor/model/QuizDocument.h"
#include "errors/Error.h"
#include "quizfolder/AddFruit.h"
#include "quizfolder/ReplaceFruit.h"

#include <QImage>
#include <functional>
#include <gtest/gtest.h>
#include <variant>

namespace {

using editor::QuizDocument;
using quizfolder::AddCommand;
using quizfolder::ReplaceCommand;

QImage Photo() {
    QImage image(20, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    return image;
}

AddCommand Add(const std::string& name, const std::string& group) {
    AddCommand command;
    command.name = name;
    command.group = group;
    return command;
}

ReplaceCommand Replace(const std::string& old, const std::string& name, const std::string& group) {
    ReplaceCommand command;
    command.oldName = old;
    command.newName = name;
    command.group = group;
    return command;
}

// The tool's refusal of `request` on the quiz in `dir`, or "" when it was done.
std::string ToolRefusal(const std::string& dir, std::variant<AddCommand, ReplaceCommand> request) {
    try {
        if (auto* add = std::get_if<AddCommand>(&request)) {
            add->photo = dir + "/foto.jpg";
            quizfolder::AddFruit(dir, *add);
        } else {
            auto& replace = std::get<ReplaceCommand>(request);
            replace.photo = dir + "/foto.jpg";
            quizfolder::ReplaceFruit(dir, replace);
        }
    } catch (const errors::Error& error) {
        EXPECT_EQ(error.kind(), errors::Kind::Refused);
        return error.what();
    }
    return "";
}

struct SharedCase {
    const char* what;
    std::variant<AddCommand, ReplaceCommand> tool;
    std::function<editor::Refusal(QuizDocument&)> editor;
    std::string toolSays;
    std::string editorSays; // "": as the tool
};

} // namespace

TEST(SharedRefusals, TheToolAndTheEditorRefuseTheSameRequestsInTheSameWords) {
    // 45 fruits: slots 45 to 49 are empty, so the editor can take a new fruit
    // as the tool's add does. Sorteaf has the most pictures a line can count.
    CatalogueFixture quiz(45);
    quiz.lines[5] = EntryLine(CatalogueFixture::Name(5), 9, 1);
    quiz.WriteCatalogue();
    quiz.Write("foto.jpg", CatalogueFixture::SmallPicture());
    const std::string digit = "Der Name „Kiwi2“ endet auf eine Ziffer; seine Bilder hießen dann "
                              "wie die Bilder einer anderen Frucht.";
    const std::string tooLong =
        "Der Name „Kaktusfeigenbaum“ hat 16 Zeichen; das Quiz liest nur die ersten 15. ";
    const std::string tenth = "„Sorteaf“ hat schon 9 Bilder; mehr als 9 fasst eine Zeile des "
                              "Katalogs nicht. ";
    const std::string sameFruit = "„SORTEAC“ ist dieselbe Frucht wie „Sorteac“ (ihre Bilder "
                                  "hießen gleich). Ein neues Bild für sie: ";
    const std::string groupOne = "Eine Runde der Gruppe 1 stellt 15 Fragen, nach dieser Änderung "
                                 "gehörten aber nur noch 14 Früchte dazu (aus Gruppe 1).";
    const std::vector<SharedCase> cases{
        {"a name ending in a digit", Add("Kiwi2", "1"),
         [](QuizDocument& d) { return d.ReplaceFruit(45, "Kiwi2", 1, Photo()); }, digit, ""},
        {"a comma in the name", Add("Nuss,Kern", "3"),
         [](QuizDocument& d) { return d.ReplaceFruit(45, "Nuss,Kern", 3, Photo()); },
         "Der Name „Nuss,Kern“ enthält ein Komma; keine andere Frucht ließe sich dann als ihr "
         "ähnlich kennzeichnen, denn mit Komma liest das Quiz weitere Namen.",
         ""},
        {"a slash", Add("Apfel/Birne", "2"),
         [](QuizDocument& d) { return d.ReplaceFruit(45, "Apfel/Birne", 2, Photo()); },
         "Der Name „Apfel/Birne“ enthält einen Schrägstrich; er ist auch der Name der "
         "Bilddateien.",
         ""},
        {"group 4", Add("Kiwi", "4"),
         [](QuizDocument& d) { return d.ReplaceFruit(45, "Kiwi", 4, Photo()); },
         "Die Gruppe muss 1, 2 oder 3 sein, nicht „4“ (1: die 15 bekanntesten Früchte, 2 und 3: "
         "die weiteren).",
         ""},
        {"16 characters", Add("Kaktusfeigenbaum", "3"),
         [](QuizDocument& d) { return d.ReplaceFruit(45, "Kaktusfeigenbaum", 3, Photo()); },
         tooLong + "Bitte einen kürzeren Namen wählen (mit --auch lässt sich ein längerer "
                   "dazuschreiben).",
         tooLong + "Bitte einen kürzeren Namen wählen; ein längerer passt unter „Weitere "
                   "Namen“."},
        {"a tenth picture", Add("Sorteaf", ""),
         [](QuizDocument& d) { return d.AddPicture(5, Photo()); },
         tenth + "Ein vorhandenes Bild ersetzt --bild N.",
         tenth + "Ein Bild lässt sich aber ersetzen."},
        {"replaced by a name ending in a digit", Replace("Sorteac", "Kiwi2", ""),
         [](QuizDocument& d) { return d.ReplaceFruit(2, "Kiwi2", 1, Photo()); }, digit, ""},
        {"replaced by itself in capitals", Replace("Sorteac", "SORTEAC", ""),
         [](QuizDocument& d) { return d.ReplaceFruit(2, "SORTEAC", 1, Photo()); },
         sameFruit + "lumivora-katalog hinzufuegen FOTO Sorteac --bild 1",
         sameFruit + "„Bild ersetzen“."},
        {"replaced by another fruit", Replace("Sorteac", "sorteab", ""),
         [](QuizDocument& d) { return d.ReplaceFruit(2, "sorteab", 1, Photo()); },
         "Eine Frucht „Sorteab“ gibt es schon im Katalog. Ein weiteres Bild für sie: "
         "lumivora-katalog hinzufuegen FOTO sorteab",
         "Eine Frucht „Sorteab“ gibt es schon; zwei Früchte mit einem Namen teilten sich ihre "
         "Bilder."},
        {"replaced out of group 1", Replace("Sorteac", "Quitte", "3"),
         [](QuizDocument& d) { return d.ReplaceFruit(2, "Quitte", 3, Photo()); },
         "Wenn „Quitte“ an die Stelle von „Sorteac“ in Gruppe 3 tritt: " + groupOne +
             " Ohne GRUPPE kommt „Quitte“ in Gruppe 1 wie „Sorteac“; für Gruppe 3 bitte eine "
             "Frucht der Gruppe 3 ersetzen.",
         groupOne + " Bitte zuerst eine andere Frucht in Gruppe 1 verschieben."},
    };
    const std::string catalogue = quiz.Read("data/obst.txt");
    const std::vector<std::string> files = quiz.DataFiles();
    for (const SharedCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ToolRefusal(quiz.Dir(), c.tool), c.toolSays);
        auto document = QuizDocument::Open(quiz.Dir());
        const editor::Refusal refusal = c.editor(*document);
        EXPECT_EQ(refusal.value_or("(done)"), c.editorSays.empty() ? c.toolSays : c.editorSays);
        EXPECT_EQ(document->UndoStack().count(), 0);
        EXPECT_EQ(quiz.Read("data/obst.txt"), catalogue);
        EXPECT_EQ(quiz.DataFiles(), files);
    }
}
