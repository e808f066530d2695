#pragma once

#include <memory>
#include <string>

class QLockFile;

namespace quizfolder {

// The hidden file next to data/ that tells who is changing a quiz folder. The
// quiz and the check look only into data/, so they never see it.
inline constexpr const char* LockFileName = ".lumivora-sperre";

// One writer per quiz folder: the editor holds the lock while a quiz is open,
// the catalogue tool while it writes. A lock left by a process that is gone
// (crashed, killed) is taken over; one whose process runs is never taken,
// however old it is. Let go when destroyed.
class QuizLock {
public:
    enum class State {
        Held,       // this object holds the lock
        Refused,    // another program holds it, or the name is taken: see Reason()
        NoLockFile, // the folder takes no lock file (not writable, full)
    };

    // Tries once to take the lock of the quiz folder `folder`; never waits.
    explicit QuizLock(const std::string& folder);
    ~QuizLock();
    QuizLock(const QuizLock&) = delete;
    QuizLock& operator=(const QuizLock&) = delete;

    State state() const { return state_; }
    bool Held() const { return state_ == State::Held; }
    // For Refused, in German: which program on which computer holds the quiz
    // since when, and that it can only be looked at meanwhile; else "".
    const std::string& Reason() const { return reason_; }

private:
    std::unique_ptr<QLockFile> file_;
    State state_ = State::NoLockFile;
    std::string reason_;
};

// The lock for a command that writes into `folder`. Throws errors::Error
// (Busy) with the Reason() when the lock is refused. A folder
// that takes no lock file is written without one: the write itself then says
// what is wrong, as it always did.
std::unique_ptr<QuizLock> LockForWriting(const std::string& folder);

} // namespace quizfolder
