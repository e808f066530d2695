/*
 * Compares whole German sentences, built from counts, with their expected wording. Each test lists
 * pairs of a produced and an expected text and hands them to one helper that compares them. The
 * counts are chosen around the points where the grammar or the advice changes: none, one, several,
 * and one short of enough. Missing amounts are worked out by the functions under test, so the
 * expected texts also check that arithmetic.
 */
#include "quizfolder/CountedMessages.h"

#include <gtest/gtest.h>

using namespace quizfolder;

namespace {

// One pair to compare. The produced text is already computed when the list is built, before any
// comparison runs.
struct Said {
    std::string actual;
    std::string expected;
};

// EXPECT_EQ carries on after a mismatch, so one run reports all wrong sentences of a list. The
// cases need no label, as a failure prints both texts.
void ExpectEach(const std::vector<Said>& cases) {
    for (const Said& c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

} // namespace

// Each counted thing for 0, 1 and 2: the singular only for one, and a sentence
// of its own where a count of 0 or 1 needs one.
TEST(CountedMessages, FruitsMissingFromTheFiftyPlaces) {
    // The sentence on the empty places, one or many.
    const std::string many = " leeren Plätze werden trotzdem abgefragt, ohne Namen und mit dem "
                             "Bild „data/.jpg“, das es nicht gibt; die Fragen danach brechen mit "
                             "einer Fehlermeldung ab. Bitte ";
    // Used when exactly one place is empty: noun, verb and "die Frage danach" all change, so this
    // is a sentence of its own and not the plural one with a 1 put in.
    const std::string one = "Der leere Platz wird trotzdem abgefragt, ohne Namen und mit dem Bild "
                            "„data/.jpg“, das es nicht gibt; die Frage danach bricht mit einer "
                            "Fehlermeldung ab. Bitte ";
    const std::string command = " ergänzen: lumivora-katalog hinzufuegen FOTO NAME GRUPPE";
    // The number of empty places is 50 minus the fruits: 48 leaves 2 and the plural sentence, 49
    // leaves 1 and the singular one. The same number is repeated in the request at the end.
    ExpectEach({
        {TooFewFruitsText(0), "Der Katalog hat keine Frucht, das Quiz hat aber immer 50 Plätze. "
                              "Die 50" +
                                  many + "50 Früchte" + command},
        {TooFewFruitsText(1), "Der Katalog hat nur 1 Frucht, das Quiz hat aber immer 50 Plätze. "
                              "Die 49" +
                                  many + "49 Früchte" + command},
        {TooFewFruitsText(48), "Der Katalog hat nur 48 Früchte, das Quiz hat aber immer 50 "
                               "Plätze. Die 2" +
                                   many + "2 Früchte" + command},
        {TooFewFruitsText(49), "Der Katalog hat nur 49 Früchte, das Quiz hat aber immer 50 "
                               "Plätze. " +
                                   one + "1 Frucht" + command},
    });
}

// The arguments are group, questions in a round and fruits that can be asked. The missing number
// is the difference, as in 15 - 1 = 14 or 50 - 49 = 1, and the last one turns "fehlen" into
// "fehlt". A group also draws on the lower ones, so group 2 names groups 1 and 2. With no fruit
// the round ends before the first question instead of after a number of them.
TEST(CountedMessages, GroupTooSmallForItsQuestions) {
    ExpectEach({
        {GroupTooSmallText(1, 15, 0),
         "Eine Runde der Gruppe 1 stellt 15 Fragen, aber keine Frucht gehört zur Gruppe 1: es "
         "endet "
         "schon vor der ersten Frage. In Gruppe 1 fehlen 15 Früchte. Bitte bei 15 Früchten einer "
         "anderen Gruppe in Spalte 18 die Gruppe 1 eintragen oder sie durch neue ersetzen: "
         "lumivora-katalog "
         "ersetzen ALT NEU FOTO 1"},
        {GroupTooSmallText(1, 15, 1),
         "Eine Runde der Gruppe 1 stellt 15 Fragen, aber nur 1 Frucht gehört zur Gruppe 1: es "
         "endet "
         "schon nach 1 Frage. In Gruppe 1 fehlen 14 Früchte. Bitte bei 14 Früchten einer anderen "
         "Gruppe in Spalte 18 die Gruppe 1 eintragen oder sie durch neue ersetzen: "
         "lumivora-katalog ersetzen "
         "ALT NEU FOTO 1"},
        {GroupTooSmallText(2, 30, 2),
         "Eine Runde der Gruppe 2 stellt 30 Fragen, aber nur 2 Früchte gehören zu den Gruppen 1 "
         "und "
         "2: es endet schon nach 2 Fragen. In den Gruppen 1 und 2 fehlen 28 Früchte. Bitte bei 28 "
         "Früchten einer anderen Gruppe in Spalte 18 die Gruppe 1 oder 2 eintragen oder sie durch "
         "neue "
         "ersetzen: lumivora-katalog ersetzen ALT NEU FOTO 2"},
        {GroupTooSmallText(3, 50, 49),
         "Eine Runde der Gruppe 3 stellt 50 Fragen, aber nur 49 Früchte gehören zu den Gruppen 1 "
         "bis 3: es endet schon nach 49 Fragen. In den Gruppen 1 bis 3 fehlt 1 Frucht. Bitte bei "
         "1 Frucht einer anderen Gruppe in Spalte 18 die Gruppe 1, 2 oder 3 eintragen oder sie "
         "durch eine "
         "neue ersetzen: lumivora-katalog ersetzen ALT NEU FOTO 3"},
    });
}

// The last argument is how many fruits carry a reference to the asked one, and the advice names
// the smaller of that and the number missing. With 1 of 8 there are 7 missing but 1 reference, so
// 1 is to be deleted; with 2 of 8 there are 6 missing and 9 references, so 6 are. Without
// references the advice is left out.
TEST(CountedMessages, TooFewOtherFruitsBesideTheAskedOne) {
    ExpectEach({
        {TooFewOtherPicturesText(1, "Kiwi", 0, 8, 0),
         "Fragt eine Runde der Gruppe 1 nach „Kiwi“, gibt es keine andere Frucht, die nicht wie "
         "„Kiwi“ aussieht; eine Frage braucht 8 solche Früchte, sonst bleiben Bildplätze leer."},
        {TooFewOtherPicturesText(1, "Kiwi", 1, 8, 1),
         "Fragt eine Runde der Gruppe 1 nach „Kiwi“, gibt es nur 1 andere Frucht, die nicht wie "
         "„Kiwi“ aussieht; eine Frage braucht 8 solche Früchte, sonst bleiben Bildplätze leer. "
         "Bitte bei 1 "
         "Frucht den Verweis „*Kiwi“ löschen."},
        {TooFewOtherPicturesText(2, "Kiwi", 2, 8, 9),
         "Fragt eine Runde der Gruppe 2 nach „Kiwi“, gibt es nur 2 andere Früchte, die nicht wie "
         "„Kiwi“ aussehen; eine Frage braucht 8 solche Früchte, sonst bleiben Bildplätze leer. "
         "Bitte bei 6 "
         "Früchten den Verweis „*Kiwi“ löschen."},
    });
}

// The numbers are the promised and the existing pictures, followed by the last file present and
// the first one missing. For 4 and 2, two are missing and the command continues with --bild 3, one
// past those present. A single picture is named outright, several as a range with "bis" and "ab".
// A name with a blank is quoted in the command.
TEST(CountedMessages, PicturesTheCountPromises) {
    ExpectEach({
        {PictureCountTooHighText("Kiwi", 2, 1, "data/kiwi.jpg", "data/kiwi2.jpg"),
         "Die Bildanzahl ist 2, es gibt aber nur 1 Bild („data/kiwi.jpg“): „data/kiwi2.jpg“ fehlt. "
         "Bitte in Spalte 16 die Bildanzahl auf 1 setzen, oder das Bild ergänzen: "
         "lumivora-katalog hinzufuegen FOTO Kiwi --bild 2"},
        {PictureCountTooHighText("Rote Beete", 4, 2, "data/rote beete2.jpg",
                                 "data/rote beete3.jpg"),
         "Die Bildanzahl ist 4, es gibt aber nur 2 Bilder (bis „data/rote beete2.jpg“): es fehlen "
         "2 Bilder ab „data/rote beete3.jpg“. Bitte in Spalte 16 die Bildanzahl auf 2 setzen, oder "
         "die Bilder ergänzen: lumivora-katalog hinzufuegen FOTO \"Rote Beete\" --bild 3"},
    });
}

// The flag chooses between characters missing before the digit (true) and too many (false). The
// summary takes fruits, pictures, errors and warnings; its verdict hangs on the errors alone, so 2
// warnings without an error still say that the quiz runs. When both are 0, one phrase replaces the
// two counts.
TEST(CountedMessages, ShiftedDigitAndSummary) {
    ExpectEach({
        {ShiftedDigitText(15, 1, true), "Die Ziffer steht in Spalte 15: davor fehlt 1 Zeichen."},
        {ShiftedDigitText(15, 2, true), "Die Ziffer steht in Spalte 15: davor fehlen 2 Zeichen."},
        {ShiftedDigitText(17, 1, false),
         "Die Ziffer steht in Spalte 17: davor steht 1 Zeichen zu viel."},
        {ShiftedDigitText(18, 2, false),
         "Die Ziffer steht in Spalte 18: davor stehen 2 Zeichen zu viel."},
        {CheckSummaryText(0, 0, 1, 0),
         "0 Früchte, 0 Bilder; 1 Fehler, keine Warnungen – so läuft das Quiz nicht fehlerfrei."},
        {CheckSummaryText(1, 1, 2, 1),
         "1 Frucht, 1 Bild; 2 Fehler, 1 Warnung – so läuft das Quiz nicht fehlerfrei."},
        {CheckSummaryText(2, 2, 0, 2), "2 Früchte, 2 Bilder; keine Fehler, 2 Warnungen – das Quiz "
                                       "läuft."},
        {CheckSummaryText(50, 50, 0, 0), "50 Früchte, 50 Bilder; alles in Ordnung – das Quiz "
                                         "läuft."},
    });
}

// A name as the shell reads it back; what the terminal would take as its own
// (a tab, an escape, a byte that is no UTF-8) is written as an escape.
TEST(CountedMessages, NamesAsCommandWords) {
    // Three forms, by what the name holds. A plain word stays bare. A blank, quote or dollar sign
    // leads to double quotes, with a backslash before the quote and the dollar sign. A control
    // character or an invalid byte needs $'...', where the apostrophe and the backslash are
    // escaped instead; the tab becomes \t, the other bytes two hex digits.
    ExpectEach({
        {CommandWord("Kiwi"), "Kiwi"},
        {CommandWord("Rote Beete"), "\"Rote Beete\""},
        {CommandWord("Ab\"c$"), "\"Ab\\\"c\\$\""},
        {CommandWord("Kiw\x1B[2J"), "$'Kiw\\x1B[2J'"},
        {CommandWord("Ki\twi's\\"), "$'Ki\\twi\\'s\\\\'"},
        {CommandWord("K\xFCrbis"), "$'K\\xFCrbis'"},
    });
}

// The joining word stands before the last digit only, with commas before that, and is "oder"
// unless another is given. A single digit needs neither.
TEST(CountedMessages, GroupDigits) {
    ExpectEach({
        {GroupDigitsUpTo(1), "1"},
        {GroupDigitsUpTo(2), "1 oder 2"},
        {GroupDigitsUpTo(3), "1, 2 oder 3"},
        {GroupDigitsUpTo(3, "und"), "1, 2 und 3"},
    });
}
