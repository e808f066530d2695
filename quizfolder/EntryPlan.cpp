/*
 * Turns a request to change one catalogue entry into the catalogue's complete new bytes, held in
 * memory for the caller to write. A move to another group goes through PlanEntry, which formats
 * the line and decides between replacing and inserting it; CheckedChange then applies the edit and
 * tests the result. The remaining functions are checks on names, groups, picture counts and links
 * that end in Refuse when a rule is broken.
 */
#include "quizfolder/EntryPlan.h"

#include "quiz/CatalogueRules.h"
#include "quiz/Utf8Text.h"
#include "quizfolder/CountedMessages.h"
#include "quizfolder/EntryText.h"
#include "quizfolder/GermanCount.h"
#include "quizfolder/NameRules.h"
#include "quizfolder/QuizLimits.h"
#include "quizfolder/Refuse.h"

namespace quizfolder {

EntryChange CheckedChange(const CatalogueListing& listing, int entry, const TFruit& fruit,
                          const LineEdit& edit, const LimitMessage& limitMessage) {
    EntryChange change;
    change.entry = entry;
    change.fruit = fruit;
    change.catalogue = edit.AppliedTo(listing.bytes);
    change.lineNumber = edit.lineNumber;
    change.line = edit.line;
    change.newLine = listing.LineOfEntry(entry) == nullptr;
    // The limits are judged on a copy of the table with the new fruit in its slot. Comparing it
    // with the old table lets an edit pass when the limit was already broken before.
    TFruits after = listing.fruits;
    after[static_cast<std::size_t>(entry)] = fruit;
    if (const auto broken = NewlyBrokenLimit(listing.fruits, after))
        Refuse(limitMessage(*broken));
    // Read back with the quiz's reader: nothing is planned unless it reads as meant.
    if (!ReadsAsIntended(listing, change.catalogue, entry, fruit))
        Refuse("Interner Fehler: Das Quiz würde die geänderte Zeile anders lesen als beabsichtigt; "
               "nichts wurde geändert.");
    return change;
}

EntryChange PlanEntry(const CatalogueListing& listing, int entry, const TFruit& fruit,
                      const Advice& advice) {
    // Has to precede FormatEntry, which writes the count as the one character '0' + pictures, so
    // 10 would come out as ':'. The check expects the count before the addition, hence the minus
    // 1.
    if (fruit.Pictures > MaxPictures)
        CheckRoomForPicture(fruit, fruit.Pictures - 1, advice);
    const std::string text =
        FormatEntry(fruit.Name, fruit.Pictures, fruit.Group, ExtrasText(fruit));
    const ListedLine* line = listing.LineOfEntry(entry);
    const LineEdit edit = line ? ReplaceLine(*line, text) : InsertLine(listing, text);
    // The requested index is dropped for an empty slot, so the lookup of the old fruit and the
    // read-back both use the slot the inserted line will fill.
    if (!line)
        entry = listing.entries; // a new line fills the next slot
    const TFruit& was = listing.fruits[static_cast<std::size_t>(entry)];
    return CheckedChange(listing, entry, fruit, edit, [&](const std::string& broken) {
        return advice.limitOfEdit(broken, was, fruit);
    });
}

EntryChange PlanMoveGroup(const CatalogueListing& listing, int entry, int group,
                          const Advice& advice) {
    TFruit fruit = listing.fruits[static_cast<std::size_t>(entry)];
    // Going through text reuses the range check: 0 arrives as "0" and is refused, whereas only an
    // empty text yields 0.
    fruit.Group = GroupOf(std::to_string(group)); // 0 is no group here
    return PlanEntry(listing, entry, fruit, advice);
}

void CheckName(const std::string& name, const Advice& advice) {
    if (auto fault = NameFault(name, advice.longerName))
        Refuse(*fault);
}

void CheckNewName(const CatalogueListing& listing, int entry, const std::string& name,
                  const Advice& advice) {
    CheckName(name, advice);
    // Passing the entry itself lets a fruit keep its own name or change it to one with the same
    // pictures.
    if (const int other = EntrySharingPictures(listing, name, entry); other >= 0)
        Refuse(advice.nameTaken(listing.fruits[static_cast<std::size_t>(other)].Name, name));
}

int GroupOf(const std::string& text) {
    if (text.empty())
        return 0;
    // The length is tested first, so "12" is refused rather than read as 1.
    if (text.size() != 1 || text[0] < '1' || text[0] > '0' + QuizGroups)
        Refuse("Die Gruppe muss " + GroupDigitsUpTo(QuizGroups) + " sein, nicht " + Quoted(text) +
               " (1: die " + std::to_string(QuizSize(1)) +
               " bekanntesten Früchte, 2 und 3: die weiteren).");
    return text[0] - '0';
}

void CheckRoomForPicture(const TFruit& fruit, int pictures, const Advice& advice) {
    if (pictures >= MaxPictures)
        Refuse(Quoted(fruit.Name) + " hat schon " + Count(pictures, "Bild", "Bilder") +
               "; mehr als " + std::to_string(MaxPictures) +
               " fasst eine Zeile des Katalogs nicht. " + advice.tenthPicture);
}

void CheckLooksLike(const std::string& name, const std::string& other) {
    // Compares by shared pictures, not by equal spelling.
    if (SharePictures(other, name))
        Refuse("Eine Frucht kann nicht wie sie selbst aussehen.");
}

} // namespace quizfolder
