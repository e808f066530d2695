// The edits of a quiz document: each plans its change with the quiz-folder
// library's plans, which refuse what the catalogue tool refuses, and puts the
// result on the undo stack.
#include "editor/model/QuizDocument.h"
#include "errors/Error.h"
#include "pictures/JpegEncoder.h"
#include "quiz/CatalogueRules.h"
#include "quiz/Utf8Text.h"
#include "quizfolder/AddPlan.h"
#include "quizfolder/EntryPlan.h"
#include "quizfolder/EntryText.h"
#include "quizfolder/NameRules.h"
#include "quizfolder/QuizLimits.h"
#include "quizfolder/Refuse.h"
#include "quizfolder/ReplacePlan.h"

#include <QUndoCommand>
#include <algorithm>

using quizfolder::Quoted;

namespace editor {
namespace {

constexpr const char* NotEncoded = "Aus diesem Foto ließ sich kein Bild machen.";

// One edit: the document's state before and after it.
class StateCommand : public QUndoCommand {
public:
    StateCommand(QuizDocument& document, const QString& text, DocumentState before,
                 DocumentState after)
        : QUndoCommand(text), document_(document), before_(std::move(before)),
          after_(std::move(after)) {}
    // QUndoStack::push() calls this as well, so an edit takes effect here the first time too.
    // Since whole states are swapped, no edit needs an inverse of its own.
    void redo() override { document_.Apply(after_); }
    void undo() override { document_.Apply(before_); }

private:
    // The document owns the undo stack and the stack owns its commands, so the reference stays
    // valid as long as the command lives.
    QuizDocument& document_;
    // Whole states cost little: their pictures and recordings are shared pointers, so the
    // catalogue text is the main thing copied.
    DocumentState before_;
    DocumentState after_;
};

// After an edit or a replacement that breaks a limit: a fruit that leaves its
// group needs another one moved in first; otherwise the look-alike chosen
// leaves too few other pictures.
std::string GroupAdvice(const std::string& broken, const TFruit& was, const TFruit& now) {
    // The advice names the group that was left: a move from group 2 to group 3 asks for another
    // fruit in group 2.
    if (was.Group != now.Group)
        return broken + " Bitte zuerst eine andere Frucht in Gruppe " + std::to_string(was.Group) +
               " verschieben.";
    return broken + " Bitte bei „Sieht aus wie“ keine oder eine andere Frucht wählen.";
}

// The editor's words for what to do instead of a refused edit.
const quizfolder::Advice& EditorAdvice() {
    // Built once, so the returned reference stays valid. The values match the fields of Advice by
    // position, so their order here must follow the order there.
    static const quizfolder::Advice advice{
        "Bitte einen kürzeren Namen wählen; ein längerer passt unter „Weitere Namen“.",
        "Ein weiterer Name",
        "Ein Bild lässt sich aber ersetzen.",
        [](const std::string& existing, const std::string&) {
            return "Eine Frucht " + Quoted(existing) +
                   " gibt es schon; zwei Früchte mit einem Namen teilten sich ihre Bilder.";
        },
        [](const std::string&) { return std::string("Ein neues Bild für sie: „Bild ersetzen“."); },
        GroupAdvice,
        GroupAdvice,
    };
    return advice;
}

// The quiz stops reading at a line it rejects; until that line is right, no
// other change could be read back as meant.
std::string RejectedFirst(const quizfolder::CatalogueListing& listing) {
    // Call only when firstRejected is set. It is an index into the lines; the message shows that
    // line's own number.
    return "Das Quiz kann Zeile " + std::to_string(listing.lines[*listing.firstRejected].number) +
           " des Katalogs nicht lesen. Bitte erst diese Zeile berichtigen.";
}

} // namespace

// The read-only answer comes before the slot is looked at; SetLineText() relies on this when it
// passes slot 0 just to get the wording. The range is tested before the slot is used.
Refusal QuizDocument::CheckEditable(int slot) const {
    if (readOnly_)
        return "Dieses Quiz lässt sich nur ansehen. Mit „Neues Quiz“ entsteht eine eigene Kopie, "
               "die sich ändern lässt.";
    if (slot < 0 || slot >= FruitSlots)
        return "Diese Frucht gibt es nicht.";
    const quizfolder::ListedLine* line = LineOf(slot);
    if (!line)
        return "Dieser Platz ist leer; mit „Frucht ersetzen“ kommt hier eine Frucht hin.";
    // One rejected line blocks the edits of all slots, also of those on lines that read well.
    if (listing_.firstRejected)
        return RejectedFirst(listing_);
    return std::nullopt;
}

// Turns a thrown refusal into a returned one. "Changes nothing" holds because the edits do all
// that can refuse before they reach Commit(); a new edit must keep that order. Exceptions other
// than errors::Error pass through.
Refusal QuizDocument::Planned(const std::function<void()>& edit) {
    try {
        edit();
        return std::nullopt;
    } catch (const errors::Error& refused) { // the plans refuse, they change nothing
        return refused.what();
    }
}

void QuizDocument::Commit(const QString& what, const std::string& catalogue, int slot,
                          std::vector<Picture> pictures, std::optional<RecordingRef> recording) {
    DocumentState next = state_;
    next.catalogue = catalogue;
    next.pictures[Index(slot)] = std::move(pictures);
    // Two kinds of nothing: without a value the slot keeps its recording, while a value holding a
    // null RecordingRef takes it away, as ReplaceFruit() does.
    if (recording)
        next.recordings[Index(slot)] = std::move(*recording);
    Push(what, std::move(next));
}

void QuizDocument::Push(const QString& what, DocumentState next) {
    // The stack takes ownership of the command and runs redo() at once, so Apply() has replaced
    // state_ and emitted Changed() by the time push() returns.
    undo_.push(new StateCommand(*this, what, state_, std::move(next)));
    // Notes belong to the last edit only. An edit with notes of its own must set them after this.
    notes_.clear();
}

void QuizDocument::CommitEntry(const QString& what, int slot, TFruit fruit,
                               std::vector<Picture> pictures) {
    // The count comes from the pictures themselves, so the line and the slot cannot disagree: a
    // third photo gives 3. A fruit whose line counted 0 but whose first picture was found is
    // written with 1. Read here, before the pictures are moved away below.
    fruit.Pictures = static_cast<int>(pictures.size());
    const quizfolder::EntryChange change =
        quizfolder::PlanEntry(listing_, slot, fruit, EditorAdvice());
    Commit(what, change.catalogue, change.entry, std::move(pictures));
}

Refusal QuizDocument::ChangeEntry(const QString& what, int slot, const TFruit& fruit,
                                  std::vector<Picture> pictures) {
    // Planned() runs the edit before it returns, so capturing the parameters by reference is fine
    // and the pictures can be moved on.
    return Planned([&] { CommitEntry(what, slot, fruit, std::move(pictures)); });
}

Refusal QuizDocument::SetName(int slot, const std::string& name) {
    if (Refusal refusal = CheckEditable(slot))
        return refusal;
    TFruit fruit = Fruit(slot);
    fruit.Name = name;
    return Planned([&] {
        quizfolder::CheckNewName(listing_, slot, name, EditorAdvice());
        // The pictures go along unchanged, still naming the files under the old name; the next
        // save moves them.
        CommitEntry(QStringLiteral("Name ändern"), slot, fruit, Pictures(slot));
    });
}

Refusal QuizDocument::SetOtherNames(int slot, const std::string& first, const std::string& second) {
    if (Refusal refusal = CheckEditable(slot))
        return refusal;
    // Two empty fields pass: they remove the other names, and there is nothing left to test below.
    if (first.empty() && !second.empty())
        return "Bitte zuerst das erste Feld der weiteren Namen ausfüllen.";
    std::vector<std::string> names;
    for (const std::string& name : {first, second})
        if (!name.empty())
            names.push_back(name);
    if (!names.empty())
        if (Refusal refusal = quizfolder::OtherNamesFault(names, EditorAdvice().otherName))
            return refusal;
    TFruit fruit = Fruit(slot);
    fruit.AltName1 = first;
    fruit.AltName2 = second;
    // A fruit has either other names or a look-alike, so setting one clears the other;
    // SetLooksLike() does the reverse.
    fruit.SimilarTo.clear();
    return ChangeEntry(QStringLiteral("Weitere Namen ändern"), slot, fruit, Pictures(slot));
}

Refusal QuizDocument::SetLooksLike(int slot, int other) {
    if (Refusal refusal = CheckEditable(slot))
        return refusal;
    TFruit fruit = Fruit(slot);
    // Cleared first, so a negative `other` leaves the fruit without a look-alike. Its other names
    // are kept in that case.
    fruit.SimilarTo.clear();
    if (other >= 0) {
        // The range must be tested before Fruit(other), which indexes the table without a test of
        // its own.
        if (other >= listing_.entries || Fruit(other).Name.empty())
            return "Auf diesem Platz steht keine Frucht.";
        if (Refusal refusal =
                Planned([&] { quizfolder::CheckLooksLike(fruit.Name, Fruit(other).Name); }))
            return refusal;
        // The catalogue refers to the look-alike by name, not by slot.
        fruit.SimilarTo = Fruit(other).Name;
        fruit.AltName1.clear();
        fruit.AltName2.clear();
    }
    return ChangeEntry(QStringLiteral("Ähnliche Frucht ändern"), slot, fruit, Pictures(slot));
}

Refusal QuizDocument::SetGroup(int slot, int group) {
    if (Refusal refusal = CheckEditable(slot))
        return refusal;
    return Planned([&] {
        const quizfolder::EntryChange change =
            quizfolder::PlanMoveGroup(listing_, slot, group, EditorAdvice());
        // The plan already holds the finished catalogue, so CommitEntry() is not needed. The fruit
        // keeps its slot, and with it its pictures and recording.
        Commit(QStringLiteral("Gruppe ändern"), change.catalogue, slot, Pictures(slot));
    });
}

// Refuses by throwing, so it must be called inside Planned().
Picture QuizDocument::Encode(const QImage& picture) const {
    if (picture.isNull())
        quizfolder::Refuse(NotEncoded);
    // The picture has bytes but no file until Save() gives it a place, so it is not listed in
    // inFolder_.
    auto data = std::make_shared<PictureData>();
    try {
        data->jpeg = std::make_shared<const std::string>(pictures::EncodeBaselineJpeg(picture));
    } catch (const std::runtime_error&) {
        // The encoder's own message is replaced by one in the window's words.
        quizfolder::Refuse(NotEncoded);
    }
    return data;
}

Refusal QuizDocument::AddPicture(int slot, const QImage& picture) {
    if (Refusal refusal = CheckEditable(slot))
        return refusal;
    std::vector<Picture> pictures = Pictures(slot);
    return Planned([&] {
        // Asked before the photo is encoded, and with the number of pictures the slot holds now.
        quizfolder::CheckRoomForPicture(Fruit(slot), static_cast<int>(pictures.size()),
                                        EditorAdvice());
        pictures.push_back(Encode(picture));
        CommitEntry(QStringLiteral("Foto hinzufügen"), slot, Fruit(slot), std::move(pictures));
    });
}

Refusal QuizDocument::ReplacePicture(int slot, int index, const QImage& picture) {
    if (Refusal refusal = CheckEditable(slot))
        return refusal;
    // Indexes count from 0 while picture files count from 1: index 1 is picture 2.
    std::vector<Picture> pictures = Pictures(slot);
    if (index < 0 || static_cast<std::size_t>(index) >= pictures.size())
        return "Dieses Bild gibt es nicht.";
    return Planned([&] {
        // Puts a new object in place and leaves the old one untouched: the undo history shares it
        // and needs it to bring the old picture back.
        pictures[Index(index)] = Encode(picture);
        CommitEntry(QStringLiteral("Bild ersetzen"), slot, Fruit(slot), std::move(pictures));
    });
}

Refusal QuizDocument::RemovePicture(int slot, int index) {
    if (Refusal refusal = CheckEditable(slot))
        return refusal;
    std::vector<Picture> pictures = Pictures(slot);
    if (index < 0 || static_cast<std::size_t>(index) >= pictures.size())
        return "Dieses Bild gibt es nicht.";
    if (pictures.size() == 1)
        return "Jede Frucht braucht mindestens ein Bild. Das letzte Bild lässt sich ersetzen, "
               "aber nicht entfernen.";
    // The pictures behind move up: removing index 1 of three makes the old third picture number 2,
    // and the line then counts 2.
    pictures.erase(pictures.begin() + index);
    return ChangeEntry(QStringLiteral("Bild entfernen"), slot, Fruit(slot), std::move(pictures));
}

Refusal QuizDocument::MovePictureFirst(int slot, int index) {
    if (Refusal refusal = CheckEditable(slot))
        return refusal;
    std::vector<Picture> pictures = Pictures(slot);
    if (index < 0 || static_cast<std::size_t>(index) >= pictures.size())
        return "Dieses Bild gibt es nicht.";
    if (index == 0)
        return "Das Bild steht schon an erster Stelle.";
    // Only the part up to the index turns, so the others keep their order: A B C D with index 2
    // becomes C A B D.
    std::rotate(pictures.begin(), pictures.begin() + index, pictures.begin() + index + 1);
    return ChangeEntry(QStringLiteral("Bild an erste Stelle"), slot, Fruit(slot),
                       std::move(pictures));
}

// The tool's plans: a filled slot is a replaced fruit, an empty one gets a
// new fruit on the next line. The save sets aside what is in the way, so no
// file is taken here. The plans count one picture; the line then counts all.
QuizDocument::FruitPlan QuizDocument::PlanNewFruit(int slot, const NewFruit& fruit,
                                                   int photos) const {
    // The request is built as the tool's command, with the group as text, so that CheckRequest()
    // applies its rules to it.
    quizfolder::AddCommand command;
    command.name = fruit.name;
    command.group = std::to_string(fruit.group);
    const bool otherNames = !fruit.otherName1.empty() || !fruit.otherName2.empty();
    if (!fruit.looksLike.empty()) {
        if (otherNames)
            quizfolder::Refuse("Eine Frucht hat weitere Namen oder sieht aus wie eine andere, "
                               "nicht beides. Bitte eines davon leeren.");
        command.looksLike = fruit.looksLike;
    } else if (otherNames) {
        if (fruit.otherName1.empty())
            quizfolder::Refuse("Bitte zuerst das erste Feld der weiteren Namen ausfüllen.");
        std::vector<std::string> names{fruit.otherName1};
        if (!fruit.otherName2.empty())
            names.push_back(fruit.otherName2);
        if (auto fault = quizfolder::OtherNamesFault(names, EditorAdvice().otherName))
            quizfolder::Refuse(*fault);
        // One text with a comma between the names: "A" and "B" become "A,B", and "A" alone stays
        // "A".
        command.otherNames = fruit.otherName1 + (names.size() > 1 ? "," + fruit.otherName2 : "");
    }
    const quizfolder::AddRequest request = quizfolder::CheckRequest(command, EditorAdvice());
    const auto noFile = [](const std::string&) { return false; };
    FruitPlan plan;
    if (LineOf(slot)) {
        quizfolder::ReplacePlan replace =
            quizfolder::PlanReplaceEntry(listing_, slot, request, folder_, noFile, EditorAdvice());
        plan.catalogue = std::move(replace.catalogue);
        plan.entry = slot;
        plan.notes = std::move(replace.reports);
    } else {
        // SetName() passes its slot here; -1 stands for a fruit that has no line yet.
        quizfolder::CheckNewName(listing_, -1, fruit.name, EditorAdvice());
        const quizfolder::AddPlan add =
            quizfolder::PlanAdd(listing_, request, folder_, noFile, EditorAdvice());
        plan.catalogue = add.catalogue;
        // The plan chooses the entry, not the caller: with slots 0 to 29 filled, asking for the
        // empty slot 40 gives entry 30. Commit() must therefore use this entry and not `slot`.
        plan.entry = add.entry;
    }
    // Kept below the plans, so a bad name or group is reported before the missing photo.
    if (photos < 1)
        quizfolder::Refuse("Die neue Frucht braucht ein Foto: „Fotos wählen …“ oder Fotos "
                           "hierher ziehen.");
    if (photos > 1) {
        // The planned line counts one picture. For 3 photos the planned catalogue is read back and
        // the same entry planned again with a count of 3; listing_ cannot serve here, as it does
        // not know the new fruit yet.
        const quizfolder::CatalogueListing after = ListingOf(plan.catalogue);
        TFruit entry = after.fruits[Index(plan.entry)];
        entry.Pictures = photos;
        plan.catalogue = quizfolder::PlanEntry(after, plan.entry, entry, EditorAdvice()).catalogue;
    }
    return plan;
}

Refusal QuizDocument::CheckReplaceFruit(int slot, const NewFruit& fruit, int photos) const {
    // CheckEditable() is used only where it is sure to refuse. For other slots it would also
    // refuse an empty one, which is allowed here.
    if (readOnly_ || slot < 0 || slot >= FruitSlots)
        return CheckEditable(slot);
    if (listing_.firstRejected)
        return RejectedFirst(listing_);
    return Planned([&] { PlanNewFruit(slot, fruit, photos); });
}

Refusal QuizDocument::ReplaceFruit(int slot, const NewFruit& fruit,
                                   const std::vector<QImage>& pictures) {
    // Refuses before any photo is encoded, which is the slow part. An empty list of pictures ends
    // here as well.
    if (Refusal refusal = CheckReplaceFruit(slot, fruit, static_cast<int>(pictures.size())))
        return refusal;
    return Planned([&] {
        FruitPlan plan = PlanNewFruit(slot, fruit, static_cast<int>(pictures.size()));
        // All photos are encoded before the commit, so one that fails refuses the whole edit and
        // no half-filled fruit appears.
        std::vector<Picture> encoded;
        for (const QImage& picture : pictures)
            encoded.push_back(Encode(picture));
        Commit(QStringLiteral("Frucht ersetzen"), plan.catalogue, plan.entry, std::move(encoded),
               RecordingRef()); // the old fruit's spoken name goes with it
        // Has to follow Commit(), since Push() clears the notes.
        notes_ = std::move(plan.notes);
    });
}

Refusal QuizDocument::ReplaceFruit(int slot, const std::string& name, int group,
                                   const QImage& picture) {
    NewFruit fruit;
    fruit.name = name;
    fruit.group = group;
    return ReplaceFruit(slot, fruit, {picture});
}

Refusal QuizDocument::SetLineText(int lineNumber, const std::string& text) {
    if (readOnly_)
        return CheckEditable(0);
    const auto line =
        std::find_if(listing_.lines.begin(), listing_.lines.end(),
                     [&](const quizfolder::ListedLine& l) { return l.number == lineNumber; });
    if (line == listing_.lines.end() || line->kind != quizfolder::LineKind::Entry)
        return "Diese Zeile gibt es nicht.";
    // Only rejected lines are rewritten as text; the others go through the edits of single fields.
    if (!line->rejection)
        return "Das Quiz kann diese Zeile lesen; ihre Angaben lassen sich einzeln ändern.";
    // A line break would turn one entry into two lines and shift the fruits behind it to other
    // slots.
    if (text.find_first_of(LineEndBytes) != std::string::npos)
        return "Eine Zeile des Katalogs darf keinen Zeilenumbruch enthalten.";
    if (utf8::Trim(text).empty())
        return "Das Quiz überspringt leere Zeilen; jede Frucht braucht ihre eigene Zeile.";
    std::string catalogue = state_.catalogue;
    // Offset and length come from the listing of this same catalogue: a line of 14 bytes at offset
    // 120 gives up bytes 120 to 133, whatever the length of the new text.
    catalogue.replace(line->offset, line->text.size(), text);
    const quizfolder::CatalogueListing after = ListingOf(catalogue);
    const TFruit& fruit = after.fruits[Index(line->entry)];
    // The rules of every other edit: a name the quiz can ask and show, and the
    // limits, once the line reads.
    return Planned([&] {
        quizfolder::CheckNewName(after, line->entry, fruit.Name, EditorAdvice());
        // The limits are compared only when the whole catalogue reads. If this line or a later one
        // is still rejected, the edit goes through without them, so several bad lines can be put
        // right one after another.
        if (!after.firstRejected)
            if (const auto broken = quizfolder::NewlyBrokenLimit(listing_.fruits, after.fruits))
                quizfolder::Refuse(EditorAdvice().limitOfEdit(
                    *broken, listing_.fruits[Index(line->entry)], fruit));
        // The new text may name another fruit, so pictures and recording are looked up in the
        // folder by what the line says now instead of being kept from the slot.
        Commit(QStringLiteral("Zeile ändern"), catalogue, line->entry, FolderPictures(fruit),
               FolderRecording(fruit));
    });
}

} // namespace editor
