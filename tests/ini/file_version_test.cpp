#include "runtime/files/file_version.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "runtime/files/file.h"
#include "tests/ini/ini_test_support.h"

namespace morvane {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr std::size_t kLimit = 1024;
// Windows knows a file by its size and time alone (runtime/file.h): another file put in its
// place with both the same shows only after the minute.
#ifdef _WIN32
constexpr bool kAReplacementKeepingSizeAndTimeHides = true;
#else
constexpr bool kAReplacementKeepingSizeAndTimeHides = false;
#endif
const FileVersion::TimePoint kReadAt{1000s};

// Every edit of a file that was left alone for a while, and whether a look right after it takes
// the file for unchanged. A minute after the reading the file is read again whatever it shows,
// so that the edit that keeps everything (touch -r after an edit of the same size) shows too.
TEST(FileVersion, EveryEditButOneThatKeepsSizeAndTimeShowsAtTheNextLook) {
    const std::string before = "[颜色配置]\r\n边框颜色=1\r\n";
    const std::string sameSize = "[颜色配置]\r\n边框颜色=2\r\n";
    const struct {
        const char* edit;
        std::function<void(const std::string& path, const TemporaryDirectory&)> make;
        bool unchangedAtTheNextLook;
    } cases[] = {
        {"none", [](const std::string&, const TemporaryDirectory&) {}, true},
        {"in place, of another size but with its time given back",
         [&](const std::string& path, const TemporaryDirectory&) {
             RewriteKeepingTime(path, before + "\r\n");
         },
         false},
        {"in place, of the same size",
         [&](const std::string& path, const TemporaryDirectory&) { WriteBytes(path, sameSize); },
         false},
        {"in place, of the same size and with its time given back",
         [&](const std::string& path, const TemporaryDirectory&) {
             RewriteKeepingTime(path, sameSize);
         },
         true},
        {"replaced by another file of the same size and time",
         [&](const std::string& path, const TemporaryDirectory& directory) {
             const std::string other = directory.File("other.ini");
             WriteBytes(other, sameSize);
             fs::last_write_time(PathFromUtf8(other), fs::last_write_time(PathFromUtf8(path)));
             fs::rename(PathFromUtf8(other), PathFromUtf8(path));
         },
         kAReplacementKeepingSizeAndTimeHides},
        {"removed",
         [](const std::string& path, const TemporaryDirectory&) { fs::remove(PathFromUtf8(path)); },
         false},
#ifndef _WIN32
        {"replaced by a link to a copy of the same size and time",
         [](const std::string& path, const TemporaryDirectory& directory) {
             const fs::path copy = directory.path() / "copy.ini";
             fs::copy_file(PathFromUtf8(path), copy);
             fs::last_write_time(copy, fs::last_write_time(PathFromUtf8(path)));
             fs::remove(PathFromUtf8(path));
             fs::create_symlink(copy, PathFromUtf8(path));
         },
         false},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        TemporaryDirectory directory;
        const std::string path = directory.File("set.ini");
        WriteBytes(path, before);
        DateBack(path);
        FileVersion version;
        const FileContents read = ReadFileContents(path, kLimit);
        ASSERT_TRUE(read.identity.has_value());
        EXPECT_EQ(read.identity, IdentityOfFile(path));
        version.Remember(path, read, kReadAt);
        c.make(path, directory);
        EXPECT_EQ(version.Unchanged(path, kReadAt + 1s), c.unchangedAtTheNextLook);
        EXPECT_EQ(version.Unchanged(path, kReadAt + FileVersion::kRereadInterval - 1s),
                  c.unchangedAtTheNextLook);
        EXPECT_FALSE(version.Unchanged(path, kReadAt + FileVersion::kRereadInterval));
        EXPECT_FALSE(version.Unchanged(directory.File("another.ini"), kReadAt + 1s));
    }
}

// A file changed a moment ago could change again within the same tick of the file system's
// clock and keep its time: it is read at every look until it has been left alone a while.
TEST(FileVersion, AFileWrittenAMomentAgoIsReadAgainAtEveryLook) {
    TemporaryDirectory directory;
    const std::string path = directory.File("set.ini");
    WriteBytes(path, "[颜色配置]\r\n");
    const FileContents read = ReadFileContents(path, kLimit);
    EXPECT_EQ(read.status, FileStatus::kRead);
    EXPECT_FALSE(read.identity.has_value());
    FileVersion version;
    version.Remember(path, read, kReadAt);
    EXPECT_FALSE(version.Unchanged(path, kReadAt + 1s));
}

TEST(FileVersion, AMissingFileIsKnownAsMissingUntilItIsMade) {
    TemporaryDirectory directory;
    for (const std::string& path :
         {directory.File("set.ini"), directory.File("no-folder/set.ini")}) {
        SCOPED_TRACE(path);
        FileVersion version;
        const FileContents read = ReadFileContents(path, kLimit);
        ASSERT_EQ(read.status, FileStatus::kMissing);
        version.Remember(path, read, kReadAt);
        EXPECT_TRUE(version.Unchanged(path, kReadAt + 1s));
        fs::create_directories(PathFromUtf8(path).parent_path());
        WriteBytes(path, "");
        EXPECT_FALSE(version.Unchanged(path, kReadAt + 1s));
    }
}

}  // namespace
}  // namespace morvane
