/*
 * Checks what replacing and reading files must respect on a POSIX system: mode bits, umask,
 * ownership, links met by root, locks on temporary files, pipes and writers killed halfway. Each
 * test prepares a scratch folder with plain system calls, runs the file layer on it and looks at
 * the disk afterwards. Tests that give files to other users need root and are skipped without it.
 * The last one forks a writer, reads the same path in the parent and kills the child through
 * ChildProcess.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "runtime/files/file.h"
#include "tests/ini/ini_test_support.h"

namespace morvane {
namespace {

namespace fs = std::filesystem;

// The mask drops the file type and keeps the permission, set-user-ID, set-group-ID and sticky
// bits: a regular file's 0100640 becomes 0640. A failed stat gives 0 as well.
mode_t ModeOf(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// Root may write anything and owns the system's files: a link in its folder must not lead its
// save into /etc/passwd, nor into another user's file.
TEST(ReplaceFileContentsPosix, AsRootNoLinkIsFollowed) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root may give a file to another user";
    }
    constexpr const char* kPasswd = "root:x:0:0::/root:/bin/sh\n";
    // Owner 0 is the very user this test runs as, and its file is refused like that of 1234: for
    // root a matching owner is not enough.
    for (const uid_t owner : {0u, 1234u}) {
        SCOPED_TRACE(owner);
        TemporaryDirectory directory;
        const std::string target = directory.File("passwd");
        WriteBytes(target, kPasswd);
        ASSERT_EQ(chown(target.c_str(), owner, owner), 0);
        fs::create_symlink(target, directory.path() / "set.ini");
        EXPECT_FALSE(KeepFileContents(directory.File("set.ini")));
        EXPECT_FALSE(ReplaceFileContents(directory.File("set.ini"), "new"));
        EXPECT_EQ(ReadBytes(target), kPasswd);
        EXPECT_TRUE(fs::is_symlink(directory.path() / "set.ini"));
    }
}

TEST(ReplaceFileContentsPosix, KeepsThePermissionBits) {
    TemporaryDirectory directory;
    const std::string path = directory.File("set.ini");
    // With 0200 an ordinary user cannot read the old file, yet the replacement must still succeed
    // and keep that mode.
    for (const mode_t mode : {0600, 0640, 0604, 0666, 0200}) {
        SCOPED_TRACE(mode);
        WriteBytes(path, "old");
        ASSERT_EQ(chmod(path.c_str(), mode), 0);
        ASSERT_TRUE(ReplaceFileContents(path, "new"));
        EXPECT_EQ(ModeOf(path), mode);
        fs::remove(path);
    }
}

TEST(ReplaceFileContentsPosix, ANewFileIsMadeAsTheUmaskSays) {
    TemporaryDirectory directory;
    const std::string path = directory.File("set.ini");
    // The umask belongs to the whole process, so it is put back before an assertion can leave the
    // test. A mask of 027 takes write from the group and everything from others: 0666 becomes
    // 0640.
    const mode_t previous = umask(027);
    const bool replaced = ReplaceFileContents(path, "new");
    umask(previous);
    ASSERT_TRUE(replaced);
    EXPECT_EQ(ModeOf(path), 0640u);
}

// As root, access() allows writing anything; the mode still says the file is read-only.
TEST(ReplaceFileContentsPosix, AFileWithoutWriteBitsIsLeftAloneEvenByRoot) {
    TemporaryDirectory directory;
    const std::string path = directory.File("set.ini");
    for (const mode_t mode : {0444, 0400, 0555, 0000}) {
        SCOPED_TRACE(mode);
        WriteBytes(path, "old");
        ASSERT_EQ(chmod(path.c_str(), mode), 0);
        EXPECT_FALSE(ReplaceFileContents(path, "new"));
        EXPECT_EQ(ModeOf(path), mode);
        // An ordinary user could not read a file of mode 0000, so reading is allowed again, but
        // only after the mode has been checked.
        chmod(path.c_str(), 0600);
        EXPECT_EQ(ReadBytes(path), "old");
        fs::remove(path);
    }
}

// A sudo run must not leave the user's own file owned by root.
TEST(ReplaceFileContentsPosix, KeepsTheOwnerAndGroup) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root may give a file to another user";
    }
    TemporaryDirectory directory;
    const std::string path = directory.File("set.ini");
    for (const mode_t mode : {0640, 02664, 04600}) {
        SCOPED_TRACE(mode);
        WriteBytes(path, "old");
        // The chown comes before the chmod because changing the owner may clear the set-user-ID
        // and set-group-ID bits that 04600 and 02664 carry.
        ASSERT_EQ(chown(path.c_str(), 1234, 5678), 0);
        ASSERT_EQ(chmod(path.c_str(), mode), 0);
        ASSERT_TRUE(ReplaceFileContents(path, "new"));
        struct stat status {};
        ASSERT_EQ(stat(path.c_str(), &status), 0);
        EXPECT_EQ(status.st_uid, 1234u);
        EXPECT_EQ(status.st_gid, 5678u);
        EXPECT_EQ(status.st_mode & 07777, mode) << "the owner's change cleared no bits";
        EXPECT_EQ(ReadBytes(path), "new");
    }
}

// A temporary file is locked by its writer for as long as the writer lives: only an unlocked
// one is taken for stray.
TEST(ReplaceFileContentsPosix, LeavesTheTemporaryFileOfALiveWriter) {
    TemporaryDirectory directory;
    const std::string path = directory.File("set.ini");
    const std::string live = directory.File(".set.ini.77.0.tmp");
    WriteBytes(live, "half written");
    // An flock belongs to the open file description, so it also holds against another open in this
    // same process, and the test can play the live writer itself. A descriptor opened for reading
    // is enough for an exclusive lock.
    const int fd = open(live.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX), 0);
    ASSERT_TRUE(ReplaceFileContents(path, "new"));
    EXPECT_EQ(ReadBytes(live), "half written");
    // Closing the only descriptor drops the lock, as the writer's death would, so the next
    // replacement may remove the file.
    close(fd);
    ASSERT_TRUE(ReplaceFileContents(path, "newer"));
    EXPECT_FALSE(fs::exists(live)) << "once its writer is gone";
    EXPECT_EQ(ReadBytes(path), "newer");
}

TEST(ReadFileContentsPosix, APipeInTheFilesPlaceIsNotWaitedOn) {
    TemporaryDirectory directory;
    const std::string path = directory.File("set.ini");
    // A plain open of a pipe for reading blocks until a writer comes. None comes here, so code
    // that waited would hang the test.
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    EXPECT_EQ(ReadFileContents(path, 1024).status, FileStatus::kUnreadable);
    EXPECT_FALSE(ReplaceFileContents(path, "new"));
}

// Kills its process when it goes out of scope, so that a failed check leaves no writer behind.
class ChildProcess {
  public:
    explicit ChildProcess(pid_t pid) : pid_(pid) {}
    // Two owners of one pid would signal it twice, the second time when the child is already
    // reaped and the number may belong to another process.
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() { Kill(); }

    // Waiting reaps the child, so it can write nothing more once this returns. Setting pid_ to -1
    // makes a second call, such as the destructor's after an explicit Kill, do nothing.
    void Kill() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

  private:
    pid_t pid_;
};

TEST(ReplaceFileContentsPosix, AKilledWriterLeavesTheOldFileOrTheNew) {
    TemporaryDirectory directory;
    const std::string path = directory.File("set.ini");
    // The contents differ in letter and in length, so a mixed or cut-off file equals neither. At
    // 300 and 200 KiB both stay below the 1 MiB read limit used further down.
    const std::string older(300 * 1024, 'o'), newer(200 * 1024, 'n');
    // The file has to exist before the first round, since isWhole counts a missing one as a
    // failure.
    ASSERT_TRUE(ReplaceFileContents(path, older));
    const auto isWhole = [&](const FileContents& seen) {
        return seen.status == FileStatus::kRead && (seen.bytes == older || seen.bytes == newer);
    };
    // The fixed seed repeats the read counts and pauses from run to run; how the two processes
    // interleave still varies.
    std::mt19937 random(20240210);
    const pid_t parent = getpid();
    for (int round = 0; round < 30; ++round) {
        const pid_t pid = fork();
        ASSERT_NE(pid, -1);
        if (pid == 0) {
            // getppid changes when the parent dies, so an orphaned writer stops by itself.
            for (int i = 0; i < 20000 && getppid() == parent; ++i) {
                ReplaceFileContents(path, i % 2 == 0 ? newer : older);
            }
            // Leaves without returning into the test framework or flushing output buffers copied
            // from the parent.
            _exit(0);
        }
        ChildProcess writer(pid);
        const int reads = std::uniform_int_distribution(1, 30)(random);
        for (int i = 0; i < reads; ++i) {
            const FileContents seen = ReadFileContents(path, 1 << 20);
            ASSERT_TRUE(isWhole(seen))
                << "round " << round << ": " << seen.bytes.size() << " bytes";
        }
        // A pause of up to 3 ms moves the kill to a different point of the writer's work each
        // round.
        usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(random));
        writer.Kill();
        ASSERT_TRUE(isWhole(ReadFileContents(path, 1 << 20))) << "round " << round;
    }
}

}  // namespace
}  // namespace morvane
