// A seeded random session over the document: edits of every kind with
// arguments good and bad, undos, redos, saves and reloads. After each save the
// folder reads back through the quiz's reader to exactly the document's table
// and pictures, and the document's problems are the check command's report.
// Each session's seed is a fixed one of the test's name, so that a run gives
// the same verdict twice; a failure names it. LUMIVORA_SESSION_SEED adds a
// session of another seed, to replay one or to try a new one.
#include "CheckReport.h"
#include "QuizFolder.h"
#include "editor/model/QuizDocument.h"
#include "katalog/CheckCommand.h"
#include "quiz/CatalogueReader.h"

#include <QImage>
#include <QString>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <sstream>

namespace fs = std::filesystem;
using editor::QuizDocument;

namespace {

// The fixed seeds, and the one LUMIVORA_SESSION_SEED names.
std::vector<unsigned> SessionSeeds() {
    std::vector<unsigned> seeds{1, 20240611, 3735928559u};
    if (const char* seed = std::getenv("LUMIVORA_SESSION_SEED"))
        seeds.push_back(static_cast<unsigned>(std::strtoul(seed, nullptr, 10)));
    return seeds;
}

int SessionEvents() {
    if (const char* events = std::getenv("LUMIVORA_SESSION_EVENTS"))
        return std::atoi(events);
    return 2000;
}

// The folder against the document: table, every picture's bytes, problems.
void ExpectFolderIsDocument(const QuizDocument& document) {
    const ReadBack back = ReadFolder(document.Folder());
    TFruits expected{};
    try {
        ReadCatalogue(std::string_view(document.Listing().bytes), expected);
    } catch (const EConvertError&) {
    }
    ASSERT_TRUE(SameTable(back.fruits, expected));
    // The quiz reads up to a line it rejects.
    const auto& listing = document.Listing();
    const int read =
        listing.firstRejected ? listing.lines[*listing.firstRejected].entry : listing.entries;
    for (int slot = 0; slot < read; ++slot) {
        const std::string stem =
            QString::fromStdString(document.Fruit(slot).Name).toLower().toStdString();
        const auto& pictures = document.Pictures(slot);
        for (std::size_t k = 0; k < pictures.size(); ++k) {
            const std::string name = stem + (k ? std::to_string(k + 1) : "") + ".jpg";
            ASSERT_TRUE(back.pictures.count(name)) << name;
            const auto bytes = editor::PictureBytes(*pictures[k]);
            ASSERT_EQ(back.pictures.at(name), bytes ? *bytes : "(fehlt)") << name;
        }
    }
    ASSERT_EQ(Report(document.Folder(), document.ProblemCheck()()), CheckReport(document.Folder()));
}

class Session {
public:
    explicit Session(unsigned seed) : random_(seed) {}

    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    std::string AnyName() {
        static const std::vector<std::string> names{
            "Apfel",   "Birne",    "Süßkirsche", "Äpfelchen", "ÄÖÜäöüßÄÖÜäöüßÄ",
            "Sorteaa", "SORTEAB",  "Kiwi2",      "a/b",       " Leer",
            "Quitte",  "Holunder", "Mango",      "Papaya",    "Sehrlangername16"};
        return names[static_cast<std::size_t>(Below(static_cast<int>(names.size())))];
    }

    QImage AnyPicture() {
        QImage image(20, 30, QImage::Format_RGB32);
        image.fill(QColor(Below(256), Below(256), Below(256)));
        return image;
    }

    // One random edit; refusals are part of the session.
    editor::Refusal Edit(QuizDocument& d) {
        const int slot = Below(FruitSlots);
        const int index = Below(4);
        switch (Below(10)) {
        case 0:
            return d.SetName(slot, AnyName());
        case 1:
            return d.SetOtherNames(slot, Below(2) ? AnyName() : "", Below(2) ? AnyName() : "");
        case 2:
            return d.SetLooksLike(slot, Below(FruitSlots + 1) - 1);
        case 3:
            return d.SetGroup(slot, Below(4) + 1);
        case 4:
            return d.AddPicture(slot, AnyPicture());
        case 5:
            return d.ReplacePicture(slot, index, AnyPicture());
        case 6:
            return d.RemovePicture(slot, index);
        case 7:
            return d.MovePictureFirst(slot, index);
        case 8:
            return d.ReplaceFruit(slot, AnyName(), Below(3) + 1, AnyPicture());
        default:
            // The fixture's line 50 is rejected until a rewrite is read.
            return d.SetLineText(Below(4) ? 50 : Below(52) + 1,
                                 Below(2) ? EntryLine(AnyName(), 1, 3) : "Kaputt 1 x");
        }
    }

private:
    std::mt19937 random_;
};

class EditorRandomSessionTest : public testing::TestWithParam<unsigned> {};

INSTANTIATE_TEST_SUITE_P(Seeds, EditorRandomSessionTest, testing::ValuesIn(SessionSeeds()),
                         [](const auto& info) { return "seed_" + std::to_string(info.param); });

TEST_P(EditorRandomSessionTest, SavedFolderAlwaysReadsBackAsTheDocument) {
    const unsigned seed = GetParam();
    const int events = SessionEvents();
    std::cout << "editor session seed " << seed << ", " << events << " events\n";
    SCOPED_TRACE("seed " + std::to_string(seed) +
                 " (LUMIVORA_SESSION_SEED=" + std::to_string(seed) + " replays it)");
    QuizFolder folder;
    folder.lines[49] = "Kaputt         x 3"; // a line the quiz rejects, to be rewritten
    folder.WriteCatalogue();
    Session session(seed);
    auto document = QuizDocument::Open(folder.Dir());
    int saves = 0;
    int reloads = 0;
    int done = 0;
    int refused = 0;
    int undos = 0;
    int redos = 0;
    for (int event = 0; event < events; ++event) {
        SCOPED_TRACE("event " + std::to_string(event));
        const int kind = session.Below(100);
        if (kind < 70) {
            (session.Edit(*document) ? refused : done)++;
        } else if (kind < 80) {
            undos += document->UndoStack().canUndo();
            document->UndoStack().undo();
        } else if (kind < 88) {
            redos += document->UndoStack().canRedo();
            document->UndoStack().redo();
        } else if (kind < 97) {
            ASSERT_EQ(document->Save({{}, false}), "");
            ++saves;
            ASSERT_NO_FATAL_FAILURE(ExpectFolderIsDocument(*document));
        } else {
            document->Save({{}, false});
            document.reset(); // closed, it lets go of the quiz's lock
            document = QuizDocument::Open(folder.Dir());
            ++reloads;
            ASSERT_NO_FATAL_FAILURE(ExpectFolderIsDocument(*document));
        }
    }
    std::cout << done << " edits done, " << refused << " refused, " << undos << " undone, " << redos
              << " redone, " << saves << " saves, " << reloads << " reloads, "
              << document->UndoStack().count() << " edits on the stack at the end\n";
}

} // namespace
