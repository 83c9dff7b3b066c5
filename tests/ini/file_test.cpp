#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "runtime/files/file.h"
#include "tests/ini/ini_test_support.h"

namespace morvane {
namespace {

// Lists only what lies directly in the folder. The names are sorted because iteration order is
// unspecified, so an expected list must be sorted too.
std::vector<std::string> Entries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(Utf8FromPath(entry.path().filename()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Small enough to test both sides of the limit cheaply: 64 bytes are still read, 65 are refused.
constexpr std::size_t kLimit = 64;

TEST(ReadFileContents, TellsMissingFromUnreadableOrTooLarge) {
    TemporaryDirectory directory;
    WriteBytes(directory.File("empty"), "");
    WriteBytes(directory.File("at-limit"), std::string(kLimit, 'x'));
    WriteBytes(directory.File("over-limit"), std::string(kLimit + 1, 'x'));
    std::filesystem::create_directory(directory.path() / "folder");
    const struct {
        const char* name;
        FileStatus status;
        std::size_t size;
    } cases[] = {
        {"missing", FileStatus::kMissing, 0},     {"missing-folder/file", FileStatus::kMissing, 0},
        {"empty/file", FileStatus::kMissing, 0},  {"folder", FileStatus::kUnreadable, 0},
        {"over-limit", FileStatus::kTooLarge, 0}, {"at-limit", FileStatus::kRead, kLimit},
        {"empty", FileStatus::kRead, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FileContents contents = ReadFileContents(directory.File(c.name), kLimit);
        EXPECT_EQ(contents.status, c.status);
        EXPECT_EQ(contents.bytes.size(), c.size);
    }
}

TEST(ReplaceFileContents, WritesTheWholeFileAndNothingBeside) {
    TemporaryDirectory directory;
    const std::string path = directory.File("set.ini");
    ASSERT_TRUE(ReplaceFileContents(path, "a long first content"));
    // Shorter than the first content on purpose: writing over the old bytes without cutting the
    // file would leave the tail of the long text behind.
    ASSERT_TRUE(ReplaceFileContents(path, "short"));
    EXPECT_EQ(ReadBytes(path), "short");
    ASSERT_TRUE(ReplaceFileContents(path, ""));
    EXPECT_EQ(ReadBytes(path), "");
    EXPECT_EQ(Entries(directory.path()), std::vector<std::string>{"set.ini"});
}

TEST(ReplaceFileContents, TakesUtf8Paths) {
    TemporaryDirectory directory;
    std::error_code error;
    // With an error code, create_directory returns false instead of throwing when the system
    // cannot make the folder, which lets the test skip.
    if (!std::filesystem::create_directory(directory.path() / PathFromUtf8("颜色"), error)) {
        GTEST_SKIP() << "this system names no file in Chinese (Wine in a locale not installed)";
    }
    // The outer folder exists by now, so only the inner one, with a space in its name, is left to
    // make.
    ASSERT_TRUE(CreateDirectories(directory.File("颜色/配 置")));
    const std::string path = directory.File("颜色/配 置/设置.ini");
    ASSERT_TRUE(ReplaceFileContents(path, "x"));
    EXPECT_EQ(Entries(directory.path() / PathFromUtf8("颜色/配 置")),
              std::vector<std::string>{"设置.ini"});
    const FileContents contents = ReadFileContents(path, kLimit);
    EXPECT_EQ(contents.status, FileStatus::kRead);
    EXPECT_EQ(contents.bytes, "x");
}

TEST(ReplaceFileContents, AFailedReplaceChangesNothing) {
    TemporaryDirectory directory;
    const std::string file = directory.File("set.ini");
    // Two rows need the same path in different states, so make is stored here and run when its
    // row's turn comes, not while the table is built.
    const struct {
        const char* name;
        std::string path;
        std::function<void()> make;
    } cases[] = {
        {"missing folder", directory.File("missing/set.ini"), [] {}},
        {"folder in the file's place", file,
         [&] { std::filesystem::create_directory(PathFromUtf8(file)); }},
        {"read-only file", file,
         [&] {
             WriteBytes(file, "old");
             SetReadOnly(file, true);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        // Both snapshots are taken after make has run, so they hold the obstacle itself and any
        // difference comes from the refused replacement.
        const std::vector<std::string> entries = Entries(directory.path());
        const std::string before = ReadBytes(c.path);
        EXPECT_FALSE(ReplaceFileContents(c.path, "new"));
        EXPECT_EQ(ReadBytes(c.path), before);
        EXPECT_EQ(Entries(directory.path()), entries) << "a temporary file was left";
        // Frees the path for the next row, which puts something else there. The read-only mark
        // goes first because Windows may refuse to delete a file that has it.
        SetReadOnly(file, false);
        std::filesystem::remove_all(PathFromUtf8(file));
    }
}

// What a killed writer leaves beside the file goes with the next replacement; files that only
// look alike stay.
TEST(ReplaceFileContents, RemovesTheTemporaryFilesOfKilledWriters) {
    TemporaryDirectory directory;
    // Each name misses the pattern of .set.ini.12.3.tmp in some way: another base name, no leading
    // dot, a number that is absent, empty or holds a letter or a space, or another ending.
    // Loosening the match in the cleanup would delete one of them.
    const std::vector<std::string> kept = {
        ".other.ini.12.3.tmp", ".set.ini.tmp",       "set.ini.12.3.tmp",  ".set.ini.12.tmp",
        ".set.ini.x.3.tmp",    ".set.ini.12.3.tmp~", ".set.ini.12..tmp",  ".set.ini..3.tmp",
        ".set.ini.bak",        ".set.ini.12.3.TMP2", ".set.ini.1 2.3.tmp"};
    for (const std::string& name : kept) {
        WriteBytes(directory.File(name), "other");
    }
    // Nobody holds a lock on these two, so they count as stray. The number 4294967295 is the
    // largest unsigned 32-bit value and does not fit a signed 32-bit integer, so the cleanup has
    // to accept the full unsigned range.
    for (const char* stray : {".set.ini.12.3.tmp", ".set.ini.4294967295.0.tmp"}) {
        WriteBytes(directory.File(stray), "left by a killed writer");
    }
    ASSERT_TRUE(ReplaceFileContents(directory.File("set.ini"), "new"));
    // Exactly the look-alikes and the new set.ini may remain, sorted in the same way as Entries
    // sorts.
    std::vector<std::string> expected = kept;
    expected.push_back("set.ini");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Entries(directory.path()), expected);
}

TEST(CreateDirectories, MakesEveryMissingFolder) {
    TemporaryDirectory directory;
    const std::string nested = directory.File("a/b/c");
    EXPECT_TRUE(CreateDirectories(nested));
    EXPECT_TRUE(std::filesystem::is_directory(PathFromUtf8(nested)));
    EXPECT_TRUE(CreateDirectories(nested)) << "an existing folder";
    // A regular file in the way is a failure both as the last part of the path and as a parent,
    // unlike the existing folder above, which counts as success.
    WriteBytes(directory.File("file"), "");
    EXPECT_FALSE(CreateDirectories(directory.File("file")));
    EXPECT_FALSE(CreateDirectories(directory.File("file/below")));
}

}  // namespace
}  // namespace morvane
