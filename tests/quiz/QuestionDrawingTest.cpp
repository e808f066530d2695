#include "quiz/QuestionDrawing.h"

#include "FruitTable.h"
#include "quiz/PicturePath.h"
#include "quiz/QuizState.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

const std::string Dir = "/quiz";

// Questions of a quiz by group: 15, 30, 50.
int SizeOf(int group) {
    return group == 1 ? 15 : group == 2 ? 30 : 50;
}

// {shown, asked} of FullFruitTable(): Mandarine and Bitterorange look like
// Orange, Limette like Zitrone.
const std::set<std::pair<int, int>> LookAlike{{15, 1}, {30, 1}, {16, 4}};

QuizState StateFor(int group, TFruits fruits = FullFruitTable()) {
    QuizState state;
    state.aFruits = std::move(fruits);
    state.iGroup = group;
    state.iFruitsMax = SizeOf(group);
    return state;
}

// The entry of FullFruitTable() whose picture a path shows.
int EntryOfPath(const std::string& path) {
    static const std::map<std::string, int> entries = [] {
        std::map<std::string, int> byPath;
        const TFruits fruits = FullFruitTable();
        for (int i = 0; i < FruitSlots; ++i)
            for (int number = 1; number <= 9; ++number)
                byPath.emplace(PicturePath(Dir, fruits[i].Name, number), i);
        return byPath;
    }();
    const auto found = entries.find(path);
    return found == entries.end() ? -1 : found->second;
}

} // namespace

TEST(QuestionDrawing, AQuizAsksEveryFruitOfItsGroupOnceWithEightDistinctPictures) {
    for (const int group : {1, 2, 3}) {
        SCOPED_TRACE(group);
        QuizState state = StateFor(group);
        TwisterRandom random(group * 7919u);
        std::set<int> asked;
        for (int q = 1; q <= state.iFruitsMax; ++q) {
            ASSERT_TRUE(HasFruitLeft(state));
            const DrawnQuestion question = DrawQuestion(state, random, Dir);
            const TFruit& fruit = state.aFruits[question.asked];
            EXPECT_EQ(state.iQuestion, q);
            EXPECT_EQ(question.counterText,
                      "Frucht " + std::to_string(q) + "/" + std::to_string(SizeOf(group)));
            EXPECT_LE(fruit.Group, group);
            EXPECT_TRUE(asked.insert(question.asked).second) << "asked twice";
            EXPECT_TRUE(state.aDone[question.asked]);
            EXPECT_EQ(state.sFruit, fruit.Name);

            std::array<int, PicturePositions> entries{};
            for (int p = 0; p < PicturePositions; ++p) {
                ASSERT_TRUE(question.otherPictures[p].has_value());
                entries[p] = EntryOfPath(*question.otherPictures[p]);
                ASSERT_GE(entries[p], 0) << *question.otherPictures[p];
                const TFruit& other = state.aFruits[entries[p]];
                EXPECT_LE(other.Group, group) << other.Name;
                EXPECT_NE(entries[p], question.asked);
                EXPECT_FALSE(LookAlike.count({entries[p], question.asked}))
                    << other.Name << " looks like the asked";
            }
            EXPECT_EQ(std::set<int>(entries.begin(), entries.end()).size(), 8u);
            EXPECT_EQ(EntryOfPath(question.rightPicture), question.asked);
            EXPECT_GE(question.rightPlace, 0);
            EXPECT_LT(question.rightPlace, 8);
        }
        EXPECT_EQ(asked.size(), static_cast<std::size_t>(SizeOf(group)));
        EXPECT_FALSE(HasFruitLeft(state));
    }
}

TEST(QuestionDrawing, AFruitThatLooksLikeTheAskedOneIsNeverShown) {
    // Orange is asked; Mandarine and Bitterorange look like it. The reverse
    // link does not hold: Orange may appear when Mandarine is asked.
    bool orangeBesideMandarine = false;
    for (std::uint32_t seed = 0; seed < 300; ++seed) {
        for (const int asked : {1, 15}) {
            QuizState state = StateFor(3);
            state.aDone.fill(true);
            state.aDone[asked] = false;
            ScriptedRandom random({}, seed);
            const DrawnQuestion question = DrawQuestion(state, random, Dir);
            for (const auto& path : question.otherPictures) {
                const int entry = EntryOfPath(*path);
                if (asked == 1)
                    ASSERT_TRUE(entry != 15 && entry != 30) << *path;
                else
                    orangeBesideMandarine |= entry == 1;
            }
        }
    }
    EXPECT_TRUE(orangeBesideMandarine);
}

TEST(QuestionDrawing, ShownNameAndCapitalsFollowTheAlternativeNames) {
    struct Case {
        int entry;
        int nameDraw; // -1: no draw is made
        int bound;
        std::string question;
    };
    const Case cases[] = {
        {0, -1, 0, "Welches dieser Bilder zeigt die Frucht APFEL?"},
        {1, 0, 2, "Welches dieser Bilder zeigt die Frucht ORANGE?"},
        {1, 1, 2, "Welches dieser Bilder zeigt die Frucht APFELSINE?"},
        {2, 1, 3, "Welches dieser Bilder zeigt die Frucht ERDBEEREN?"},
        {2, 2, 3, "Welches dieser Bilder zeigt die Frucht BEERE?"},
        {3, -1, 0, "Welches dieser Bilder zeigt die Frucht SÜSSKIRSCHE?"},
        {4, -1, 0, "Welches dieser Bilder zeigt die Frucht ZITRONE?"}, // only AltName2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        QuizState state = StateFor(1);
        std::deque<int> script = {c.entry};
        if (c.nameDraw >= 0)
            script.push_back(c.nameDraw);
        ScriptedRandom random(script);
        const DrawnQuestion question = DrawQuestion(state, random, Dir);
        EXPECT_EQ(question.questionText, c.question);
        ASSERT_GE(random.bounds.size(), 2u);
        if (c.nameDraw >= 0)
            EXPECT_EQ(random.bounds[1], c.bound);
        else
            EXPECT_EQ(random.bounds[1], FruitSlots); // straight on to the pictures
    }
}

TEST(QuestionDrawing, NamesAreShownInFairShares) {
    std::map<std::string, int> counts;
    TwisterRandom random(42);
    for (int i = 0; i < 3000; ++i) {
        QuizState state = StateFor(1);
        state.aDone.fill(true);
        state.aDone[2] = false; // Erdbeere with two alternative names
        counts[DrawQuestion(state, random, Dir).shownName]++;
    }
    for (const char* name : {"Erdbeere", "Erdbeeren", "Beere"})
        EXPECT_NEAR(counts[name], 1000, 120) << name;
}

TEST(QuestionDrawing, DrawsComeInTheOrderTheQuestionIsShown) {
    QuizState state = StateFor(1);
    // Tries 20 (not eligible in group 1: rejected) then 1 (Orange); name draw;
    // then per position: tries, picture number; then place and picture number.
    ScriptedRandom random({20, 1, 1, /*pos 0*/ 1, 15, 0, 0, /*pos 1*/ 0, 2});
    const DrawnQuestion question = DrawQuestion(state, random, Dir);
    EXPECT_EQ(question.asked, 1);
    EXPECT_EQ(question.shownName, "Apfelsine");
    // Position 0: 1 is the asked fruit, 15 is not in group 1, 0 (Apfel) is
    // taken with picture 1; position 1: 0 is taken already, 2 (Erdbeere).
    EXPECT_EQ(*question.otherPictures[0], Dir + "/data/apfel.jpg");
    EXPECT_EQ(*question.otherPictures[1], Dir + "/data/erdbeere.jpg");
    const std::vector<int> start = {50, 50, 2, 50, 50, 50, 3, 50, 50, 1};
    ASSERT_GE(random.bounds.size(), start.size());
    EXPECT_TRUE(std::equal(start.begin(), start.end(), random.bounds.begin()));
    // The last two draws: the right place, then the asked fruit's picture.
    const auto n = random.bounds.size();
    EXPECT_EQ(random.bounds[n - 2], 8);
    EXPECT_EQ(random.bounds[n - 1], 2);
}

TEST(QuestionDrawing, PicturePathsUseLowerCaseNamesAndNumbersFromTwo) {
    std::set<std::string> apfel;
    TwisterRandom random(3);
    for (int i = 0; i < 200; ++i) {
        QuizState state = StateFor(1);
        state.aDone.fill(true);
        state.aDone[0] = false;
        apfel.insert(DrawQuestion(state, random, Dir).rightPicture);
    }
    EXPECT_EQ(apfel, (std::set<std::string>{"/quiz/data/apfel.jpg", "/quiz/data/apfel2.jpg",
                                            "/quiz/data/apfel3.jpg"}));
    EXPECT_EQ(PicturePath("/w", "Süßkirsche", 1), "/w/data/süßkirsche.jpg");
    EXPECT_EQ(PicturePath("/w", "Zitrone", 0), "/w/data/zitrone.jpg");
    EXPECT_EQ(PicturePath("/w", "KÜRBIS", 9), "/w/data/kürbis9.jpg");
    EXPECT_EQ(PicturePath("/w", "Obst\\Apfel", 2), "/w/data/obst/apfel2.jpg");
    EXPECT_EQ(PicturePath("/w", "", 1), "/w/data/.jpg");
}

TEST(QuestionDrawing, EmptySlotsTakePartAndTooFewFruitsLeavePositionsEmpty) {
    TFruits fruits{};
    fruits[0] = {"Apfel", "", "", "", 1, 1};
    fruits[1] = {"Birne", "", "", "", 1, 1};
    fruits[2] = {"Nuss", "", "", "", 1, 5}; // group 5: never in a quiz
    // 48 empty slots take part: asking one gives an empty name.
    QuizState state = StateFor(1, fruits);
    ScriptedRandom random({10});
    DrawnQuestion question = DrawQuestion(state, random, Dir);
    EXPECT_EQ(question.questionText, "Welches dieser Bilder zeigt die Frucht ?");
    EXPECT_EQ(question.rightPicture, "/quiz/data/.jpg");
    // An empty looks-like link names no fruit: beside an asked empty slot every
    // position still gets a picture.
    for (int p = 0; p < PicturePositions; ++p)
        EXPECT_TRUE(question.otherPictures[p].has_value()) << p;

    // With the empty slots asked already and only two fruits left, an asked
    // fruit has one other to show: the remaining positions stay empty.
    TFruits few{};
    for (auto& slot : few)
        slot.Group = 9;
    few[0] = {"Apfel", "", "", "", 1, 1};
    few[1] = {"Birne", "", "", "", 1, 1};
    few[2] = {"Quitte", "", "", "Apfel", 1, 1};
    state = StateFor(1, few);
    state.aDone[1] = state.aDone[2] = true;
    question = DrawQuestion(state, random, Dir);
    EXPECT_EQ(question.asked, 0);
    EXPECT_EQ(*question.otherPictures[0], "/quiz/data/birne.jpg");
    for (int p = 1; p < PicturePositions; ++p)
        EXPECT_FALSE(question.otherPictures[p].has_value());
}
