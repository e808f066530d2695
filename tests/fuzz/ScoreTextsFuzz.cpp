// The score texts over any pair of counts: no undefined behaviour for any int,
// and the texts keep their form (five characters for 0..999, the rating
// between 0 and 100 when 0 <= correct <= questions).
#include "quiz/AnswerEvaluation.h"
#include "quiz/PadNumber.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

namespace {

void Require(bool condition, const char* what) {
    if (!condition) {
        std::cerr << "score text invariant broken: " << what << '\n';
        std::abort();
    }
}

// Spaces, then the decimal value, then the suffix; five characters wide for
// 0..999 with the last digit in place five (no suffix) or four (one character).
void CheckPadded(std::int64_t value, const std::string& suffix) {
    const std::string text = PadNumber(value, suffix);
    const std::string digits = std::to_string(value);
    Require(text.size() >= digits.size() + suffix.size() + 1, "at least one space in front");
    Require(text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0, "suffix last");
    Require(text.compare(text.size() - suffix.size() - digits.size(), digits.size(), digits) == 0,
            "decimal value before the suffix");
    Require(text.find_first_not_of(' ') == text.size() - suffix.size() - digits.size(),
            "only spaces in front");
    if (value >= 0 && value <= 999)
        Require(text.size() == 5, "five characters for 0..999");
}

std::int32_t Take(const std::uint8_t*& data, std::size_t& size) {
    std::uint32_t bits = 0;
    const std::size_t n = size < sizeof bits ? size : sizeof bits;
    std::memcpy(&bits, data, n);
    data += n;
    size -= n;
    return static_cast<std::int32_t>(bits);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::int32_t questions = Take(data, size);
    const std::int32_t correct = Take(data, size);

    for (const std::int64_t value : {std::int64_t{questions}, std::int64_t{correct}}) {
        CheckPadded(value, "");
        CheckPadded(value, "%");
    }

    const std::int64_t rating = Rating(correct, questions);
    if (questions == 0)
        Require(rating == 0, "no rating before the first question");
    if (correct >= 0 && correct <= questions && questions > 0)
        Require(rating >= 0 && rating <= 100, "rating in percent");

    const auto texts = ScoreTexts(questions, correct);
    Require(texts[0] == PadNumber(questions, ""), "question count");
    Require(texts[1] == PadNumber(correct, ""), "right answers");
    Require(texts[2] == PadNumber(std::int64_t{questions} - correct, ""), "wrong answers");
    Require(texts[3] == PadNumber(rating, "%"), "rating with a percent sign");
    if (correct >= 0 && correct <= questions && questions <= 999)
        for (const std::string& text : texts)
            Require(text.size() == 5, "a quiz's texts fill five places");
    return 0;
}
