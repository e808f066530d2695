#pragma once

#include <filesystem>
#include <functional>
#include <sys/types.h>

// Checks of what a user without special rights may do. Root may write into
// any folder, so run as root such a check would see nothing refused: the
// check runs in a child process, as the user nobody when the test runs as
// root, as the test's own user otherwise. The child is a fork of the test, so
// a check shares the test's objects but not its later changes (environment,
// working directory); gtest assertions in it do not reach the test, so a
// check reports through its return value, a distinct one for each failed
// expectation, and may print the details to stderr.
namespace ordinary_user {

inline constexpr uid_t Nobody = 65534;
// Codes of the child itself, kept apart from the checks' own (use 1..89).
inline constexpr int NoRightsDropped = 90; // could not become nobody
inline constexpr int Died = 91;            // ended by a signal
inline constexpr int Threw = 92;           // an exception left the check
inline constexpr int Unreachable = 95;     // nobody cannot enter the folder

} // namespace ordinary_user

// Runs `check` in a child, as nobody when the test runs as root, and returns
// its return value, or one of the codes above. `folder` is where the check
// works: when nobody cannot enter it (the temporary folder lies under a folder
// of root's own), the check is not run and the test should skip.
int AsOrdinaryUser(const std::filesystem::path& folder, const std::function<int()>& check);
