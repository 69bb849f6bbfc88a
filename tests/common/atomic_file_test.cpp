/*
 * Tests the atomic writers on POSIX: WriteFileAtomically, WriteFileBytes, Package::SaveBytes, and
 * the NewTempFileFor and CommitTempFile pair, which writes a hidden temporary beside the target
 * and then commits it to the target's name. The tests check several things. A failed write leaves
 * the old target and no temporary behind. Targets that are not regular files, and names that are
 * too long, are refused with the reason named. Temporary and working-folder names carry the
 * writer's process id. Leftovers are removed only when their writer is dead and holds no lock.
 */
#include "ondrel/atomic_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "file_size_limit.h"
#include "ondrel/errors.h"
#include "ondrel/package.h"
#include "ondrel/record_file.h"
#include "test_support.h"

namespace ondrel {
namespace {

namespace fs = std::filesystem;
using test::FileSizeLimit;
using test::ScratchFolder;

// Reads the whole file as raw bytes, with no newline translation.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Sorted so that comparisons do not depend on directory order. Hidden names are included, so a
// leftover temporary shows up in the result.
std::vector<std::string> FolderNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The id of a process that has ended.
pid_t DeadPid() {
    // The child exits at once.
    const pid_t pid = fork();
    if (pid == 0) _exit(0);
    int status = 0;
    // Reaping the child means the returned id no longer names it, not even as a zombie.
    waitpid(pid, &status, 0);
    return pid;
}

// Each way the programs write a file, asked to write a few hundred bytes where only 100 fit.
TEST(AtomicFile, AFullDiskIsReportedAndTheOldFileStays) {
    // 600 bytes against a 100-byte limit, so every writer runs out of room partway through.
    const std::vector<uint8_t> bytes(600, 'n');
    const std::vector<std::pair<const char*, std::function<void(const fs::path&)>>> writers = {
        {"WriteFileAtomically", [&](const fs::path& p) { WriteFileAtomically(p, bytes); }},
        {"WriteFileBytes", [&](const fs::path& p) { WriteFileBytes(p.string(), bytes); }},
        {"Package::SaveBytes", [&](const fs::path& p) { Package(p).SaveBytes(bytes, "a.txt"); }},
    };
    for (const auto& [what, write] : writers) {
        SCOPED_TRACE(what);
        ScratchFolder folder;
        const fs::path target = folder / "target.dat";
        // The old target is written before any limit is set, so every writer faces the same intact
        // file.
        Package(target).SaveBytes(test::Bytes("old"), "a.txt");
        const std::string old = ReadText(target);
        std::string error;
        {
            // The limit lives only in this block and is lifted before the checks below read files.
            // "File too large" is the system's text for EFBIG, the error a write past the file
            // size limit gets.
            FileSizeLimit limit(100);
            try {
                write(target);
            } catch (const IoError& e) {
                error = e.what();
            }
        }
        // The message has to name the target path and not only the temporary.
        EXPECT_NE(error.find(target.string()), std::string::npos) << error;
        EXPECT_NE(error.find("File too large"), std::string::npos) << error;
        EXPECT_EQ(ReadText(target), old);
        // Only the target remains, so the failed write left no temporary beside it.
        EXPECT_EQ(FolderNames(folder.path()), std::vector<std::string>{"target.dat"});
    }
}

TEST(AtomicFile, ReplacesTheTargetKeepingItsPermissions) {
    ScratchFolder folder;
    const fs::path target = folder / "prefs.dat";
    std::ofstream(target) << "old";
    // 0640 is an unusual mode, so finding it after the write shows that the mode was carried over
    // to the new file.
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    WriteFileAtomically(target, test::Bytes("new"));
    EXPECT_EQ(ReadText(target), "new");
    struct stat st;
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // The commit leaves the folder holding the target alone.
    EXPECT_EQ(FolderNames(folder.path()), std::vector<std::string>{"prefs.dat"});
}

// What may sit where a file is to be written; `make` puts one there.
struct TargetKind {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* said;  // what the refusal calls it
};

// bind creates the socket file at the path, and closing the descriptor leaves that file in place.
void MakeSocket(const fs::path& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path and its terminating null have to fit in sun_path, hence the strict less-than.
    ASSERT_LT(path.string().size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, path.c_str());
    ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    close(fd);
}

// Each kind of target here is one a writer has to refuse rather than replace.
const TargetKind kNotRegular[] = {
    {"folder", [](const fs::path& p) { fs::create_directory(p); }, "is a folder"},
    {"FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "is a FIFO"},
    {"socket", MakeSocket, "is a socket"},
    // The null device's numbers: writing over it in place is harmless, replacing it is not.
    {"device",
     [](const fs::path& p) { ASSERT_EQ(mknod(p.c_str(), S_IFCHR | 0600, makedev(1, 3)), 0); },
     "is a device"},
    {"link to a file",
     [](const fs::path& p) {
         // The link is relative, so it resolves to target.real in the same folder; that file is
         // later checked to still hold "old".
         std::ofstream(p.string() + ".real") << "old";
         fs::create_symlink(p.filename().string() + ".real", p);
     },
     "is a symbolic link"},
    {"link to nothing", [](const fs::path& p) { fs::create_symlink("nowhere", p); },
     "is a symbolic link"},
};

// A device, FIFO or socket would turn into a regular file, a link would be replaced instead of
// what it leads to: each is refused by name before a byte is written, and stays as it was.
TEST(AtomicFile, OnlyARegularFileOrNothingIsReplaced) {
    using Make = std::function<void(const fs::path&)>;
    // Each writer puts the odd target in place itself, so the refusal is tested at its own moment
    // of checking.
    const std::vector<std::pair<const char*, std::function<void(const fs::path&, const Make&)>>>
        writers = {
            {"WriteFileAtomically",
             [](const fs::path& p, const Make& make) {
                 make(p);
                 WriteFileAtomically(p, test::Bytes("new"));
             }},
            {"Package::SaveBytes",
             [](const fs::path& p, const Make& make) {
                 make(p);
                 Package(p).SaveBytes(test::Bytes("new"), "a.txt");
             }},
            // It appears while the temporary file is being written.
            {"CommitTempFile",
             [](const fs::path& p, const Make& make) {
                 // The temporary exists before the target turns odd, so CommitTempFile itself has
                 // to refuse; a check made only on entry would miss this.
                 const fs::path temp = NewTempFileFor(p);
                 make(p);
                 CommitTempFile(temp, p);
             }},
        };
    for (const auto& [what, write] : writers)
        for (const TargetKind& kind : kNotRegular) {
            SCOPED_TRACE(std::string(what) + " over a " + kind.name);
            ScratchFolder folder;
            const fs::path target = folder / "target";
            std::string error;
            try {
                write(target, kind.make);
            } catch (const IoError& e) {
                error = e.what();
            }
            // The expected message is the path, a colon, then the kind's own wording.
            EXPECT_NE(error.find(target.string() + ": " + kind.said), std::string::npos) << error;
            // symlink_status looks at the path itself and not at what a link leads to, so a link
            // replaced by a regular file fails here.
            EXPECT_NE(fs::symlink_status(target).type(), fs::file_type::regular);
            // No temporary may be left behind after a refusal.
            for (const std::string& name : FolderNames(folder.path()))
                EXPECT_EQ(name.find(".ondrel-tmp."), std::string::npos) << name;
            // Only the link-to-a-file case creates target.real.
            if (fs::exists(folder / "target.real"))
                EXPECT_EQ(ReadText(folder / "target.real"), "old");
        }
}

// A target name leaves room for the temporary name beside it, whatever the process id.
TEST(AtomicFile, ANameTooLongForItsTemporaryNameIsRefusedBeforeWriting) {
    ScratchFolder folder;
    // A name exactly kMaxTargetNameBytes long is written; one byte more is refused.
    WriteFileAtomically(folder / std::string(kMaxTargetNameBytes, 'a'), test::Bytes("fits"));
    const fs::path longer = folder / std::string(kMaxTargetNameBytes + 1, 'b');
    std::string error;
    try {
        WriteFileAtomically(longer, test::Bytes("no"));
    } catch (const IoError& e) {
        error = e.what();
    }
    // The refusal names the path and the byte length it found.
    EXPECT_NE(error.find(longer.string() + ": a name of " +
                         std::to_string(kMaxTargetNameBytes + 1) + " bytes"),
              std::string::npos)
        << error;
    // Only the fitting file exists, so the longer name left nothing behind, not even a temporary.
    EXPECT_EQ(FolderNames(folder.path()),
              std::vector<std::string>{std::string(kMaxTargetNameBytes, 'a')});
}

TEST(AtomicFile, TemporaryNamesCarryTheWritersProcess) {
    ScratchFolder folder;
    const fs::path temp = NewTempFileFor(folder / "slot1.sav");
    const std::string name = temp.filename().string();
    // A temporary's name is a dot, the target's name, ".ondrel-tmp.", the pid, another dot, then a
    // suffix.
    EXPECT_TRUE(name.starts_with(".slot1.sav.ondrel-tmp." + std::to_string(getpid()) + "."))
        << name;
    EXPECT_EQ(TempFileOwner(name), getpid());
    EXPECT_EQ(temp.parent_path(), folder.path());

    // TempFileOwner returns the pid from a hidden name of this form and -1 for anything else: a
    // name that is not hidden, a pid that is not numeric, empty or zero, or a name with nothing
    // after the pid. One further dot-suffix still counts.
    const struct {
        const char* name;
        pid_t owner;
    } cases[] = {
        {".game.adg.ondrel-tmp.4242.Ab12Cd", 4242},
        {".game.adg.ondrel-tmp.4242.Ab12Cd.x3YzQ1", 4242},  // libzip's own beside ours
        {"game.adg.ondrel-tmp.4242.Ab12Cd", -1},            // not hidden: not ours
        {".game.adg.ondrel-tmp.42x.Ab12Cd", -1},
        {".game.adg.ondrel-tmp..Ab12Cd", -1},
        {".game.adg.ondrel-tmp.0.Ab12Cd", -1},
        {".game.adg.ondrel-tmp.4242", -1},
        {"game.adg.XYZ123", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(TempFileOwner(c.name), c.owner) << c.name;
}

// Holds an exclusive lock on the file for its life, as a writer in another process (or another
// process id namespace, where its id says nothing) does.
class LockedFile {
  public:
    // The file is created if it is missing. LOCK_NB makes the test fail at once, rather than hang,
    // if the lock is already taken.
    explicit LockedFile(const fs::path& path) : fd_(open(path.c_str(), O_RDWR | O_CREAT, 0600)) {
        EXPECT_EQ(flock(fd_, LOCK_EX | LOCK_NB), 0);
    }
    ~LockedFile() { close(fd_); }
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;

  private:
    int fd_;
};

TEST(AtomicFile, WritingRemovesOnlyWhatDeadWritersOfThatTargetLeft) {
    ScratchFolder folder;
    const std::string dead = std::to_string(DeadPid());
    // The cases expect a removal only for a file, not a folder, that carries a dead pid, names
    // game.adg and follows the exact pattern, and that nobody locks. A lock marks its writer as
    // alive whatever its pid says.
    const struct {
        std::string name;
        bool folder = false, locked = false, removed = false;
    } cases[] = {
        {".game.adg.ondrel-tmp." + dead + ".Ab12Cd", false, false, true},
        {".game.adg.ondrel-tmp." + dead + ".Ab12Cd.x3YzQ1", false, false, true},  // libzip's
        {".game.adg.ondrel-tmp." + dead + ".Gh56Ij", false, true, false},         // a live writer
        {".game.adg.ondrel-tmp." + std::to_string(getppid()) + ".Ef34Gh"},  // a living process
        {".other.adg.ondrel-tmp." + dead + ".Ab12Cd"},                      // another target
        {".game.adg.ondrel-tmp." + dead + ".Ab12Cd.notes"},                 // not our pattern
        {".game.adg.ondrel-tmp." + dead + ".Ab12C"},
        {".game.adg.ondrel-tmp." + dead + ".Kl78Mn", true},  // a folder
        {".x.game.adg.ondrel-tmp." + dead + ".Ab12Cd"},
        {"game.adg.Ab12Cd"},
    };
    // The locks are kept alive until the end of the test, so they are held during the write below.
    std::vector<std::unique_ptr<LockedFile>> locks;
    for (const auto& c : cases) {
        if (c.folder)
            fs::create_directory(folder / c.name);
        else
            std::ofstream(folder / c.name) << "left";
        if (c.locked) locks.push_back(std::make_unique<LockedFile>(folder / c.name));
    }
    // Writing game.adg is what sweeps away that target's leftovers.
    WriteFileAtomically(folder / "game.adg", test::Bytes("x"));
    for (const auto& c : cases) EXPECT_EQ(fs::exists(folder / c.name), !c.removed) << c.name;
    EXPECT_TRUE(fs::exists(folder / "game.adg"));
}

TEST(AtomicFile, AWriterHoldsTheLockOnItsTemporaryFileUntilItCommits) {
    ScratchFolder folder;
    const fs::path temp = NewTempFileFor(folder / "game.adg");
    // A second open file description: flock locks belong to descriptions, so this one contends
    // with the writer's lock even inside the same process.
    const int other = open(temp.c_str(), O_RDONLY);
    EXPECT_NE(flock(other, LOCK_EX | LOCK_NB), 0);  // held by the writer
    CommitTempFile(temp, folder / "game.adg");
    // The commit releases the writer's lock.
    EXPECT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);  // let go
    close(other);
}

TEST(AtomicFile, ANewWorkingFolderRemovesOnlyDeadFoldersOfOurs) {
    const fs::path base = fs::temp_directory_path();
    const std::string dead = std::to_string(DeadPid());
    // A folder counts as ours only if it holds this marker file.
    const std::string marker = ".ondrel-work-folder";
    const struct {
        std::string name;
        // Removal is expected only for a marked folder named "ondrel-", a dead pid, "-" and an
        // exact six-character suffix, whose marker nobody locks.
        bool marked = false, locked = false, removed = false;
    } cases[] = {
        {"ondrel-" + dead + "-Ab12Cd", true, false, true},
        {"ondrel-" + dead + "-Cd34Ef", true, true, false},  // alive in another namespace
        {"ondrel-" + dead + "-Gh56Ij", false},              // no marker: not ours
        {"ondrel-" + std::to_string(getpid()) + "-Ef34Gh", true},
        {"ondrel-2024-release-notes", true},
        {"ondrel-" + dead + "-Ab12Cd-old", true},
    };
    std::vector<std::unique_ptr<LockedFile>> locks;
    for (const auto& c : cases) {
        fs::create_directories(base / c.name / "music");
        std::ofstream(base / c.name / "objects.dat") << "records";
        if (c.marked) std::ofstream(base / c.name / marker) << "";
        // The lock is taken on the marker, and it makes the folder look alive in spite of its dead
        // pid.
        if (c.locked) locks.push_back(std::make_unique<LockedFile>(base / c.name / marker));
    }
    // The threadsafe style runs the test binary afresh, so the child has no working folder yet and
    // GetTempFolder has to create one, sweeping as it does.
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process that has no folder yet
    EXPECT_EXIT(
        {
            const std::string name = fs::path(GetTempFolder()).parent_path().filename();
            // The fresh process made cases of its own, named after itself or another dead
            // process; the one fixed name is the parent's too.
            for (const auto& c : cases)
                if (c.name.starts_with("ondrel-" + dead + "-") ||
                    c.name.starts_with("ondrel-" + std::to_string(getpid()) + "-"))
                    fs::remove_all(base / c.name);
            std::exit(name.starts_with("ondrel-" + std::to_string(getpid()) + "-") ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // Every case's folder is deleted afterwards, whether or not it was swept, so the temp
    // directory is left as it was found.
    for (const auto& c : cases) {
        EXPECT_EQ(fs::exists(base / c.name / "objects.dat"), !c.removed) << c.name;
        fs::remove_all(base / c.name);
    }
}

}  // namespace
}  // namespace ondrel
