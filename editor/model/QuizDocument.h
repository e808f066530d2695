#pragma once

#include "editor/model/DocumentState.h"
#include "editor/model/NewFruit.h"
#include "editor/model/SaveFolder.h"
#include "errors/Error.h"
#include "quizfolder/CatalogueListing.h"
#include "quizfolder/Problem.h"
#include "quizfolder/QuizLock.h"
#include "quizfolder/ReplacePlan.h"

#include <QImage>
#include <QObject>
#include <QUndoStack>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace editor {

// A folder that cannot be opened as a quiz: errors::Error of kind NotFound
// or Unreadable. The name stays for the window, which catches it.

// Why an edit was refused, in German; none when it was done.
using Refusal = std::optional<std::string>;

// An own quiz being edited: the catalogue data/obst.txt of a folder, read
// with the quiz's reader, and the pictures of its 50 table slots. Every
// change goes through the undo stack; a refused edit changes nothing. A
// catalogue the quiz rejects opens too: its problems are listed and its bad
// line can be rewritten as text.
class QuizDocument : public QObject {
    Q_OBJECT

public:
    // A quiz another program holds opens read-only. Throws errors::Error
    // (NotFound, Unreadable). `readOnlyReason` says why a quiz opened
    // read-only on purpose is; the bundled quiz's reason unless given.
    static std::unique_ptr<QuizDocument> Open(const std::string& folder, bool readOnly = false,
                                              const std::string& readOnlyReason = {});

    const std::string& Folder() const { return folder_; }
    // The installed quiz, folders without write permission and quizzes another
    // program is changing: looked at, not changed.
    bool ReadOnly() const { return readOnly_; }
    // Why the quiz can only be looked at, a German sentence; empty when it is editable.
    const std::string& ReadOnlyReason() const { return readOnlyReason_; }
    // A German warning from opening: a save cut short before that could not
    // be finished; empty when there was none.
    const std::string& OpeningWarning() const { return openingWarning_; }
    bool Modified() const { return !undo_.isClean(); }
    QUndoStack& UndoStack() { return undo_; }

    const quizfolder::CatalogueListing& Listing() const { return listing_; }
    const TFruit& Fruit(int slot) const { return listing_.fruits[Index(slot)]; }
    const std::vector<Picture>& Pictures(int slot) const { return state_.pictures[Index(slot)]; }
    // The line that fills a slot, or none for an empty slot.
    const quizfolder::ListedLine* LineOf(int slot) const { return listing_.LineOfEntry(slot); }
    // The problems when they are known already; none while a check is due.
    const std::optional<quizfolder::Problems>& KnownProblems() const { return problems_; }
    // What the catalogue tool's check would report after a save, as it words
    // it: the check of the present state as a task that may run on another
    // thread. It holds copies of all it needs and a folder of its own.
    std::function<quizfolder::Problems()> ProblemCheck() const;
    // Counts the changes and saves, so a check's result can be matched to the
    // state it checked.
    int Revision() const { return revision_; }
    // Takes the result of a ProblemCheck() of revision `revision`; a result
    // for an older state is dropped.
    void SetProblems(quizfolder::Problems problems, int revision);
    // The table slot a catalogue line fills, or -1.
    int SlotOfLine(int lineNumber) const;
    // The fruits a quiz of `group` asks among (EligibleFruits).
    int EligibleCount(int group) const;

    Refusal SetName(int slot, const std::string& name);
    Refusal SetOtherNames(int slot, const std::string& first, const std::string& second);
    // The fruit looks like the fruit in `other`; -1 for none.
    Refusal SetLooksLike(int slot, int other);
    Refusal SetGroup(int slot, int group);
    Refusal AddPicture(int slot, const QImage& picture);
    Refusal ReplacePicture(int slot, int index, const QImage& picture);
    Refusal RemovePicture(int slot, int index);
    Refusal MovePictureFirst(int slot, int index);
    // A new fruit with its pictures in this slot, one edit; the old one's
    // pictures go to ersetzt/ when saved. An empty slot gets the next line of
    // the catalogue.
    Refusal ReplaceFruit(int slot, const NewFruit& fruit, const std::vector<QImage>& pictures);
    Refusal ReplaceFruit(int slot, const std::string& name, int group, const QImage& picture);
    // What ReplaceFruit would refuse for `fruit` with `photos` pictures, the
    // catalogue tool's reasons first; changes nothing.
    Refusal CheckReplaceFruit(int slot, const NewFruit& fruit, int photos) const;
    // What the last edit is worth telling, nothing wrong: the lines that named
    // a replaced fruit, as the catalogue tool reports them.
    const std::vector<quizfolder::LineReport>& Notes() const { return notes_; }
    // The fruit's spoken name; null when it has none.
    const RecordingRef& RecordingOf(int slot) const { return state_.recordings[Index(slot)]; }
    // Makes `recording` the fruit's spoken name; refused when the quiz could
    // not play it (too long, too large, empty).
    Refusal SetRecording(int slot, const sounds::Recording& recording);
    Refusal RemoveRecording(int slot);
    // Gives every fruit without a usable recording one from `speak` (its
    // name spoken), as one edit. `speak` throws errors::Error when it cannot
    // speak; its message is the refusal.
    Refusal SpeakMissingNames(const std::function<sounds::Recording(const std::string&)>& speak);
    // Rewrites the text of a catalogue line the quiz rejects, e.g. 1-based `lineNumber`.
    Refusal SetLineText(int lineNumber, const std::string& text);

    // Writes the folder as the catalogue tool would. Returns a German warning
    // or "". Throws errors::Error.
    std::string Save(const SaveOptions& options = {});

    // Used by the undo stack's commands.
    void Apply(const DocumentState& state);

signals:
    void Changed();
    void ProblemsChanged();

private:
    QuizDocument(std::string folder, bool readOnly);
    // Holds the folder's lock, or makes the quiz read-only with its holder as the reason.
    void TakeLock();
    static std::size_t Index(int slot) { return static_cast<std::size_t>(slot); }
    static quizfolder::CatalogueListing ListingOf(const std::string& catalogue);
    Refusal CheckEditable(int slot) const;
    // Runs an edit whose plans may refuse; the refusal is the edit's.
    static Refusal Planned(const std::function<void()>& edit);
    // Puts the planned catalogue and the slot's pictures on the undo stack.
    // The slot keeps its recording unless `recording` says otherwise.
    void Commit(const QString& what, const std::string& catalogue, int slot,
                std::vector<Picture> pictures, std::optional<RecordingRef> recording = {});
    // Puts `next` on the undo stack as the edit `what`.
    void Push(const QString& what, DocumentState next);
    // Plans entry `slot` as `fruit` with `pictures` and commits it; the plan may refuse.
    void CommitEntry(const QString& what, int slot, TFruit fruit, std::vector<Picture> pictures);
    Refusal ChangeEntry(const QString& what, int slot, const TFruit& fruit,
                        std::vector<Picture> pictures);
    // The pictures of `fruit` in the folder, read when needed.
    std::vector<Picture> FolderPictures(const TFruit& fruit);
    // The recording of `fruit` in the folder, checked; null when there is none.
    RecordingRef FolderRecording(const TFruit& fruit) const;
    // Reads the bytes of every picture, in the document or its undo history,
    // whose file the save of `plan` moves away from where it lies.
    void KeepBytesOfLeavingFiles(const FolderPlan& plan);
    // The catalogue with `fruit` in `slot`, its line counting `photos`
    // pictures, and the entry it fills; refuses as the catalogue tool does.
    struct FruitPlan {
        std::string catalogue;
        int entry = -1;
        std::vector<quizfolder::LineReport> notes;
    };
    FruitPlan PlanNewFruit(int slot, const NewFruit& fruit, int photos) const;
    // The picture as a quiz JPEG; refuses one that cannot be made.
    Picture Encode(const QImage& picture) const;

    std::string folder_;
    bool readOnly_ = false;
    std::string readOnlyReason_;
    std::string openingWarning_;
    // Held while the quiz is open and editable, so no other program writes it.
    std::unique_ptr<quizfolder::QuizLock> lock_;
    int generation_ = 0;
    int revision_ = 0;
    DocumentState state_;
    // Every picture whose bytes are still read from its file.
    std::vector<std::weak_ptr<PictureData>> inFolder_;
    quizfolder::CatalogueListing listing_;
    std::vector<quizfolder::LineReport> notes_;
    std::optional<quizfolder::Problems> problems_; // the last check's, until a change
    QUndoStack undo_;
};

} // namespace editor
