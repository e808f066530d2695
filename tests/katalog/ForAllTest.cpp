// A quiz for every user of a computer, installed as root in a private mount
// namespace whose /usr/local/share is an empty tmpfs: the real system is
// never touched. Then the user nobody finds it, reads and checks it, and
// cannot change it; root takes it away again.
#include "CatalogueFixture.h"
#include "katalog/Katalog.h"
#include "quizfolder/MenuEntry.h"
#include "quizfolder/SystemQuizzes.h"
#include "support/AsOrdinaryUser.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sched.h>
#include <sstream>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int NoNamespace = 97; // the child could not get a namespace of its own

// What went wrong in a child, one line each, written where the test reads it.
class Findings {
public:
    explicit Findings(fs::path file) : file_(std::move(file)) {}
    void Expect(bool ok, const std::string& what) {
        if (!ok)
            std::ofstream(file_, std::ios::app) << what << '\n';
        failed_ = failed_ || !ok;
    }
    int Code() const { return failed_ ? 1 : 0; }

private:
    fs::path file_;
    bool failed_ = false;
};

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::string Shown(const ToolRun& run) {
    return " (exit " + std::to_string(run.exit) + ")\n" + run.out + run.err;
}

// Every folder 0755 and file 0644 below `folder` and it, all root's.
bool ReadOnlyForAll(const fs::path& folder) {
    bool ok = true;
    auto check = [&](const fs::path& path, mode_t mode) {
        struct stat info {};
        ok = ok && ::lstat(path.c_str(), &info) == 0 && info.st_uid == 0 && info.st_gid == 0 &&
             (info.st_mode & 07777) == mode;
    };
    check(folder, 0755);
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        check(entry.path(), entry.is_directory() ? 0755 : 0644);
    return ok;
}

// What the user nobody may and may not do with the installed quiz; 0 when
// all holds, else the number of the first check that failed.
int AsNobody(const fs::path& folder, const fs::path& photo) {
    const std::vector<fs::path> listed = quizfolder::SystemQuizFolders();
    if (listed != std::vector<fs::path>{folder})
        return 1;
    if (RunKatalog({"pruefen", folder.string()}, "/").exit != 0)
        return 2;
    const ToolRun add =
        RunKatalog({"hinzufuegen", photo.string(), "Sorteaa", "--ordner", folder.string()}, "/");
    if (add.exit != 1 || !Has(add.err, "für alle Benutzer eingerichtet und schreibgeschützt"))
        return 3;
    if (::open((folder / "data/obst.txt").c_str(), O_WRONLY) >= 0 || errno != EACCES)
        return 4;
    if (::open((folder / "data/neu.jpg").c_str(), O_WRONLY | O_CREAT, 0644) >= 0)
        return 5;
    const ToolRun remove =
        RunKatalog({"entfernen", folder.filename().string(), "--fuer-alle"}, "/");
    if (remove.exit != 1 || !Has(remove.err, "Bitte mit sudo aufrufen: sudo lumivora-katalog"))
        return 6;
    const ToolRun install = RunKatalog({"uebernehmen", "quiz.lumivora", "--fuer-alle"}, "/");
    if (install.exit != 1 || !Has(install.err, "Bitte mit sudo aufrufen"))
        return 7;
    // The way to a copy of one's own, as the refusal says: passed on, taken in.
    const fs::path copy = photo.parent_path() / "fuer-alle" / "kopie.lumivora";
    if (RunKatalog({"weitergeben", copy.string(), "--ordner", folder.string()}, "/").exit != 0 ||
        !fs::is_regular_file(copy))
        return 8;
    return 0;
}

// The whole story, in the child that has the namespace. `place` holds the
// passed-on quiz and a photo.
void InstallUseAndRemove(const fs::path& place, Findings& findings) {
    const fs::path file = place / "quiz.lumivora";
    const fs::path root = quizfolder::SystemQuizRoot();

    for (const std::string missing : {"fehlt.lumivora", "kein.lumivora"}) {
        const ToolRun run = RunKatalog({"uebernehmen", missing, "--fuer-alle"}, place);
        findings.Expect(run.exit == 1 && run.err.starts_with("lumivora-katalog: ") &&
                            quizfolder::SystemQuizFolders().empty() &&
                            fs::is_empty(quizfolder::SystemApplicationsFolder().parent_path()),
                        missing + " is not refused leaving nothing" + Shown(run));
    }

    const ToolRun install = RunKatalog({"uebernehmen", file.string(), "--fuer-alle"}, place);
    findings.Expect(install.exit == 0, "uebernehmen --fuer-alle failed" + Shown(install));
    const fs::path folder = root / "Igelgruppe";
    const fs::path entry =
        quizfolder::SystemApplicationsFolder() / quizfolder::MenuEntryFileName(folder);
    findings.Expect(quizfolder::SystemQuizFolders() == std::vector<fs::path>{folder},
                    "the quiz is not listed in " + root.string());
    findings.Expect(Has(install.out, "alles in Ordnung"), "no check's result" + Shown(install));
    findings.Expect(!fs::exists(folder / "ersetzt"), "ersetzt/ went along");
    findings.Expect(ReadOnlyForAll(folder), "not root's and read-only: " + folder.string());
    struct stat info {};
    findings.Expect(::stat(entry.c_str(), &info) == 0 && (info.st_mode & 0777) == 0644,
                    "no menu entry for all at " + entry.string());
    findings.Expect(quizfolder::MenuEntryTitle(folder) == std::nullopt,
                    "the menu entry went to root's own menu");

    const int nobody = AsOrdinaryUser(place, [&] { return AsNobody(folder, place / "foto.jpg"); });
    findings.Expect(nobody == 0, "as nobody, check " + std::to_string(nobody) + " failed");

    // Root is refused as well: a quiz for all changes only by a new version.
    const ToolRun add = RunKatalog(
        {"hinzufuegen", (place / "foto.jpg").string(), "Sorteaa", "--ordner", folder.string()},
        place);
    findings.Expect(add.exit == 1 && Has(add.err, "schreibgeschützt"),
                    "root changed it" + Shown(add));

    const ToolRun unknown = RunKatalog({"entfernen", "Unbekannt", "--fuer-alle"}, place);
    findings.Expect(unknown.exit == 1 && Has(unknown.err, "„Unbekannt“ für alle Benutzer gibt "
                                                          "es nicht. Eingerichtet ist: "
                                                          "„Igelgruppe“."),
                    "an unknown name" + Shown(unknown));
    const ToolRun remove = RunKatalog({"entfernen", "Igelgruppe", "--fuer-alle"}, place);
    findings.Expect(remove.exit == 0, "entfernen failed" + Shown(remove));
    findings.Expect(!fs::exists(folder) && !fs::exists(entry) && fs::is_empty(root),
                    "the quiz or its entry is left");
}

// Runs the story in a child with a mount namespace of its own, as root.
int InNamespace(const fs::path& place, Findings& findings) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", "/usr/local/share", "tmpfs", 0, "mode=0755") != 0)
            _exit(NoNamespace);
        // An administrator's strict umask must not hide the quiz from the others.
        ::umask(077);
        try {
            InstallUseAndRemove(place, findings);
        } catch (const std::exception& error) {
            findings.Expect(false, std::string("threw: ") + error.what());
        }
        _exit(findings.Code());
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ForAll, InstalledReadOnlyForEveryUserAndRemovedAgain) {
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root: installs into /usr/local/share in a mount namespace";
    if (!fs::is_directory("/usr/local/share"))
        GTEST_SKIP() << "there is no /usr/local/share to lay a tmpfs over";
    TempDir place;
    fs::permissions(place.path(), fs::perms::owner_all | fs::perms::group_read |
                                      fs::perms::group_exec | fs::perms::others_read |
                                      fs::perms::others_exec);
    // Passed on from a folder named as the quiz, with pictures set aside.
    CatalogueFixture fixture;
    const fs::path quiz = place.path() / "Igelgruppe";
    fs::create_directories(quiz / "data");
    fs::copy(fs::path(fixture.Dir()) / "data", quiz / "data", fs::copy_options::recursive);
    fs::create_directories(quiz / "ersetzt");
    place.Write("Igelgruppe/ersetzt/privat.jpg", CatalogueFixture::SmallPicture());
    place.Write("foto.jpg", CatalogueFixture::SmallPicture());
    fs::create_directory(place.path() / "fuer-alle"); // where nobody may write
    fs::permissions(place.path() / "fuer-alle", fs::perms::all);
    place.Write("kein.lumivora", "Das ist kein Quiz.\n");
    const fs::path file = place.path() / "quiz.lumivora";
    const ToolRun passOn =
        RunKatalog({"weitergeben", file.string(), "--ordner", quiz.string()}, place.path());
    ASSERT_EQ(passOn.exit, 0) << passOn.err;

    Findings findings(place.path() / "findings.txt");
    const int result = InNamespace(place.path(), findings);
    if (result == NoNamespace)
        GTEST_SKIP() << "no private mount namespace here (unshare or mount refused)";
    std::ifstream lines(place.path() / "findings.txt");
    for (std::string line; std::getline(lines, line);)
        ADD_FAILURE() << line;
    EXPECT_EQ(result, 0);
}

} // namespace
