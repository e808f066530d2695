/*
 * Runs ReadCatalogue on bytes in memory and on sources that hand out pieces, and checks the filled
 * table together with what the line observer is told. Recorder turns each reported line into a
 * SeenLine, so whole lines can be compared after the read. Where a line or the source fails, an
 * exception leaves ReadCatalogue and the tests look at what was recorded or stored until then.
 */
#include "quiz/CatalogueReader.h"

#include <gtest/gtest.h>
#include <vector>

using namespace std::string_literals;

namespace {

// A line as the observer saw it, with the trimmed part as its byte range.
struct SeenLine {
    // Counts from 1 and includes blank and ignored lines.
    std::size_t number;
    std::string text;
    std::size_t trimmedFrom;
    std::size_t trimmedSize;
    CatalogueLineUse use;
    // Index in the table, from 0; blank and ignored lines carry 0 too, so it means something only
    // together with Use::Entry.
    std::size_t entry;
    bool operator==(const SeenLine&) const = default;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside SeenLine.
void PrintTo(const SeenLine& l, std::ostream* os) {
    *os << l.number << " \"" << l.text << "\" [" << l.trimmedFrom << "+" << l.trimmedSize
        << "] use " << static_cast<int>(l.use) << " entry " << l.entry;
}

struct Recorder {
    std::vector<SeenLine> lines;
    CatalogueLineObserver Observer() {
        // The observer holds a pointer to this Recorder, which must therefore outlive the read.
        return [this](const CatalogueLine& line) {
            // The trimmed view must lie inside the text, so a tool can map it back.
            EXPECT_GE(line.trimmed.data(), line.text.data());
            EXPECT_LE(line.trimmed.data() + line.trimmed.size(),
                      line.text.data() + line.text.size());
            // The text is copied and the trimmed view becomes an offset, so a record stays valid
            // when the viewed bytes are gone.
            lines.push_back({line.number, std::string(line.text),
                             static_cast<std::size_t>(line.trimmed.data() - line.text.data()),
                             line.trimmed.size(), line.use, line.entry});
        };
    }
};

using Use = CatalogueLineUse;

} // namespace

TEST(ReadCatalogue, TellsTheObserverEveryLineWithItsNumberTrimmedPartAndUse) {
    std::string bytes = "  Apfel          3 1  \r\n\t\r"s + "Birne          2 1\n";
    for (int i = 2; i < 50; ++i)
        bytes += "Frucht         1 1\n";
    bytes += "\n kaputt\n";
    Recorder recorder;
    TFruits table{};
    ReadCatalogue(bytes, table, recorder.Observer());

    ASSERT_EQ(recorder.lines.size(), 53u);
    EXPECT_EQ(recorder.lines[0], (SeenLine{1, "  Apfel          3 1  ", 2, 18, Use::Entry, 0}));
    EXPECT_EQ(recorder.lines[1], (SeenLine{2, "\t", 1, 0, Use::Blank, 0}));
    EXPECT_EQ(recorder.lines[2], (SeenLine{3, "Birne          2 1", 0, 18, Use::Entry, 1}));
    EXPECT_EQ(recorder.lines[50].entry, 49u);
    EXPECT_EQ(recorder.lines[51], (SeenLine{52, "", 0, 0, Use::Blank, 0}));
    // With the table full, a malformed line is reported as ignored and raises no error. The final
    // line end opens no 54th line.
    EXPECT_EQ(recorder.lines[52], (SeenLine{53, " kaputt", 1, 6, Use::Ignored, 0}));
    EXPECT_EQ(table[0].Name, "Apfel");
    EXPECT_EQ(table[1].Pictures, 2);
}

TEST(ReadCatalogue, ObserverHasSeenTheFailingLineAndTheErrorGivesItsColumn) {
    struct Case {
        std::string line;
        std::string message;
        std::size_t column;
        std::size_t offset; // bytes into the trimmed line
    };
    // Columns count characters from 1, offsets count bytes from 0. In the Äpfel row 17 characters
    // stand before the "ä", but the "Ä" takes two bytes, so column 18 is offset 18. A missing
    // column keeps its number, while its offset stops at the end of the line: 16 and 5 in the last
    // two rows.
    const Case cases[] = {
        {"Birne          x 1", "\"x\" is an invalid integer", 16, 15},
        {"Äpfel          3 ä", "\"ä\" is an invalid integer", 18, 18},
        {"Kiwi           ½ 1", "\"½\" is an invalid integer", 16, 15},
        {"Birne          2", "\"\" is an invalid integer", 18, 16},
        {"Birne", "\"\" is an invalid integer", 16, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Recorder recorder;
        TFruits table{};
        try {
            ReadCatalogue("Apfel          3 1\n\n  " + c.line + "\nKiwi           1 1\n", table,
                          recorder.Observer());
            ADD_FAILURE() << "no error";
        } catch (const EColumnConvertError& e) {
            EXPECT_EQ(e.what(), c.message);
            EXPECT_EQ(e.Column(), c.column);
            EXPECT_EQ(e.Offset(), c.offset);
        }
        // Apfel, the blank line and the failing line; Kiwi is never reached.
        ASSERT_EQ(recorder.lines.size(), 3u);
        EXPECT_EQ(recorder.lines.back(),
                  (SeenLine{3, "  " + c.line, 2, c.line.size(), Use::Entry, 1}));
    }
}

// Hands out `bytes` in pieces of `size` bytes, then the end.
CatalogueSource InPieces(const std::string& bytes, std::size_t size) {
    return [bytes, size, pos = std::size_t{0}]() mutable {
        // At the end pos equals the size, where substr gives an empty view, the sign for the end.
        // The views point into the lambda's own copy of the bytes.
        const std::string_view piece = std::string_view(bytes).substr(pos, size);
        pos += piece.size();
        return piece;
    };
}

TEST(ReadCatalogue, ReadsPiecesLikeTheSameBytesInMemory) {
    // Pieces of two bytes split the byte-order mark after its second byte and the CR LF between
    // its two bytes. The last line has no line end and must still be read.
    const std::string bytes = "\xEF\xBB\xBFMandarine      1 2 *Orange\r\nBirne          2 1 a,b";
    TFruits fromPieces{};
    TFruits fromBytes{};
    ReadCatalogue(InPieces(bytes, 2), fromPieces);
    ReadCatalogue(bytes, fromBytes);
    for (const TFruits* table : {&fromPieces, &fromBytes}) {
        EXPECT_EQ((*table)[0].SimilarTo, "Orange");
        EXPECT_EQ((*table)[1].AltName2, "b");
    }
}

TEST(ReadCatalogue, AFailingReadIsAReadErrorAfterTheLinesBeforeIt) {
    // Serves one line, then fails like a damaged disk.
    bool served = false;
    const CatalogueSource failing = [&served]() -> std::string_view {
        if (served)
            throw EInOutError("Disk read error");
        served = true;
        return "Apfel          3 1\n";
    };
    TFruits table{};
    try {
        ReadCatalogue(failing, table);
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_STREQ(e.what(), "Disk read error");
    }
    // The line served before the failure is already stored.
    EXPECT_EQ(table[0].Name, "Apfel");
}

TEST(ReadCatalogue, ReadsOneByteAtATimeAcrossLineEnds) {
    // Every line end, CR LF included, is split between two pieces.
    const std::string bytes = "Apfel          3 1\r\nBirne          2 1\r\rKiwi           1 2";
    Recorder recorder;
    TFruits table{};
    ReadCatalogue(InPieces(bytes, 1), table, recorder.Observer());
    // Taking the LF of a split CR LF for a line end of its own would add a blank line and make
    // this five.
    ASSERT_EQ(recorder.lines.size(), 4u);
    EXPECT_EQ(recorder.lines[1], (SeenLine{2, "Birne          2 1", 0, 18, Use::Entry, 1}));
    EXPECT_EQ(recorder.lines[2], (SeenLine{3, "", 0, 0, Use::Blank, 0}));
    EXPECT_EQ(recorder.lines[3], (SeenLine{4, "Kiwi           1 2", 0, 18, Use::Entry, 2}));
    EXPECT_EQ(table[2].Group, 2);
}
