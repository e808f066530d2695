// Catalogues as a damaged disk, a careless copy or a hostile hand writes them:
// each gives exactly one outcome, an error or the entries read, and never
// hangs or crashes the quiz.
#include "errors/Exceptions.h"
#include "quiz/Fruits.h"
#include "support/TempWorkingDir.h"

#include <chrono>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace std::string_literals;

namespace {

// What stands at data/obst.txt when the quiz reads it.
enum class Make { File, Fifo, Directory, Unreadable };

// One catalogue with the outcome expected of it. An error does not rule out entries: those read
// before it stay in the table and are checked as well.
struct Row {
    const char* what;
    Make make;
    std::string bytes; // the file's content, for File and Unreadable
    std::string error; // "<type>: <message>", or empty when reading succeeds
    // Counts the slots with a name from the start of the table. An entry whose numbers failed
    // counts too, since its name is stored first: "Ctrl-Z in a name" gives 2.
    std::size_t entries = 0;
    TFruit last{}; // the last entry filled, when there is one
};

// Puts the type before the message, so a row fixes both. Other exceptions are not caught here and
// reach the test through the future.
std::string Outcome(TFruits& fruits) {
    try {
        ReadFruits(fruits);
    } catch (const EConvertError& e) {
        return "EConvertError: "s + e.what();
    } catch (const EInOutError& e) {
        return "EInOutError: "s + e.what();
    }
    return "";
}

// Reads in a second thread, so that a read that blocks fails the row instead
// of hanging the suite: opening the FIFO for writing releases the reader.
std::string OutcomeWithoutHanging(TFruits& fruits, const std::filesystem::path& catalogue) {
    // The async policy forces a thread of its own; a deferred call would run only in get() and
    // could block there without a limit. The thread fills the caller's table through a reference,
    // so it has to finish before that table goes.
    auto reading = std::async(std::launch::async, [&fruits] { return Outcome(fruits); });
    // Returns as soon as the read is done; the full 30 seconds pass only when it hangs.
    if (reading.wait_for(std::chrono::seconds(30)) == std::future_status::timeout) {
        // Without O_NONBLOCK this open could block as well if no reader is waiting; with it, it
        // fails at once. If it succeeds, closing the descriptor gives the reader its end of file.
        const int writer = ::open(catalogue.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
        reading.wait();
        // Matches no row's error, so the row fails.
        return "hung";
    }
    return reading.get();
}

std::string Lines(int count) {
    std::string bytes;
    for (int i = 0; i < count; ++i) {
        char line[32];
        // "F" and five digits make 6 characters, and 9 blanks fill the name to column 15. With
        // counts up to 99,999 a line takes 19 characters and its NUL, well within the buffer.
        std::snprintf(line, sizeof line, "F%05d         1 2\n", i);
        bytes += line;
    }
    return bytes;
}

} // namespace

TEST(HostileCatalogue, GivesExactlyOneOutcomePerFile) {
    const std::size_t tenMegabytes = 10'000'000;
    // 19 characters, so what is appended starts in column 20, where the extras begin.
    const std::string entryHead = "Apfel          3 1 ";
    const std::string x15(15, 'x');
    // Joined in at run time, because a hex escape in a literal would swallow a digit that follows
    // it: "\x80" before "3" would read as one number.
    const std::string c80 = "\x80";
    // Bytes that form no whole character take one column each: "Kiwi" with E2 82 needs 9 blanks to
    // fill 15 columns, while the complete pair C0 AF counts once. In the row with lone
    // continuation bytes, 13 characters and two such bytes fill the name, so the 3 stands in
    // column 16 and the 1 in 18. The 10 MB line of letters puts an "x" in column 16 and still
    // stores everything from column 20 on, hence the 19 taken off.
    const Row rows[] = {
        {"one 10 MB line with an entry",
         Make::File,
         entryHead + std::string(tenMegabytes - entryHead.size(), 'x'),
         "",
         1,
         {"Apfel", std::string(tenMegabytes - entryHead.size(), 'x'), "", "", 3, 1}},
        {"one 10 MB line of letters",
         Make::File,
         std::string(tenMegabytes, 'x'),
         "EConvertError: \"x\" is an invalid integer",
         1,
         {x15, std::string(tenMegabytes - 19, 'x'), "", "", 0, 0}},
        {"100,000 lines, the last one broken",
         Make::File,
         Lines(99'999) + "kaputt\n",
         "",
         50,
         {"F00049", "", "", "", 1, 2}},
        {"a NUL byte in a name",
         Make::File,
         "Ap\0fel         3 1\n"s,
         "",
         1,
         {"Ap\0fel"s, "", "", "", 3, 1}},
        {"NUL bytes around a line are blanks",
         Make::File,
         "\0\0Birne          2 1\0\n"s,
         "",
         1,
         {"Birne", "", "", "", 2, 1}},
        {"a NUL byte as the picture count",
         Make::File,
         "Birne          \0 1\n"s,
         // The message holds the NUL, so its C text ends there.
         "EConvertError: \"",
         1,
         {"Birne", "", "", "", 0, 0}},
        {"bytes that are never UTF-8",
         Make::File,
         "\xFF\xFEpfel         3 1\n",
         "",
         1,
         {"\xFF\xFEpfel", "", "", "", 3, 1}},
        {"an overlong sequence is one character",
         Make::File,
         "\xC0\xAFpfel          3 1\n",
         "",
         1,
         {"\xC0\xAFpfel", "", "", "", 3, 1}},
        {"an overlong NUL is a blank",
         Make::File,
         "\xC0\x80Kiwi           1 1\n",
         "",
         1,
         {"Kiwi", "", "", "", 1, 1}},
        {"a truncated sequence in a name",
         Make::File,
         "Kiwi\xE2\x82         1 1\n",
         "",
         1,
         {"Kiwi\xE2\x82", "", "", "", 1, 1}},
        {"a truncated sequence at the end of the file",
         Make::File,
         entryHead + "Bir\xE2",
         "",
         1,
         {"Apfel", "Bir\xE2", "", "", 3, 1}},
        {"lone continuation bytes at columns 14 to 21",
         Make::File,
         "Apfel        " + c80 + c80 + "3" + c80 + "1" + c80 + c80 + c80 + "\n",
         "",
         1,
         {"Apfel        " + c80 + c80, c80 + c80, "", "", 3, 1}},
        {"a lone continuation byte in column 16",
         Make::File,
         "Apfelbaum    " + std::string(8, '\x80') + "\n",
         "EConvertError: \"\x80\" is an invalid integer",
         1,
         {"Apfelbaum    \x80\x80", std::string(2, '\x80'), "", "", 0, 0}},
        {"CR-only line ends",
         Make::File,
         "Apfel          3 1\rBirne          2 1\r\rKiwi           1 1\r",
         "",
         3,
         {"Kiwi", "", "", "", 1, 1}},
        {"Ctrl-Z at the start", Make::File,
         "\x1A"
         "Apfel          3 1\n",
         "", 0},
        {"Ctrl-Z in a name",
         Make::File,
         "Apfel          3 1\nBir\x1Ane          2 1\n",
         "EConvertError: \"\" is an invalid integer",
         2,
         {"Bir", "", "", "", 0, 0}},
        {"Ctrl-Z after the last line",
         Make::File,
         "Apfel          3 1\r\n\x1A"
         "Birne          2 1\n",
         "",
         1,
         {"Apfel", "", "", "", 3, 1}},
        {"a byte-order mark alone", Make::File, "\xEF\xBB\xBF", "", 0},
        {"a FIFO", Make::Fifo, "", "EInOutError: Access denied", 0},
        {"a directory", Make::Directory, "", "EInOutError: Access denied", 0},
        {"a file without read permission", Make::Unreadable, "Apfel          3 1\n",
         "EInOutError: Access denied", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        if (row.make == Make::Unreadable && geteuid() == 0)
            continue; // root reads every file
        TempWorkingDir dir;
        const std::filesystem::path catalogue = dir.Path() / "data" / "obst.txt";
        // Made here for all rows, since the FIFO and the directory are created without dir.Write.
        std::filesystem::create_directories(catalogue.parent_path());
        switch (row.make) {
        case Make::File:
        case Make::Unreadable:
            // The content has to be written before the permissions are taken away.
            dir.Write("data/obst.txt", row.bytes);
            if (row.make == Make::Unreadable)
                ::chmod(catalogue.c_str(), 0);
            break;
        case Make::Fifo:
            // The owner may read this FIFO, so the expected "Access denied" comes from the kind of
            // file and not from its mode. Without a FIFO the row would test a missing file, so a
            // failure here ends the test.
            ASSERT_EQ(::mkfifo(catalogue.c_str(), 0600), 0);
            break;
        case Make::Directory:
            std::filesystem::create_directory(catalogue);
            break;
        }
        TFruits fruits{};
        EXPECT_EQ(OutcomeWithoutHanging(fruits, catalogue), row.error);
        std::size_t entries = 0;
        // The bound is tested first, as a full table has no empty name to stop at.
        while (entries < fruits.size() && !fruits[entries].Name.empty())
            ++entries;
        EXPECT_EQ(entries, row.entries);
        // With no entries the index below would wrap around. A wrong count has been reported
        // already, and comparing a different entry would only add noise.
        if (entries == 0 || entries != row.entries)
            continue;
        const TFruit& last = fruits[entries - 1];
        EXPECT_EQ(last.Name, row.last.Name);
        EXPECT_EQ(last.AltName1.size(), row.last.AltName1.size());
        // EXPECT_EQ would print both texts on a failure, up to 10 MB each, so the size is compared
        // first and the content only as true or false.
        EXPECT_TRUE(last.AltName1 == row.last.AltName1);
        EXPECT_EQ(last.AltName2, row.last.AltName2);
        EXPECT_EQ(last.SimilarTo, row.last.SimilarTo);
        EXPECT_EQ(last.Pictures, row.last.Pictures);
        EXPECT_EQ(last.Group, row.last.Group);
    }
}
