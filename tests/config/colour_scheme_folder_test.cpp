// A save as the user the card runs as, root or not, whose configuration folder is a link, or
// becomes one while the card saves again and again: nothing is ever written outside a folder
// of that user's own.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdio.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "config/colour_scheme.h"
#include "tests/ini/ini_test_support.h"
#include "tests/support/run_as_user.h"

namespace morvane {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kAnotherUser = 4321;
constexpr const char* kTheirs = "[颜色配置]\n边框颜色=1\n; NOT YOURS\n";

struct Account {
    const char* name;
    uid_t user;
    gid_t group;
};

constexpr Account kAccounts[] = {{"as root", 0, 0}, {"as nobody", kNobody, kNoGroup}};

// scratch/home, the saver's configuration home, and scratch/away, a folder of someone else's
// holding their set.ini; scratch/home/morvane does not exist yet.
class Folders {
  public:
    Folders(const Account& saver, uid_t awayOwner, mode_t awayMode)
        : home_(scratch_.path() / "home"), away_(scratch_.path() / "away") {
        fs::permissions(scratch_.path(), fs::perms(0755));
        fs::create_directory(home_);
        Own(home_, saver.user, saver.group);
        fs::create_directory(away_);
        WriteBytes(Theirs(), kTheirs);
        fs::permissions(Theirs(), fs::perms(awayMode & 0666));
        Own(Theirs(), awayOwner, awayOwner);
        fs::permissions(away_, fs::perms(awayMode));
        Own(away_, awayOwner, awayOwner);
        setenv("XDG_CONFIG_HOME", home_.c_str(), 1);
    }

    const fs::path& home() const { return home_; }
    const fs::path& away() const { return away_; }
    std::string Theirs() const { return (away_ / "set.ini").string(); }

    // Whether anything in their folder changed since the last look; puts it back if so.
    bool TheirsChanged() const {
        bool changed = ReadBytes(Theirs()) != kTheirs;
        for (const auto& entry : fs::directory_iterator(away_)) {
            if (entry.path().filename() != "set.ini") {
                fs::remove(entry.path());
                changed = true;
            }
        }
        if (changed) {
            WriteBytes(Theirs(), kTheirs);
        }
        return changed;
    }

    static void Own(const fs::path& path, uid_t user, gid_t group) {
        ASSERT_EQ(lchown(path.c_str(), user, group), 0) << path;
    }

  private:
    TemporaryDirectory scratch_;
    fs::path home_;
    fs::path away_;
};

bool RunningAsRoot() {
    return geteuid() == 0;
}

ColourScheme SchemeNumber(int n) {
    ColourScheme scheme = DefaultColourScheme();
    scheme.borderColour = n;
    return scheme;
}

// ~/.config/morvane a link to a folder of another user: as the issue found it, as root into a
// folder only its owner writes, and as anybody into a folder that everybody may write.
TEST(ColourSchemeFolder, ASaveNeverGoesThroughALinkedFolderIntoAnotherUsersFolder) {
    if (!RunningAsRoot()) {
        GTEST_SKIP() << "only root may give files to other users and become nobody";
    }
    const struct {
        const char* name;
        mode_t awayMode;
    } folders[] = {
        {"their own folder", 0755},
        {"a folder anyone may write", 0777},
    };
    for (const Account& saver : kAccounts) {
        for (const auto& folder : folders) {
            SCOPED_TRACE(std::string(saver.name) + ", " + folder.name);
            const uid_t other = saver.user == 0 ? kAnotherUser : 0;
            Folders scratch(saver, other, folder.awayMode);
            fs::create_directory_symlink(scratch.away(), scratch.home() / "morvane");
            Folders::Own(scratch.home() / "morvane", saver.user, saver.group);

            const auto problem = RunAsUser(saver.user, saver.group, [] {
                return static_cast<int>(SaveColourScheme(SchemeNumber(7)));
            });
            ASSERT_TRUE(problem.has_value());
            // Root follows no link; anyone else finds the folder is not theirs.
            EXPECT_EQ(static_cast<FileProblem>(*problem),
                      saver.user == 0 ? FileProblem::kLinkRefused : FileProblem::kNotOwnFolder);
            EXPECT_FALSE(scratch.TheirsChanged());
        }
    }
}

// Another process swaps ~/.config/morvane, a folder of the user's, with a link to a folder of
// someone else's and back, as fast as it can, while the card saves 1,000 times: nothing is
// written there, nor read from there into the user's file.
TEST(ColourSchemeFolder, AFolderSwappedForALinkDuringSavesGetsNoWriteOutside) {
    if (!RunningAsRoot()) {
        GTEST_SKIP() << "only root may give files to other users and become nobody";
    }
    constexpr int kSaves = 1000;
    for (const Account& saver : kAccounts) {
        SCOPED_TRACE(saver.name);
        const uid_t other = saver.user == 0 ? kAnotherUser : 0;
        Folders scratch(saver, other, 0777);
        const fs::path own = scratch.home() / "morvane";
        const fs::path swap = scratch.home() / "swap";
        fs::create_directory(own);
        fs::permissions(own, fs::perms(0700));
        Folders::Own(own, saver.user, saver.group);
        fs::create_directory_symlink(scratch.away(), swap);
        Folders::Own(swap, saver.user, saver.group);

        const pid_t swapper = fork();
        ASSERT_GE(swapper, 0);
        if (swapper == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            for (;;) {
                renameat2(AT_FDCWD, own.c_str(), AT_FDCWD, swap.c_str(), RENAME_EXCHANGE);
            }
        }
        int saved = 0;
        int outside = 0;
        for (int i = 0; i < kSaves; ++i) {
            const auto result = RunAsUser(saver.user, saver.group, [i] {
                return SaveColourScheme(SchemeNumber(i)) == FileProblem::kNone ? 1 : 0;
            });
            saved += result.value_or(0);
            outside += scratch.TheirsChanged() ? 1 : 0;
        }
        kill(swapper, SIGKILL);
        waitpid(swapper, nullptr, 0);
        EXPECT_EQ(outside, 0) << "of " << kSaves << " saves, " << saved << " saved";
        EXPECT_GT(saved, 0) << "no save found the user's own folder";
        // A save reads where it writes: their lines, once read, would stay in the user's file.
        const fs::path users = fs::is_symlink(own) ? swap : own;
        EXPECT_EQ(ReadBytes((users / "set.ini").string()).find("NOT YOURS"), std::string::npos);
    }
}

}  // namespace
}  // namespace morvane
