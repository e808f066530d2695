// A new fruit as the editor's dialog describes it: how many photos it takes,
// and its other names or look-alike, which the document checks before the
// catalogue tool's plans do.
#include "editor/model/NewFruit.h"

#include "QuizFolder.h"
#include "editor/model/QuizDocument.h"

#include <gtest/gtest.h>

using editor::NewFruit;
using editor::QuizDocument;

// The places left are 9 less the pictures already chosen, and the smaller of that and the number
// offered is taken: with 6 chosen and 5 offered, 3 are taken. The note stays empty as long as all
// photos fit; otherwise its wording differs for several, one or none taken.
TEST(NewFruit, TakesNoMorePhotosThanAFruitMayHavePicturesAndSaysHowMany) {
    const struct {
        int offered, chosen, taken;
        const char* note;
    } cases[] = {
        {3, 0, 3, ""},
        {9, 0, 9, ""},
        {100, 0, 9,
         "Eine Frucht hat höchstens 9 Bilder; von 100 Fotos wurden nur die ersten 9 übernommen."},
        {5, 6, 3,
         "Eine Frucht hat höchstens 9 Bilder; von 5 Fotos wurden nur die ersten 3 übernommen."},
        {2, 8, 1,
         "Eine Frucht hat höchstens 9 Bilder; von 2 Fotos wurde nur das erste übernommen."},
        {4, 9, 0,
         "Eine Frucht hat höchstens 9 Bilder; von diesen 4 Fotos wurde keines übernommen."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.offered) + " to " + std::to_string(c.chosen));
        const editor::PhotoRoom room = editor::TakePhotos(c.offered, c.chosen);
        EXPECT_EQ(room.taken, c.taken);
        EXPECT_EQ(room.note, c.note);
    }
}

TEST(NewFruit, OtherNamesOrALookAlikeGoIntoTheLineAndNeverBoth) {
    QuizFolder folder;
    auto document = QuizDocument::Open(folder.Dir());
    // Group and name are the same harmless values in each refused case, so the refusal has to come
    // from the other names, the look-alike or the photo count. Slot 40 already holds "Holunder"
    // when slot 41 is filled, hence another name for that call.
    const auto fruit = [](const char* first, const char* second, const char* looksLike,
                          const char* name = "Holunder") {
        NewFruit wanted;
        wanted.name = name;
        wanted.otherName1 = first;
        wanted.otherName2 = second;
        wanted.looksLike = looksLike;
        wanted.group = 3;
        return wanted;
    };
    // Each row breaks one rule. The first two come with one photo, so that the refusal for a
    // missing photo cannot answer in their place.
    const struct {
        NewFruit fruit;
        int photos;
        const char* refusal;
    } refused[] = {
        {fruit("Holler", "", "Sorteab"), 1,
         "Eine Frucht hat weitere Namen oder sieht aus wie eine "
         "andere, nicht beides. Bitte eines davon leeren."},
        {fruit("", "Holler", ""), 1, "Bitte zuerst das erste Feld der weiteren Namen ausfüllen."},
        {fruit("", "", ""), 0,
         "Die neue Frucht braucht ein Foto: „Fotos wählen …“ oder Fotos "
         "hierher ziehen."},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.refusal);
        // An empty optional means no refusal; "(none)" makes that case a readable mismatch.
        EXPECT_EQ(document->CheckReplaceFruit(40, r.fruit, r.photos).value_or("(none)"), r.refusal);
    }

    // A false result means the edit was accepted. "Sorteab" is slot 1 of the fixture, so the
    // look-alike is a fruit of this quiz.
    ASSERT_FALSE(document->ReplaceFruit(40, fruit("", "", "Sorteab"),
                                        {OneColourPhoto(Qt::red), OneColourPhoto(Qt::blue)}));
    EXPECT_EQ(document->Fruit(40).SimilarTo, "Sorteab");
    EXPECT_EQ(document->Fruit(40).Pictures, 2);
    ASSERT_FALSE(document->ReplaceFruit(41, fruit("Holler", "Schwarzer Holunder", "", "Kiwi"),
                                        {OneColourPhoto(Qt::red)}));
    EXPECT_EQ(document->Fruit(41).AltName1, "Holler");
    EXPECT_EQ(document->Fruit(41).AltName2, "Schwarzer Holunder");
}
