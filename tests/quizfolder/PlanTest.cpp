// The plans' own rules, on catalogues in memory.
#include "quizfolder/CatalogueEdit.h"
#include "quizfolder/ReplacePlan.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace quizfolder;

namespace {

CatalogueListing ListingOf(const std::string& bytes) {
    std::istringstream in(bytes);
    return ReadCatalogueListing(in);
}

} // namespace

// Columns 17 and 19 are not read by the quiz; an update keeps their bytes.
TEST(CatalogueEdit, AnUpdateKeepsTheUnreadColumns) {
    struct Case {
        const char* line;
        std::optional<std::string> extras;
        const char* updated;
    };
    for (const Case& c : {
             Case{"Kiwi           1x1y*Apfel", std::nullopt, "Kiwi           2x1y*Apfel"},
             Case{"Kiwi           1x1yNuss", "Birne,Quitte", "Kiwi           2x1yBirne,Quitte"},
             Case{"Kiwi           1 1", "*Apfel", "Kiwi           2 1 *Apfel"},
             Case{"Kiwi           1x1yNuss", "", "Kiwi           2x1"},
         }) {
        SCOPED_TRACE(c.line);
        const CatalogueListing listing = ListingOf(std::string(c.line) + "\n");
        EXPECT_EQ(UpdateLine(listing.lines[0], 2, 1, c.extras).line, c.updated);
    }
}

// The quiz follows a look-alike link only to a fruit of exactly that name.
TEST(ReplacePlan, NotesALinkToAFruitOfAnotherSpelling) {
    const CatalogueListing listing = ListingOf("Apfel          1 1\nKiwi           1 1\n");
    ReplaceRequest request;
    request.oldName = "Kiwi";
    request.fruit.name = "Quitte";
    for (const auto& [link, noted] : {std::pair{"Apfel", false}, std::pair{"apfel", true}}) {
        SCOPED_TRACE(link);
        request.fruit.looksLike = link;
        request.fruit.extras = std::string("*") + link;
        const ReplacePlan plan =
            PlanReplace(listing, request, "/quiz", [](const std::string&) { return false; });
        EXPECT_EQ(plan.reports.size(), noted ? 1u : 0u);
    }
}
