#include "quizfolder/CatalogueProblems.h"

#include <chrono>
#include <gtest/gtest.h>
#include <sstream>

using namespace quizfolder;

// A rejected line is looked at for a digit that slipped out of its column.
// That look must take time in proportion to the line: a line of 100 000
// characters once took seconds, and pruefen reads whatever file it is given.
TEST(CatalogueProblems, ALongRejectedLineIsCheckedQuickly) {
    std::istringstream file("Sorteaa        xx" + std::string(100000, 'a') + "\n");
    const CatalogueListing listing = ReadCatalogueListing(file);

    const auto start = std::chrono::steady_clock::now();
    const Problems problems = FindCatalogueProblems(listing);
    const auto took = std::chrono::steady_clock::now() - start;

    EXPECT_LT(took, std::chrono::seconds(1));
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems.front().line, 1);
    EXPECT_EQ(problems.front().column, 16u);
    EXPECT_TRUE(problems.front().text.starts_with(
        "In Spalte 16 muss die Bildanzahl stehen (eine Ziffer 1–9); hier steht „x“."))
        << problems.front().text;
}

// Where a digit stands one column off, the message says which way it moved.
TEST(CatalogueProblems, ADigitOutOfItsColumnIsFound) {
    const struct {
        const char* line;
        const char* hint;
    } cases[] = {
        {"Sorteaa       1 1", "Die Ziffer steht in Spalte 15: davor fehlt 1 Zeichen."},
        {"Sorteaa         1 1", "Die Ziffer steht in Spalte 17: davor steht 1 Zeichen zu viel."},
        {"Sorteaa        1 x", ""},
    };
    for (const auto& c : cases) {
        std::istringstream file(std::string(c.line) + "\n");
        const Problems problems = FindCatalogueProblems(ReadCatalogueListing(file));
        ASSERT_FALSE(problems.empty()) << c.line;
        if (*c.hint)
            EXPECT_NE(problems.front().text.find(c.hint), std::string::npos)
                << c.line << "\n"
                << problems.front().text;
        else
            EXPECT_EQ(problems.front().text.find("Die Ziffer steht"), std::string::npos)
                << problems.front().text;
    }
}
