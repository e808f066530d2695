#pragma once

#include "quiz/Fruits.h"
#include "quiz/RandomSource.h"

#include <deque>
#include <string>
#include <vector>

// A full table like a real catalogue: 15 fruits of group 1, 15 of group 2,
// 20 of group 3, with alternative names, looks-like links and umlaut names.
inline TFruits FullFruitTable() {
    TFruits fruits{};
    for (int i = 0; i < FruitSlots; ++i) {
        fruits[i].Name = "Frucht" + std::to_string(i);
        fruits[i].Pictures = i % 4;
        fruits[i].Group = i < 15 ? 1 : i < 30 ? 2 : 3;
    }
    fruits[0] = {"Apfel", "", "", "", 3, 1};
    fruits[1] = {"Orange", "Apfelsine", "", "", 2, 1};
    fruits[2] = {"Erdbeere", "Erdbeeren", "Beere", "", 1, 1};
    fruits[3] = {"Süßkirsche", "", "", "", 1, 1};
    fruits[4] = {"Zitrone", "", "Limone", "", 0, 1};
    fruits[15] = {"Mandarine", "", "", "Orange", 3, 2};
    fruits[16] = {"Limette", "", "", "Zitrone", 1, 2};
    fruits[30] = {"Bitterorange", "", "", "Orange", 1, 3};
    fruits[31] = {"Kürbis", "", "", "", 2, 3};
    return fruits;
}

// Replays given draws first, then falls back to a seeded generator; records
// the bound of every draw so tests can check their order.
class ScriptedRandom : public RandomSource {
public:
    explicit ScriptedRandom(std::deque<int> script = {}, std::uint32_t seed = 1)
        : script_(std::move(script)), fallback_(seed) {}

    void Seed(std::uint32_t) override {} // a test keeps its own sequence

    int Below(int n) override {
        bounds.push_back(n);
        if (script_.empty())
            return fallback_.Below(n);
        const int value = script_.front();
        script_.pop_front();
        return value;
    }

    std::vector<int> bounds;

private:
    std::deque<int> script_;
    TwisterRandom fallback_;
};
