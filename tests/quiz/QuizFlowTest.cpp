/*
 * Drives the quiz flow against a fake view that writes the calls down as text, so that a whole
 * scene can be compared as one ordered list. Scripted random numbers fix which fruit is asked,
 * which pictures surround it and where the right one goes. NewQuiz runs before AskQuestion, since
 * the counter's total comes from the size it sets; both change the shared QuizState, which is
 * checked beside the calls. The answer test needs no state: JudgeAnswer works out an outcome and
 * ShowAnswer plays it to the view.
 */
#include "quiz/QuizFlow.h"

#include "FruitTable.h"
#include "quiz/QuestionDrawing.h"

#include <gtest/gtest.h>
#include <map>
#include <stdexcept>

namespace {

// Records what the quiz shows, one line per call; fails loading a chosen path.
class RecordingView : public QuizView {
public:
    std::vector<std::string> calls;
    std::string failingPath;

    void SetQuestionText(const std::string& text) override { calls.push_back("question " + text); }
    void ShowCounter(const std::string& text) override { calls.push_back("counter " + text); }
    void HideCounter() override { calls.push_back("hide counter"); }
    void HideFrame() override { calls.push_back("hide frame"); }
    void ClearPicture(int p) override { calls.push_back("clear " + std::to_string(p)); }
    // Throws before recording, so a failed load leaves no line and the list ends with the last
    // call that worked.
    void LoadPicture(int p, const std::string& path) override {
        if (path == failingPath)
            throw std::runtime_error("cannot load");
        calls.push_back("load " + std::to_string(p) + " " + path);
    }
    void ClearScores() override { calls.push_back("clear scores"); }
    void SetStartEnabled(bool on) override { calls.push_back(on ? "enable" : "disable"); }
    void ShowEndMessage() override { calls.push_back("end message"); }
    // Keeps only left and top of the four bars, in array order.
    void PlaceFrame(const std::array<BarPlace, 4>& bars) override {
        std::string call = "place frame";
        for (const BarPlace& bar : bars)
            call += " " + std::to_string(bar.left) + "," + std::to_string(bar.top);
        calls.push_back(call);
    }
    void ShowFrame(std::uint32_t colour) override {
        calls.push_back("show frame " + std::to_string(colour));
    }
    void ShowScores(const std::array<std::string, 4>& texts) override {
        calls.push_back("scores " + texts[0] + "|" + texts[1] + "|" + texts[2] + "|" + texts[3]);
    }
};

// Returns a state whose quiz of the given group has just begun. The calls made by NewQuiz go to a
// local view that is dropped, so a test's own view starts with an empty list.
QuizState ReadyQuiz(int group) {
    QuizState state;
    state.aFruits = FullFruitTable();
    state.iGroupSel = group;
    RecordingView view;
    NewQuiz(state, view);
    return state;
}

} // namespace

TEST(QuizFlow, NewQuizResetsEverythingAndKeepsTheSizeForAnUnknownGroup) {
    QuizState state;
    state.aFruits = FullFruitTable();
    state.iGroupSel = 2;
    // These five fields start with values other than the expected ones, so a reset that skipped
    // one of them would fail.
    state.iFruitsMax = 15;
    state.iQuestion = 9;
    state.iCorrect = 4;
    state.bQuestion = true;
    state.aDone[3] = true;
    RecordingView view;
    NewQuiz(state, view);
    EXPECT_EQ(state.iGroup, 2);
    EXPECT_EQ(state.iFruitsMax, 30);
    EXPECT_EQ(state.iQuestion, 0);
    EXPECT_EQ(state.iCorrect, 0);
    EXPECT_FALSE(state.bQuestion);
    EXPECT_FALSE(state.aDone[3]);
    const std::vector<std::string> expected = {"question Welches dieser Bilder zeigt ...?",
                                               "clear 0",
                                               "clear 1",
                                               "clear 2",
                                               "clear 3",
                                               "clear 4",
                                               "clear 5",
                                               "clear 6",
                                               "clear 7",
                                               "hide frame",
                                               "hide counter",
                                               "clear scores",
                                               "enable"};
    EXPECT_EQ(view.calls, expected);

    // No group chosen (start-up failed before choosing one): the size stays.
    state.iGroupSel = 0;
    // The same state goes in again, so 30 is the size left by the first call with group 2.
    NewQuiz(state, view);
    EXPECT_EQ(state.iGroup, 0);
    EXPECT_EQ(state.iFruitsMax, 30);
}

// The length of a quiz by its group: 15, 30 or 50 questions.
TEST(QuizFlow, AQuizOfEachGroupHasItsNumberOfQuestions) {
    const std::map<int, int> questions{{1, 15}, {2, 30}, {3, 50}};
    for (const auto& [group, size] : questions)
        EXPECT_EQ(ReadyQuiz(group).iFruitsMax, size) << "group " << group;
}

TEST(QuizFlow, AskingShowsCounterQuestionAndPicturesThenOpensTheQuestion) {
    QuizState state = ReadyQuiz(1);
    ScriptedRandom random({0}); // Apfel
    RecordingView view;
    AskQuestion(state, random, view, "/w");
    // Three calls for counter, frame and question, eight for picture places 0 to 7, one for the
    // right picture laid over its place and one for disabling the start: 13 in all, so the right
    // picture is call 11 and the last is call 12.
    ASSERT_EQ(view.calls.size(), 3u + 8u + 1u + 1u);
    EXPECT_EQ(view.calls[0], "counter Frucht 1/15");
    EXPECT_EQ(view.calls[1], "hide frame");
    EXPECT_EQ(view.calls[2], "question Welches dieser Bilder zeigt die Frucht APFEL?");
    // rfind with start 0 can match at the beginning alone, so this checks a prefix and leaves the
    // end of the file name open. The place is read from iImage instead of being assumed.
    EXPECT_EQ(view.calls[11].rfind("load " + std::to_string(state.iImage) + " /w/data/apfel", 0),
              0u);
    EXPECT_EQ(view.calls[12], "disable");
    EXPECT_TRUE(state.bQuestion);
    EXPECT_EQ(state.sFruit, "Apfel");
}

TEST(QuizFlow, AFailingPictureStopsTheQuestionButCountsIt) {
    QuizState state = ReadyQuiz(1);
    state.iImage = 6;
    // Apfel asked; position 0 shows Orange (picture 1), which fails to load.
    ScriptedRandom random({0, 1, 0});
    RecordingView view;
    view.failingPath = "/w/data/orange.jpg";
    // The exception reaches the caller. By then the count, aDone and sFruit are set, while
    // bQuestion turns true only after the pictures, so a half-shown question is not open.
    EXPECT_THROW(AskQuestion(state, random, view, "/w"), std::runtime_error);
    const std::vector<std::string> expected = {
        "counter Frucht 1/15", "hide frame",
        "question Welches dieser Bilder zeigt die Frucht APFEL?"};
    EXPECT_EQ(view.calls, expected);
    EXPECT_EQ(state.iQuestion, 1);
    EXPECT_TRUE(state.aDone[0]);
    EXPECT_EQ(state.sFruit, "Apfel");
    EXPECT_FALSE(state.bQuestion);
    EXPECT_EQ(state.iImage, 6); // the right place was never reached

    // The next question counts on and asks another fruit.
    view.failingPath.clear();
    view.calls.clear();
    // The same random source runs on; aDone[0] keeps Apfel from being asked a second time.
    AskQuestion(state, random, view, "/w");
    EXPECT_EQ(view.calls[0], "counter Frucht 2/15");
    EXPECT_NE(state.sFruit, "Apfel");
    EXPECT_TRUE(state.bQuestion);
}

TEST(QuizFlow, NoFruitLeftEndsTheQuizInsteadOfDrawingForever) {
    QuizState state = ReadyQuiz(1);
    for (int i = 0; i < 15; ++i)
        state.aDone[i] = true; // e.g. the last question failed on a picture
    state.iQuestion = 15;
    // A real generator instead of a script: drawing again and again until an unasked fruit turns
    // up would never return here, and the test would hang.
    TwisterRandom random;
    RecordingView view;
    AskQuestion(state, random, view, "/w");
    EXPECT_EQ(view.calls, (std::vector<std::string>{"disable", "end message"}));
    // Ending the quiz does not count as a sixteenth question.
    EXPECT_EQ(state.iQuestion, 15);
    EXPECT_FALSE(state.bQuestion);
}

TEST(QuizFlow, TooFewFruitsLeaveUnfilledPositionsEmpty) {
    QuizState state;
    // Group 9 lies above the chosen group 1, so these slots take no part; that leaves the two
    // fruits set next.
    for (auto& slot : state.aFruits)
        slot.Group = 9;
    state.aFruits[0] = {"Apfel", "", "", "", 1, 1};
    state.aFruits[1] = {"Birne", "", "", "", 1, 1};
    state.iGroupSel = 1;
    RecordingView view;
    NewQuiz(state, view);
    view.calls.clear();
    // The first 0 asks Apfel. For position 0, 1 picks Birne and 0 its picture. Apfel may not stand
    // among the wrong pictures and Birne is used up, so positions 1 to 7 draw no number and are
    // cleared. The 3 is then the place of the right picture, loaded after that place was cleared.
    ScriptedRandom random({0, /*pos 0*/ 1, 0, /*place*/ 3});
    AskQuestion(state, random, view, "/w");
    const std::vector<std::string> expected = {
        "counter Frucht 1/15",
        "hide frame",
        "question Welches dieser Bilder zeigt die Frucht APFEL?",
        "load 0 /w/data/birne.jpg",
        "clear 1",
        "clear 2",
        "clear 3",
        "clear 4",
        "clear 5",
        "clear 6",
        "clear 7",
        "load 3 /w/data/apfel.jpg",
        "disable"};
    EXPECT_EQ(view.calls, expected);
}

TEST(QuizFlow, AnAnswerShowsFrameAndScoresThenEnablesFrageOrEndsTheQuiz) {
    struct Case {
        int questions;
        int correctBefore;
        std::vector<std::string> lastCalls;
    };
    // The cases differ in the number of questions asked: 14 of 15 leaves one to go, 15 of 15 ends
    // the quiz.
    const Case cases[] = {
        {14, 3, {"enable"}},
        {15, 3, {"disable", "end message"}},
    };
    for (const Case& c : cases) {
        // Both places are 2, so the answer is right and the count goes from 3 to 4. The rectangle
        // is left 425, top 96, width 200, height 300.
        const AnswerOutcome outcome =
            JudgeAnswer(2, 2, {425, 96, 200, 300}, c.questions, 15, c.correctBefore);
        EXPECT_EQ(outcome.correct, c.correctBefore + 1);
        RecordingView view;
        bool questionOpen = true;
        ShowAnswer(outcome, questionOpen, view);
        EXPECT_FALSE(questionOpen);
        // The second bar starts at 96 + 300 - 5 = 391 and the fourth at 425 + 200 - 5 = 620, so
        // both lie inside the picture's edge. 65280 is 0x00FF00, green. The score texts come from
        // the outcome itself, so this checks their order and not their wording.
        std::vector<std::string> expected = {
            "place frame 425,96 425,391 425,96 620,96", "show frame 65280",
            "scores " + outcome.scoreTexts[0] + "|" + outcome.scoreTexts[1] + "|" +
                outcome.scoreTexts[2] + "|" + outcome.scoreTexts[3]};
        expected.insert(expected.end(), c.lastCalls.begin(), c.lastCalls.end());
        EXPECT_EQ(view.calls, expected) << c.questions;
    }
}
