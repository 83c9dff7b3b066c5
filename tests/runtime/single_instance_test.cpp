#include "runtime/files/single_instance.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "tests/support/temporary_directory.h"

namespace morvane {
namespace {

namespace fs = std::filesystem;

// A claim lasts as long as the test program, so every claim here takes a name of its own,
// made from a scratch folder that no other test or test run shares.
class SingleInstance : public ::testing::Test {
  protected:
    void SetUp() override {
        scratch_ = scratchFolder_.path();
        fs::create_directories(scratch_ / "runtime");
        fs::create_directories(scratch_ / "tmp");
        config_ = (scratch_ / "config" / "morvane").string();
#ifndef _WIN32
        setenv("XDG_RUNTIME_DIR", (scratch_ / "runtime").c_str(), 1);
        setenv("TMPDIR", (scratch_ / "tmp").c_str(), 1);
        unsetenv("DISPLAY");
#endif
    }

    // The next test makes its scratch folder in the system's temporary folder again.
    void TearDown() override {
#ifndef _WIN32
        if (temporaryFolder_) {
            setenv("TMPDIR", temporaryFolder_->c_str(), 1);
        } else {
            unsetenv("TMPDIR");
        }
#endif
    }

    std::string Name(const std::string& what) const {
        return "morvane-test-" + scratch_.filename().string() + "-" + what;
    }

    const char* const temporaryFolderSet_ = std::getenv("TMPDIR");
    const std::optional<std::string> temporaryFolder_ =
        temporaryFolderSet_ ? std::optional<std::string>(temporaryFolderSet_) : std::nullopt;
    TemporaryDirectory scratchFolder_{"morvane-claim-"};
    fs::path scratch_;
    std::string config_;
};

TEST_F(SingleInstance, ASecondClaimOfTheSameNameIsRefusedAndOtherNamesAreFree) {
    EXPECT_EQ(ClaimSingleInstance(Name("card"), config_), InstanceClaim::kClaimed);
    EXPECT_EQ(ClaimSingleInstance(Name("card"), config_), InstanceClaim::kHeldElsewhere);
    EXPECT_EQ(ClaimSingleInstance(Name("card"), config_), InstanceClaim::kHeldElsewhere);
    EXPECT_EQ(ClaimSingleInstance(Name("other"), config_), InstanceClaim::kClaimed);
}

// Whatever way a process ends, its claim goes with it: a crashed card must not keep the next
// one from starting.
TEST_F(SingleInstance, AClaimEndsWithTheProcessThatHeldIt) {
    const auto claimAndCrash = [this] {
        if (ClaimSingleInstance(Name("card"), config_) != InstanceClaim::kClaimed) {
            std::_Exit(1);
        }
        std::abort();
    };
#ifdef _WIN32
    EXPECT_EXIT(claimAndCrash(), ::testing::ExitedWithCode(3), "");  // abort's exit code
#else
    EXPECT_EXIT(claimAndCrash(), ::testing::KilledBySignal(SIGABRT), "");
#endif
    EXPECT_EQ(ClaimSingleInstance(Name("card"), config_), InstanceClaim::kClaimed);
}

#ifndef _WIN32

// Runs `claims` in a child process as a user whom the scratch folder's permissions bind: as
// root, who may write anywhere, the user nobody, the scratch folder being given to them. The
// child's exit status says whether every claim went as `claims` expected.
bool ClaimsPassInAChildBoundByPermissions(const fs::path& scratch,
                                          const std::function<bool()>& claims) {
    constexpr uid_t kNobody = 65534;
    if (geteuid() == 0) {
        for (const auto& entry : fs::recursive_directory_iterator(scratch)) {
            if (lchown(entry.path().c_str(), kNobody, kNobody) != 0) {
                return false;
            }
        }
        if (lchown(scratch.c_str(), kNobody, kNobody) != 0) {
            return false;
        }
    }
    const pid_t child = fork();
    if (child == 0) {
        const bool unbound = geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0);
        std::_Exit(!unbound && claims() ? 0 : 1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// Each place in turn where the ones before it take no lock; the lock is taken for real, and
// a second claim finds it.
TEST_F(SingleInstance, TheLockLivesInTheFirstFolderThatTakesIt) {
    std::ofstream(scratch_ / "a-file") << "not a folder";
    const fs::path readOnly = scratch_ / "read-only";
    fs::create_directories(readOnly);
    const struct {
        const char* what;
        const char* runtimeDir;  // nullptr: not set
        const char* configFolder;
        std::string lockFolder;  // "": none
        bool userInName;
    } cases[] = {
        {"runtime", "runtime", "config/morvane", "runtime", false},
        {"unset", nullptr, "config/morvane", "config/morvane", false},
        {"relative", "../runtime", "config/morvane", "config/morvane", false},
        {"missing", "gone", "config/morvane", "config/morvane", false},
        {"not writable", "read-only", "config/morvane", "config/morvane", false},
        {"no config folder either", "gone", "a-file/morvane", "tmp", true},
        {"nowhere", "gone", "a-file/morvane", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.runtimeDir == nullptr) {
            unsetenv("XDG_RUNTIME_DIR");
        } else {
            const std::string dir = c.runtimeDir[0] == '.' ? c.runtimeDir : scratch_ / c.runtimeDir;
            setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
        }
        if (c.lockFolder.empty()) {
            setenv("TMPDIR", (scratch_ / "gone").c_str(), 1);
        }
        const std::string name = Name(c.what);
        const std::string config = (scratch_ / c.configFolder).string();
        // Named in the child, whose user may not be this one.
        const auto lock = [&] {
            const std::string user = c.userInName ? "-" + std::to_string(geteuid()) : "";
            return scratch_ / c.lockFolder / (name + user + ".lock");
        };
        fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
        const bool passed = ClaimsPassInAChildBoundByPermissions(scratch_, [&] {
            if (c.lockFolder.empty()) {
                return ClaimSingleInstance(name, config) == InstanceClaim::kNoLock &&
                       ClaimSingleInstance(name, config) == InstanceClaim::kNoLock;
            }
            return ClaimSingleInstance(name, config) == InstanceClaim::kClaimed &&
                   ClaimSingleInstance(name, config) == InstanceClaim::kHeldElsewhere &&
                   fs::exists(lock());
        });
        fs::permissions(readOnly, fs::perms::owner_all);
        EXPECT_TRUE(passed) << "lock expected in " << c.lockFolder;
        EXPECT_FALSE(fs::exists(readOnly / (name + ".lock")));
        setenv("TMPDIR", (scratch_ / "tmp").c_str(), 1);
    }
}

// Nothing is made in the config folder while the runtime folder takes the lock: the folder
// is made on the first save.
TEST_F(SingleInstance, AUsableRuntimeFolderLeavesTheConfigFolderUnmade) {
    EXPECT_EQ(ClaimSingleInstance(Name("card"), config_), InstanceClaim::kClaimed);
    EXPECT_FALSE(fs::exists(scratch_ / "config"));
}

// In the temporary folder, which everybody may write to, a file that another user put in the
// lock's place is not taken for the lock.
TEST_F(SingleInstance, ALockFileOfAnotherUserIsNoLock) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root may give a file to another user";
    }
    setenv("XDG_RUNTIME_DIR", (scratch_ / "gone").c_str(), 1);
    std::ofstream(scratch_ / "a-file") << "";
    const std::string blocked = (scratch_ / "a-file" / "morvane").string();
    const fs::path planted = scratch_ / "tmp" / (Name("card") + "-0.lock");
    std::ofstream(planted) << "";
    ASSERT_EQ(chown(planted.c_str(), 1234, 1234), 0);
    EXPECT_EQ(ClaimSingleInstance(Name("card"), blocked), InstanceClaim::kNoLock);
    fs::remove(planted);
    fs::create_symlink(scratch_ / "elsewhere", planted);
    EXPECT_EQ(ClaimSingleInstance(Name("card"), blocked), InstanceClaim::kNoLock);
    EXPECT_FALSE(fs::exists(scratch_ / "elsewhere")) << "the link was followed";
}

TEST_F(SingleInstance, EachDisplayHasAClaimOfItsOwn) {
    setenv("DISPLAY", ":0", 1);
    EXPECT_EQ(ClaimSingleInstance(Name("card"), config_), InstanceClaim::kClaimed);
    setenv("DISPLAY", "localhost:10.0", 1);
    EXPECT_EQ(ClaimSingleInstance(Name("card"), config_), InstanceClaim::kClaimed);
    setenv("DISPLAY", "/tmp/launch-x/org.xquartz:0", 1);  // a path, kept to one file name
    EXPECT_EQ(ClaimSingleInstance(Name("card"), config_), InstanceClaim::kClaimed);
    EXPECT_EQ(ClaimSingleInstance(Name("card"), config_), InstanceClaim::kHeldElsewhere);
    setenv("DISPLAY", ":0", 1);
    EXPECT_EQ(ClaimSingleInstance(Name("card"), config_), InstanceClaim::kHeldElsewhere);
}

#endif

}  // namespace
}  // namespace morvane
