#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "runtime/files/file.h"
#include "runtime/files/save_target.h"
#include "tests/ini/fake_program_user.h"
#include "tests/ini/ini_test_support.h"

namespace morvane {
namespace {

namespace fs = std::filesystem;

// Directory iteration has no set order, so the relative paths are sorted to let two listings be
// compared with ==. The iterator does not go down into linked folders by default: a link to real
// counts as one entry, and the contents of real are not listed twice.
std::vector<std::string> EntriesBelow(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        names.push_back(entry.path().lexically_relative(folder).string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Someone the test's files do not belong to.
uid_t AnotherUser() {
    // A test run by user 4242 itself gets 4243, so the result always differs from the effective
    // user.
    return geteuid() == 4242 ? 4243 : 4242;
}

class LinkedFile : public ::testing::Test {
  protected:
    // Runs also when an ASSERT leaves the test early, so a pretended user cannot leak into the
    // next test of the same process.
    void TearDown() override { PretendProgramUser(geteuid()); }

    // real/set.ini, holding "old", and links/hop, a link to it; the path of real/set.ini.
    static std::string MakeTarget(const TemporaryDirectory& directory) {
        fs::create_directory(directory.path() / "real");
        fs::create_directory(directory.path() / "links");
        const std::string real = directory.File("real/set.ini");
        WriteBytes(real, "old");
        // A relative link is resolved from the folder that holds it, so this text leads out of
        // links/ and into real/.
        fs::create_symlink("../real/set.ini", directory.path() / "links/hop");
        return real;
    }
};

TEST_F(LinkedFile, FollowsSymbolicLinksToTheUsersFileAndKeepsThem) {
    const struct {
        const char* name;
        const char* link;    // inside links/, to real/set.ini
        const char* target;  // what the link holds
    } cases[] = {
        {"relative link", "set.ini", "../real/set.ini"},
        {"absolute link", "set.ini", nullptr},
        {"link to a link", "set.ini", "hop"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryDirectory directory;
        const std::string real = MakeTarget(directory);
        // The absolute path of the scratch folder is known only at run time, so a null target in
        // the table means that the link holds the path in real.
        fs::create_symlink(c.target ? fs::path(c.target) : fs::path(real),
                           directory.path() / "links" / c.link);
        const std::string link = directory.File(std::string("links/") + c.link);

        ASSERT_TRUE(ReplaceFileContents(link, "new"));
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(ReadBytes(real), "new");
        // Two entries are right: hop from MakeTarget and the set.ini link made above.
        std::size_t entries = 0;
        for ([[maybe_unused]] const auto& entry :
             fs::directory_iterator(directory.path() / "links")) {
            ++entries;
        }
        EXPECT_EQ(entries, 2u) << "the temporary file belongs beside the target";
    }
}

// set.ini as a symbolic link: a save goes through it only into an existing regular file of the
// user the program runs as; anything else is refused with nothing written anywhere, also by a
// save that changes nothing.
TEST_F(LinkedFile, ASaveGoesThroughALinkOnlyIntoARegularFileOfTheProgramsUser) {
    // ownedByProgramUser picks whom the program pretends to be; the files themselves belong to the
    // user running the test throughout. The dangling link and the link to a folder keep the owner
    // matching, so their refusal must come from what the link leads to.
    const struct {
        const char* name;
        const char* linkTo;  // inside the scratch folder
        bool ownedByProgramUser;
        bool followed;
    } cases[] = {
        {"the user's own file", "real/set.ini", true, true},
        {"another user's file", "real/set.ini", false, false},
        {"a link to a link to another user's file", "links/hop", false, false},
        {"a dangling link", "real/made.ini", true, false},
        {"a link to a folder", "real", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryDirectory directory;
        const std::string real = MakeTarget(directory);
        fs::create_symlink(directory.path() / c.linkTo, directory.path() / "links/set.ini");
        const std::string link = directory.File("links/set.ini");
        PretendProgramUser(c.ownedByProgramUser ? geteuid() : AnotherUser());
        // Listed once the link exists, so that it is in both lists. With the dangling link, a save
        // that created real/made.ini would show up as an extra entry.
        const std::vector<std::string> before = EntriesBelow(directory.path());

        // Goes before the replacement, while the target still holds its first content.
        EXPECT_EQ(KeepFileContents(link), c.followed) << "a save that changes nothing";
        EXPECT_EQ(ReplaceFileContents(link, "new"), c.followed);
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(ReadBytes(real), c.followed ? "new" : "old");
        EXPECT_EQ(EntriesBelow(directory.path()), before) << "a file was made or left";
        EXPECT_TRUE(fs::is_directory(directory.path() / "real"));
    }
}

// A save of base/config/set.ini: the folders below the base are walked one at a time, a link
// among them followed only to end in a folder of the user's own that no one else may write.
TEST_F(LinkedFile, AFolderBelowTheBaseIsTheUsersOwnOrNothingIsWritten) {
    const struct {
        const char* name;
        std::function<void(const fs::path& base)> make;  // base/config, and what it needs
        bool ownedByProgramUser;
        FileProblem problem;
    } cases[] = {
        {"a folder", [](const fs::path& base) { fs::create_directory(base / "config"); }, true,
         FileProblem::kNone},
        {"a link to a folder of the user's",
         [](const fs::path& base) { fs::create_directory_symlink("../real", base / "config"); },
         true, FileProblem::kNone},
        {"a link to a link to a folder",
         [](const fs::path& base) {
             fs::create_directory_symlink("../real", base / "to-real");
             fs::create_directory_symlink("to-real", base / "config");
         },
         true, FileProblem::kNone},
        {"a link to another user's folder",
         [](const fs::path& base) { fs::create_directory_symlink("../real", base / "config"); },
         false, FileProblem::kNotOwnFolder},
        {"a folder that others may write",
         [](const fs::path& base) {
             fs::create_directory(base / "config");
             fs::permissions(base / "config", fs::perms::others_write, fs::perm_options::add);
         },
         true, FileProblem::kNotOwnFolder},
        {"a link to a folder that others may write",
         [](const fs::path& base) {
             fs::permissions(base / "../real", fs::perms::others_write, fs::perm_options::add);
             fs::create_directory_symlink("../real", base / "config");
         },
         true, FileProblem::kNotOwnFolder},
        {"a loop of links",
         [](const fs::path& base) { fs::create_directory_symlink("config", base / "config"); },
         true, FileProblem::kLinkRefused},
        {"a file in the folder's place",
         [](const fs::path& base) { WriteBytes((base / "config").string(), "x"); }, true,
         FileProblem::kFolderNotWritable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryDirectory directory;
        const std::string real = MakeTarget(directory);
        const fs::path base = directory.path() / "links";
        c.make(base);
        PretendProgramUser(c.ownedByProgramUser ? geteuid() : AnotherUser());
        const std::vector<std::string> before = EntriesBelow(directory.path());

        const SaveTarget target(base.string(), "config/set.ini", false);
        EXPECT_EQ(target.problem(), c.problem);
        EXPECT_EQ(target.Replace("new"), c.problem);
        if (c.problem == FileProblem::kNone) {
            EXPECT_EQ(ReadBytes((base / "config/set.ini").string()), "new");
        } else {
            EXPECT_EQ(ReadBytes(real), "old");
            EXPECT_EQ(EntriesBelow(directory.path()), before) << "a file was made or left";
        }
        PretendProgramUser(geteuid());
    }
}

// The group write bit that a umask of 002 gives: harmless for the user's private group alone.
TEST_F(LinkedFile, AGroupMayWriteTheFolderOnlyWhenItIsTheUsersPrivateGroup) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root may give a folder to a group it is not in";
    }
    const struct {
        const char* name;
        gid_t group;
        FileProblem problem;
    } cases[] = {
        {"root's own group", 0, FileProblem::kNone},
        {"a group of nobody's", 4242, FileProblem::kNotOwnFolder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryDirectory directory;
        const fs::path folder = directory.path() / "config";
        fs::create_directory(folder);
        ASSERT_EQ(chown(folder.c_str(), 0, c.group), 0);
        fs::permissions(folder, fs::perms(0770));
        EXPECT_EQ(SaveTarget(directory.path().string(), "config/set.ini", false).Replace("new"),
                  c.problem);
    }
}

// A folder that a save makes is the user's alone, whatever the umask lets others have.
TEST_F(LinkedFile, AFolderThatASaveMakesIsTheUsersAlone) {
    TemporaryDirectory directory;
    const mode_t previous = umask(0);
    const SaveTarget target(directory.File("home"), "config/morvane/set.ini", true);
    umask(previous);
    EXPECT_EQ(target.Replace("new"), FileProblem::kNone);
    for (const char* made : {"home", "home/config", "home/config/morvane"}) {
        EXPECT_EQ(fs::status(directory.path() / made).permissions(), fs::perms::owner_all) << made;
    }
}

}  // namespace
}  // namespace morvane
