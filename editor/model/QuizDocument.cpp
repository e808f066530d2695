#include "editor/model/QuizDocument.h"

#include "editor/model/DocumentProblems.h"
#include "errors/Error.h"
#include "errors/Exceptions.h"
#include "pictures/JpegEncoder.h"
#include "quiz/CatalogueRules.h"
#include "quiz/PicturePath.h"
#include "quiz/Utf8Text.h"
#include "quizfolder/AddPlan.h"
#include "quizfolder/EntryPlan.h"
#include "quizfolder/EntryText.h"
#include "quizfolder/NameRules.h"
#include "quizfolder/QuizLimits.h"
#include "quizfolder/Refuse.h"
#include "quizfolder/ReplacePlan.h"

#include <QTemporaryDir>
#include <QUndoCommand>
#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;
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
    void redo() override { document_.Apply(after_); }
    void undo() override { document_.Apply(before_); }

private:
    QuizDocument& document_;
    DocumentState before_;
    DocumentState after_;
};

quizfolder::CatalogueListing ListingOf(const std::string& catalogue) {
    std::istringstream in(catalogue);
    return quizfolder::ReadCatalogueListing(in);
}

// The picture files of a fruit as the quiz looks them up: 1 to the count,
// and a first picture that is there also for a count of 0. Their bytes are
// read when they are needed.
std::vector<Picture> FindPictures(const std::string& folder, const TFruit& fruit, int generation) {
    std::vector<Picture> pictures;
    for (int number = 1; number <= std::max(fruit.Pictures, 1); ++number) {
        auto picture = std::make_shared<PictureData>();
        const std::string path = PicturePath(folder, fruit.Name, number);
        std::error_code error;
        if (fs::exists(fs::symlink_status(path, error))) {
            picture->file = path;
            picture->generation = generation;
        } else if (fruit.Pictures < 1) {
            break;
        }
        pictures.push_back(std::move(picture));
    }
    return pictures;
}

// The editor's words for what to do instead of a refused edit.
const quizfolder::Advice& EditorAdvice() {
    static const quizfolder::Advice advice{
        "Bitte einen kürzeren Namen wählen; ein längerer passt unter „Weitere Namen“.",
        "Ein weiterer Name",
        "Ein Bild lässt sich aber ersetzen.",
        [](const std::string& existing, const std::string&) {
            return "Eine Frucht " + Quoted(existing) +
                   " gibt es schon; zwei Früchte mit einem Namen teilten sich ihre Bilder.";
        },
        [](const std::string&) { return std::string("Ein neues Bild für sie: „Bild ersetzen“."); },
        [](const std::string& broken, const TFruit&, const TFruit&) {
            return broken + " Bitte erst eine andere Frucht in diese Gruppe nehmen.";
        },
        [](const std::string& broken, const TFruit&, const TFruit&) {
            return broken + " Bitte erst eine andere Frucht in diese Gruppe nehmen.";
        },
    };
    return advice;
}

// The quiz stops reading at a line it rejects; until that line is right, no
// other change could be read back as meant.
std::string RejectedFirst(const quizfolder::CatalogueListing& listing) {
    return "Zeile " + std::to_string(listing.lines[*listing.firstRejected].number) +
           " des Katalogs liest das Quiz nicht. Bitte erst diese Zeile berichtigen.";
}

} // namespace

QuizDocument::QuizDocument(std::string folder, bool readOnly)
    : folder_(std::move(folder)), readOnly_(readOnly) {}

std::unique_ptr<QuizDocument> QuizDocument::Open(const std::string& folder, bool readOnly) {
    std::error_code error;
    const fs::path absolute = fs::weakly_canonical(fs::absolute(folder, error), error);
    const std::string path = absolute.string();
    if (!fs::exists(fs::path(CataloguePath(path)), error))
        throw errors::Error(errors::Kind::NotFound,
                            "Im Ordner " + Quoted(path) +
                                " gibt es keine Datei data/obst.txt. Ein Quiz-Ordner enthält den "
                                "Ordner data mit dem Katalog obst.txt und den Bildern.");
    quizfolder::CatalogueListing listing;
    try {
        listing = quizfolder::ReadCatalogueListing(CataloguePath(path));
    } catch (const EInOutError& failure) {
        throw errors::Error(errors::Kind::Unreadable,
                            "Der Katalog " + Quoted(path + "/data/obst.txt") +
                                " lässt sich nicht lesen: " + failure.what());
    }
    const bool writable =
        ::access(path.c_str(), W_OK) == 0 && ::access((absolute / "data").c_str(), W_OK) == 0;
    std::unique_ptr<QuizDocument> document(new QuizDocument(path, readOnly || !writable));
    document->state_.catalogue = listing.bytes;
    for (const quizfolder::ListedLine& line : listing.lines)
        if (line.kind == quizfolder::LineKind::Entry)
            document->state_.pictures[Index(line.entry)] =
                document->FolderPictures(listing.fruits[Index(line.entry)]);
    document->listing_ = std::move(listing);
    return document;
}

int QuizDocument::SlotOfLine(int lineNumber) const {
    for (const quizfolder::ListedLine& line : listing_.lines)
        if (line.number == lineNumber)
            return line.kind == quizfolder::LineKind::Entry ? line.entry : -1;
    return -1;
}

int QuizDocument::EligibleCount(int group) const {
    return EligibleFruits(listing_.fruits, group);
}

void QuizDocument::Apply(const DocumentState& state) {
    state_ = state;
    listing_ = ListingOf(state_.catalogue);
    problems_.reset();
    ++revision_;
    emit Changed();
}

std::function<quizfolder::Problems()> QuizDocument::ProblemCheck() const {
    // The pictures copied: a save on the window's thread updates their hints.
    DocumentState state;
    state.catalogue = state_.catalogue;
    for (std::size_t slot = 0; slot < state.pictures.size(); ++slot)
        for (const Picture& picture : state_.pictures[slot])
            state.pictures[slot].push_back(std::make_shared<PictureData>(*picture));
    auto shadow = std::make_shared<QTemporaryDir>();
    return [folder = folder_, state = std::move(state), listing = listing_,
            generation = generation_, shadow] {
        try {
            const FolderPlan plan = PlanFolder(folder, state, listing);
            return CheckAsSaved(folder, shadow->path().toStdString(), plan, listing, generation);
        } catch (const SaveError& error) {
            return quizfolder::Problems{{1, 1, quizfolder::Severity::Error, error.what()}};
        }
    };
}

void QuizDocument::SetProblems(quizfolder::Problems problems, int revision) {
    if (revision != revision_ || problems_)
        return;
    problems_ = std::move(problems);
    emit ProblemsChanged();
}

Refusal QuizDocument::CheckEditable(int slot) const {
    if (readOnly_)
        return "Dieses Quiz lässt sich nur ansehen. Mit „Neues Quiz“ entsteht eine eigene Kopie, "
               "die sich ändern lässt.";
    if (slot < 0 || slot >= FruitSlots)
        return "Diese Frucht gibt es nicht.";
    const quizfolder::ListedLine* line = LineOf(slot);
    if (!line)
        return "Dieser Platz ist leer; mit „Frucht ersetzen“ kommt hier eine Frucht hin.";
    if (listing_.firstRejected)
        return RejectedFirst(listing_);
    return std::nullopt;
}

Refusal QuizDocument::Planned(const std::function<void()>& edit) {
    try {
        edit();
        return std::nullopt;
    } catch (const errors::Error& refused) { // the plans refuse, they change nothing
        return refused.what();
    }
}

void QuizDocument::Commit(const QString& what, const std::string& catalogue, int slot,
                          std::vector<Picture> pictures) {
    DocumentState next = state_;
    next.catalogue = catalogue;
    next.pictures[Index(slot)] = std::move(pictures);
    undo_.push(new StateCommand(*this, what, state_, std::move(next)));
}

void QuizDocument::CommitEntry(const QString& what, int slot, TFruit fruit,
                               std::vector<Picture> pictures) {
    fruit.Pictures = static_cast<int>(pictures.size());
    const quizfolder::EntryChange change =
        quizfolder::PlanEntry(listing_, slot, fruit, EditorAdvice());
    Commit(what, change.catalogue, change.entry, std::move(pictures));
}

Refusal QuizDocument::ChangeEntry(const QString& what, int slot, const TFruit& fruit,
                                  std::vector<Picture> pictures) {
    return Planned([&] { CommitEntry(what, slot, fruit, std::move(pictures)); });
}

Refusal QuizDocument::SetName(int slot, const std::string& name) {
    if (Refusal refusal = CheckEditable(slot))
        return refusal;
    TFruit fruit = Fruit(slot);
    fruit.Name = name;
    return Planned([&] {
        quizfolder::CheckNewName(listing_, slot, name, EditorAdvice());
        CommitEntry(QStringLiteral("Name ändern"), slot, fruit, Pictures(slot));
    });
}

Refusal QuizDocument::SetOtherNames(int slot, const std::string& first, const std::string& second) {
    if (Refusal refusal = CheckEditable(slot))
        return refusal;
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
    fruit.SimilarTo.clear();
    return ChangeEntry(QStringLiteral("Weitere Namen ändern"), slot, fruit, Pictures(slot));
}

Refusal QuizDocument::SetLooksLike(int slot, int other) {
    if (Refusal refusal = CheckEditable(slot))
        return refusal;
    TFruit fruit = Fruit(slot);
    fruit.SimilarTo.clear();
    if (other >= 0) {
        if (other >= listing_.entries || Fruit(other).Name.empty())
            return "Auf diesem Platz steht keine Frucht.";
        if (Refusal refusal =
                Planned([&] { quizfolder::CheckLooksLike(fruit.Name, Fruit(other).Name); }))
            return refusal;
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
        Commit(QStringLiteral("Gruppe ändern"), change.catalogue, slot, Pictures(slot));
    });
}

Picture QuizDocument::Encode(const QImage& picture) const {
    if (picture.isNull())
        quizfolder::Refuse(NotEncoded);
    auto data = std::make_shared<PictureData>();
    try {
        data->jpeg = std::make_shared<const std::string>(pictures::EncodeBaselineJpeg(picture));
    } catch (const std::runtime_error&) {
        quizfolder::Refuse(NotEncoded);
    }
    return data;
}

Refusal QuizDocument::AddPicture(int slot, const QImage& picture) {
    if (Refusal refusal = CheckEditable(slot))
        return refusal;
    std::vector<Picture> pictures = Pictures(slot);
    return Planned([&] {
        quizfolder::CheckRoomForPicture(Fruit(slot), static_cast<int>(pictures.size()),
                                        EditorAdvice());
        pictures.push_back(Encode(picture));
        CommitEntry(QStringLiteral("Foto hinzufügen"), slot, Fruit(slot), std::move(pictures));
    });
}

Refusal QuizDocument::ReplacePicture(int slot, int index, const QImage& picture) {
    if (Refusal refusal = CheckEditable(slot))
        return refusal;
    std::vector<Picture> pictures = Pictures(slot);
    if (index < 0 || static_cast<std::size_t>(index) >= pictures.size())
        return "Dieses Bild gibt es nicht.";
    return Planned([&] {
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
    std::rotate(pictures.begin(), pictures.begin() + index, pictures.begin() + index + 1);
    return ChangeEntry(QStringLiteral("Bild an erste Stelle"), slot, Fruit(slot),
                       std::move(pictures));
}

Refusal QuizDocument::ReplaceFruit(int slot, const std::string& name, int group,
                                   const QImage& picture) {
    if (readOnly_ || slot < 0 || slot >= FruitSlots)
        return CheckEditable(slot);
    if (listing_.firstRejected)
        return RejectedFirst(listing_);
    // The catalogue tool's plans: a filled slot is a replaced fruit, an empty
    // one gets a new fruit on the next line. The save sets aside what is in
    // the way, so no file is taken here.
    const auto noFile = [](const std::string&) { return false; };
    return Planned([&] {
        quizfolder::AddCommand command;
        command.name = name;
        command.group = std::to_string(group);
        const quizfolder::AddRequest request = quizfolder::CheckRequest(command, EditorAdvice());
        std::string catalogue;
        int entry = slot;
        if (LineOf(slot)) {
            catalogue = quizfolder::PlanReplaceEntry(listing_, slot, request, folder_, noFile,
                                                     EditorAdvice())
                            .catalogue;
        } else {
            quizfolder::CheckNewName(listing_, -1, name, EditorAdvice());
            const quizfolder::AddPlan plan =
                quizfolder::PlanAdd(listing_, request, folder_, noFile, EditorAdvice());
            catalogue = plan.catalogue;
            entry = plan.entry;
        }
        Commit(QStringLiteral("Frucht ersetzen"), catalogue, entry, {Encode(picture)});
    });
}

Refusal QuizDocument::SetLineText(int lineNumber, const std::string& text) {
    if (readOnly_)
        return CheckEditable(0);
    const auto line =
        std::find_if(listing_.lines.begin(), listing_.lines.end(),
                     [&](const quizfolder::ListedLine& l) { return l.number == lineNumber; });
    if (line == listing_.lines.end() || line->kind != quizfolder::LineKind::Entry)
        return "Diese Zeile gibt es nicht.";
    if (!line->rejection)
        return "Diese Zeile liest das Quiz; ihre Angaben lassen sich einzeln ändern.";
    if (text.find_first_of(LineEndBytes) != std::string::npos)
        return "Eine Zeile des Katalogs ist eine Zeile.";
    if (utf8::Trim(text).empty())
        return "Eine leere Zeile zählte das Quiz nicht; jede Frucht braucht ihre Zeile.";
    std::string catalogue = state_.catalogue;
    catalogue.replace(line->offset, line->text.size(), text);
    const quizfolder::CatalogueListing after = ListingOf(catalogue);
    const TFruit& fruit = after.fruits[Index(line->entry)];
    // The rules of every other edit: a name the quiz can ask and show, and the
    // limits, once the line reads.
    return Planned([&] {
        quizfolder::CheckNewName(after, line->entry, fruit.Name, EditorAdvice());
        if (!after.firstRejected)
            if (const auto broken = quizfolder::NewlyBrokenLimit(listing_.fruits, after.fruits))
                quizfolder::Refuse(EditorAdvice().limitOfEdit(
                    *broken, listing_.fruits[Index(line->entry)], fruit));
        Commit(QStringLiteral("Zeile ändern"), catalogue, line->entry, FolderPictures(fruit));
    });
}

std::vector<Picture> QuizDocument::FolderPictures(const TFruit& fruit) {
    std::vector<Picture> pictures = FindPictures(folder_, fruit, generation_);
    for (const Picture& picture : pictures)
        if (!picture->file.empty())
            inFolder_.push_back(picture);
    return pictures;
}

void QuizDocument::KeepBytesOfLeavingFiles(const FolderPlan& plan) {
    const fs::path data = fs::path(folder_) / "data";
    std::set<std::string> staying;
    for (const PlannedPicture& planned : plan.pictures)
        if (planned.picture->generation == generation_ &&
            planned.picture->file == (data / planned.relative).string())
            staying.insert(planned.picture->file);
    std::vector<std::weak_ptr<PictureData>> still;
    for (const std::weak_ptr<PictureData>& held : inFolder_) {
        const Picture picture = held.lock();
        if (!picture || picture->jpeg || picture->generation != generation_)
            continue;
        if (!staying.count(picture->file)) {
            picture->jpeg = PictureBytes(*picture);
            if (!picture->jpeg) // unreadable, so as good as missing once moved
                picture->file.clear();
            continue;
        }
        still.push_back(held);
    }
    inFolder_ = std::move(still);
}

std::string QuizDocument::Save(const SaveOptions& options) {
    if (readOnly_)
        throw SaveError("Dieses Quiz lässt sich nur ansehen, nicht speichern.");
    const FolderPlan plan = PlanFolder(folder_, state_, listing_);
    KeepBytesOfLeavingFiles(plan);
    const std::string warning = SaveFolder(folder_, plan, state_.catalogue, generation_, options);
    ++generation_;
    // What stays where it was is read from there again when needed.
    for (const std::weak_ptr<PictureData>& held : inFolder_)
        if (const Picture picture = held.lock(); picture && !picture->jpeg)
            picture->generation = generation_;
    const fs::path data = fs::path(folder_) / "data";
    for (const PlannedPicture& planned : plan.pictures) {
        std::error_code error;
        if (!fs::exists(fs::symlink_status(data / planned.relative, error)))
            continue;
        planned.picture->file = (data / planned.relative).string();
        planned.picture->generation = generation_;
    }
    undo_.setClean();
    problems_.reset();
    ++revision_;
    emit Changed();
    return warning;
}

} // namespace editor
