/*
 * Opens a quiz folder as an editable document, keeps its state and writes it back. Opening first
 * settles whether the quiz may be changed, then takes the lock, finishes a save that was cut short
 * and reads the catalogue and the files of its entries. Edits, undo and redo arrive through
 * Apply(), which swaps in a whole state and reads the listing from its catalogue again, so the two
 * stay in step. The generation counts saves and tells whether a picture's file hint still
 * describes the folder; the revision also counts changes and tells whether a check's result still
 * fits.
 */
#include "editor/model/QuizDocument.h"

#include "editor/model/DocumentProblems.h"
#include "errors/Error.h"
#include "errors/Exceptions.h"
#include "quiz/CatalogueRules.h"
#include "quiz/PicturePath.h"
#include "quizfolder/EntryText.h"
#include "quizfolder/SaveRecovery.h"

#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;
using quizfolder::Quoted;

namespace editor {
namespace {

// The picture files of a fruit as the quiz looks them up: 1 to the count,
// and a first picture that is there also for a count of 0. Their bytes are
// read when they are needed.
std::vector<Picture> FindPictures(const std::string& folder, const TFruit& fruit, int generation) {
    std::vector<Picture> pictures;
    // A count of 0 still gives one round, for picture 1; a count of 3 looks for 1, 2 and 3.
    for (int number = 1; number <= std::max(fruit.Pictures, 1); ++number) {
        auto picture = std::make_shared<PictureData>();
        const std::string path = PicturePath(folder, fruit.Name, number);
        std::error_code error;
        // symlink_status does not follow links, so a link whose target is gone still counts as a
        // picture that is there.
        if (fs::exists(fs::symlink_status(path, error))) {
            picture->file = path;
            picture->generation = generation;
        } else if (fruit.Pictures < 1) {
            break;
        }
        // A picture missing within the count is kept with an empty file, so index i still stands
        // for picture i + 1: if only picture 2 of 3 is gone, index 2 is still picture 3.
        pictures.push_back(std::move(picture));
    }
    return pictures;
}

// A save of the folder that was cut short (a crash, a pulled stick) is
// finished or set aside before the quiz is read. Opening goes on when that
// fails; the warning says so.
std::string FinishSaveCutShort(const std::string& folder) {
    const std::string failed = "Ein früheres Speichern dieses Quiz wurde unterbrochen und ließ "
                               "sich nicht zu Ende führen";
    try {
        quizfolder::FinishInterruptedSave(folder);
        return {};
    } catch (const errors::Error& error) {
        return failed + ": " + error.what();
    } catch (const std::exception&) {
        return failed + ".";
    }
}

} // namespace

quizfolder::CatalogueListing QuizDocument::ListingOf(const std::string& catalogue) {
    std::istringstream in(catalogue);
    return quizfolder::ReadCatalogueListing(in);
}

QuizDocument::QuizDocument(std::string folder, bool readOnly)
    : folder_(std::move(folder)), readOnly_(readOnly) {}

std::unique_ptr<QuizDocument> QuizDocument::Open(const std::string& folder, bool readOnly,
                                                 const std::string& readOnlyReason) {
    std::error_code error;
    const fs::path absolute = fs::weakly_canonical(fs::absolute(folder, error), error);
    const std::string path = absolute.string();
    // Starts out read-only; only the last branch below, where no reason speaks against it, makes
    // the quiz editable.
    std::unique_ptr<QuizDocument> document(new QuizDocument(path, true));
    if (readOnly && !readOnlyReason.empty())
        document->readOnlyReason_ = readOnlyReason;
    else if (readOnly)
        document->readOnlyReason_ = "Dieses Quiz gehört zum Programm und lässt sich nur ansehen.";
    else if (const auto why = quizfolder::WhyNotSavable(path))
        document->readOnlyReason_ = *why;
    else
        document->readOnly_ = false;
    // The lock comes first: a save cut short is finished only by the one
    // writer, and what is read is no other writer's half.
    if (!document->readOnly_)
        document->TakeLock();
    // Asked again because TakeLock() turns the quiz read-only when the lock is refused.
    if (!document->readOnly_)
        document->openingWarning_ = FinishSaveCutShort(path);
    // Asked apart from the reading below, so a folder without a catalogue gives NotFound and one
    // that fails to read gives Unreadable.
    if (!fs::exists(fs::path(CataloguePath(path)), error))
        throw errors::Error(errors::Kind::NotFound,
                            "Im Ordner " + Quoted(path) +
                                " gibt es keine Datei data/obst.txt. Ein Quiz-Ordner enthält den "
                                "Ordner data mit dem Katalog obst.txt und den Bildern.");
    quizfolder::CatalogueListing listing;
    try {
        listing = quizfolder::ReadCatalogueListing(CataloguePath(path));
    } catch (const errors::Error& failure) {
        throw errors::Error(errors::Kind::Unreadable,
                            "Der Katalog " + Quoted(path + "/data/obst.txt") +
                                " lässt sich nicht lesen: " + failure.what());
    }
    // The bytes stay exactly as read: SetLineText() applies the listing's line offsets to this
    // text.
    document->state_.catalogue = listing.bytes;
    for (const quizfolder::ListedLine& line : listing.lines)
        if (line.kind == quizfolder::LineKind::Entry) {
            const TFruit& fruit = listing.fruits[Index(line.entry)];
            document->state_.pictures[Index(line.entry)] = document->FolderPictures(fruit);
            document->state_.recordings[Index(line.entry)] = document->FolderRecording(fruit);
        }
    // Moved only now, since the loop above still reads its lines and fruits. Slots without a line
    // keep no pictures and no recording.
    document->listing_ = std::move(listing);
    return document;
}

void QuizDocument::TakeLock() {
    lock_ = std::make_unique<quizfolder::QuizLock>(folder_);
    if (lock_->state() != quizfolder::QuizLock::State::Refused)
        return; // held, or a folder without room for a lock file: its save tells
    readOnly_ = true;
    readOnlyReason_ = lock_->Reason();
    // Dropped only after its reason was taken; a read-only document holds no lock.
    lock_.reset();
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

// Everything is replaced before Changed() goes out, so whoever listens reads the new state. The
// revision grows on undo too: an edit takes it from 4 to 5 and undoing that edit to 6, so a check
// of revision 4 is not taken for the restored state.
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
    for (std::size_t slot = 0; slot < state.recordings.size(); ++slot)
        if (const RecordingRef& recording = state_.recordings[slot])
            state.recordings[slot] = std::make_shared<RecordingData>(*recording);
    // Shared because std::function needs a callable it can copy and a QTemporaryDir cannot be
    // copied. The folder is removed with the last copy of the task.
    auto shadow = std::make_shared<QTemporaryDir>();
    return [folder = folder_, state = std::move(state), listing = listing_,
            generation = generation_, shadow] {
        // A quiz that cannot be planned or checked still gives a result: the failure itself, as
        // the only problem in the list.
        try {
            const FolderPlan plan = PlanFolder(folder, state, listing);
            return CheckAsSaved(folder, shadow->path().toStdString(), plan, listing, generation);
        } catch (const errors::Error& error) {
            return quizfolder::Problems{{1, 1, quizfolder::Severity::Error, error.what()}};
        }
    };
}

void QuizDocument::SetProblems(quizfolder::Problems problems, int revision) {
    // A second result for the same revision is dropped as well, so ProblemsChanged() goes out once
    // for each state checked.
    if (revision != revision_ || problems_)
        return;
    problems_ = std::move(problems);
    emit ProblemsChanged();
}

std::vector<Picture> QuizDocument::FolderPictures(const TFruit& fruit) {
    std::vector<Picture> pictures = FindPictures(folder_, fruit, generation_);
    // Pictures without a file have nothing to read later and are not noted. The notes are weak, so
    // they keep no picture alive that neither the state nor the undo history holds.
    for (const Picture& picture : pictures)
        if (!picture->file.empty())
            inFolder_.push_back(picture);
    return pictures;
}

void QuizDocument::KeepBytesOfLeavingFiles(const FolderPlan& plan) {
    const fs::path data = fs::path(folder_) / "data";
    std::set<std::string> staying;
    // A file stays when its picture is planned for the very path where it lies now. A renamed
    // fruit or a new order of pictures changes that path, and the bytes must then be read before
    // the save moves the file.
    for (const PlannedPicture& planned : plan.pictures)
        if (planned.picture->generation == generation_ &&
            planned.picture->file == (data / planned.relative).string())
            staying.insert(planned.picture->file);
    std::vector<std::weak_ptr<PictureData>> still;
    for (const std::weak_ptr<PictureData>& held : inFolder_) {
        const Picture picture = held.lock();
        // Leaves the list: nobody holds the picture, its bytes are in memory already, or its hint
        // is from before an earlier save.
        if (!picture || picture->jpeg || picture->generation != generation_)
            continue;
        // Compared by path, not by object: rewriting a line looks up the folder's pictures again,
        // so two objects can name one file.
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
        throw errors::Error(errors::Kind::Refused,
                            "Dieses Quiz lässt sich nur ansehen, nicht speichern.");
    const FolderPlan plan = PlanFolder(folder_, state_, listing_);
    // Has to come before SaveFolder(): afterwards a path may be empty or hold another picture, and
    // undo would bring back the wrong one.
    KeepBytesOfLeavingFiles(plan);
    // When this throws, nothing below runs: the generation, the revision and the undo stack's
    // clean mark stay as they were.
    const std::string warning = SaveFolder(folder_, plan, state_.catalogue, generation_, options);
    // Outdates all hints at once. Going from 3 to 4, a picture still marked 3 after the steps
    // below no longer counts as lying in the folder.
    ++generation_;
    // What stays where it was is read from there again when needed.
    for (const std::weak_ptr<PictureData>& held : inFolder_)
        if (const Picture picture = held.lock(); picture && !picture->jpeg)
            picture->generation = generation_;
    const fs::path data = fs::path(folder_) / "data";
    for (const PlannedPicture& planned : plan.pictures) {
        std::error_code error;
        // A picture that was missing and could not be written gets no new hint.
        if (!fs::exists(fs::symlink_status(data / planned.relative, error)))
            continue;
        // The states in the undo history share these objects, so they learn the new place as well.
        planned.picture->file = (data / planned.relative).string();
        planned.picture->generation = generation_;
    }
    for (const PlannedRecording& planned : plan.recordings) {
        planned.recording->file = (data / planned.relative).string();
        planned.recording->generation = generation_;
    }
    // Marked clean before Changed() goes out, so Modified() is already false for its listeners.
    undo_.setClean();
    problems_.reset();
    ++revision_;
    emit Changed();
    return warning;
}

} // namespace editor
