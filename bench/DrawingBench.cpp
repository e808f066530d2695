// Drawing a question: the rejection draws over the 50 slots are the hot part
// when a small group leaves few fruits to choose from.
#include "quiz/QuestionDrawing.h"

#include <benchmark/benchmark.h>

namespace {

QuizState GroupOneQuiz() {
    QuizState state;
    for (int i = 0; i < FruitSlots; ++i) {
        state.aFruits[i].Name = "Frucht" + std::to_string(i);
        state.aFruits[i].Pictures = 3;
        state.aFruits[i].Group = i < 15 ? 1 : i < 30 ? 2 : 3;
    }
    state.iGroup = 1;
    state.iFruitsMax = 15;
    return state;
}

void DrawWholeQuiz(benchmark::State& state) {
    TwisterRandom random(7);
    for (auto _ : state) {
        QuizState quiz = GroupOneQuiz();
        while (HasFruitLeft(quiz))
            benchmark::DoNotOptimize(DrawQuestion(quiz, random, "/home/kind"));
    }
}
BENCHMARK(DrawWholeQuiz);

} // namespace
