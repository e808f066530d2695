#include "support/AsOrdinaryUser.h"

#include <cerrno>
#include <cstdio>
#include <exception>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The child's end: what check gave, never returning into gtest, whose
// destructors and output belong to the parent.
[[noreturn]] void RunInChild(const std::filesystem::path& folder,
                             const std::function<int()>& check) {
    using namespace ordinary_user;
    if (geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(Nobody) != 0 || setuid(Nobody) != 0)) {
        std::perror("cannot become the user nobody");
        _exit(NoRightsDropped);
    }
    if (::access(folder.c_str(), X_OK) != 0)
        _exit(Unreachable);
    // The test's own working folder (a build tree in root's home) may be one
    // the user cannot enter; a program the user starts never begins there.
    if (::chdir(folder.c_str()) != 0)
        _exit(Unreachable);
    try {
        _exit(check());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "the check threw: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "the check threw\n");
    }
    _exit(Threw);
}

} // namespace

int AsOrdinaryUser(const std::filesystem::path& folder, const std::function<int()>& check) {
    std::fflush(nullptr); // the child must not print the parent's buffered output again
    const pid_t child = fork();
    if (child < 0)
        return ordinary_user::Died;
    if (child == 0)
        RunInChild(folder, check);
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return ordinary_user::Died;
    return WIFEXITED(status) ? WEXITSTATUS(status) : ordinary_user::Died;
}
