#include "runtime/files/file_version.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "tests/ini/ini_test_support.h"

namespace morvane {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const FileVersion::TimePoint kReadAt{1000s};
const std::string kBefore = "[颜色配置]\r\n边框颜色=1\r\n";
const std::string kSameSize = "[颜色配置]\r\n边框颜色=2\r\n";

// Windows knows a file by its size and time alone: another file put in its place with both the
// same shows only when the reading is a minute old.
#ifdef _WIN32
constexpr bool kAReplacementKeepingSizeAndTimeHides = true;
#else
constexpr bool kAReplacementKeepingSizeAndTimeHides = false;
#endif

// Another file of `bytes` beside `path`, dated as `path` is.
std::string TwinOf(const std::string& path, const TemporaryDirectory& directory, const char* name,
                   const std::string& bytes) {
    const std::string twin = directory.File(name);
    WriteBytes(twin, bytes);
    fs::last_write_time(PathFromUtf8(twin), fs::last_write_time(PathFromUtf8(path)));
    return twin;
}

// A file read as set.ini is at rest, then every kind of edit, and whether the next look takes
// the file for read. A minute after the reading the file is read again whatever it shows.
TEST(FileVersion, EveryEditButOneThatKeepsSizeAndTimeShowsAtTheNextLook) {
    using Edit = std::function<void(const std::string& path, const TemporaryDirectory&)>;
    const struct {
        const char* edit;
        Edit make;
        bool hidesUntilTheMinute;
    } cases[] = {
        {"none", [](const std::string&, const TemporaryDirectory&) {}, true},
        {"in place, of the same size",
         [](const std::string& path, const TemporaryDirectory&) { WriteBytes(path, kSameSize); },
         false},
        {"in place, of another size, its time given back",
         [](const std::string& path, const TemporaryDirectory&) {
             RewriteKeepingTime(path, kBefore + "\r\n");
         },
         false},
        {"in place, of the same size, its time given back",
         [](const std::string& path, const TemporaryDirectory&) {
             RewriteKeepingTime(path, kSameSize);
         },
         true},
        {"renamed over by a file written now",
         [](const std::string& path, const TemporaryDirectory& directory) {
             const std::string other = directory.File("other.ini");
             WriteBytes(other, kSameSize);
             fs::rename(PathFromUtf8(other), PathFromUtf8(path));
         },
         false},
        {"replaced by another file of the same size and time",
         [](const std::string& path, const TemporaryDirectory& directory) {
             fs::rename(PathFromUtf8(TwinOf(path, directory, "other.ini", kSameSize)),
                        PathFromUtf8(path));
         },
         kAReplacementKeepingSizeAndTimeHides},
        {"removed",
         [](const std::string& path, const TemporaryDirectory&) { fs::remove(PathFromUtf8(path)); },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        TemporaryDirectory directory;
        const std::string path = directory.File("set.ini");
        WriteBytes(path, kBefore);
        DateBack(path);
        FileVersion version;
        ASSERT_TRUE(version.NeedsReading(path, kReadAt)) << "never read";
        version.ReadingDone();
        c.make(path, directory);
        EXPECT_EQ(version.NeedsReading(path, kReadAt + 1s), !c.hidesUntilTheMinute);
        EXPECT_EQ(version.NeedsReading(path, kReadAt + FileVersion::kRereadInterval - 1s),
                  !c.hidesUntilTheMinute);
        EXPECT_TRUE(version.NeedsReading(path, kReadAt + FileVersion::kRereadInterval));
        EXPECT_TRUE(version.NeedsReading(directory.File("another.ini"), kReadAt + 1s));
    }
}

// set.ini as a link to a file elsewhere (in a folder of dotfiles, say), pointed at another
// file of the same size and time. Windows cannot tell a link's target by its attributes: there
// the file is read at every look.
TEST(FileVersion, ALinkPointedElsewhereShowsAtTheNextLook) {
    TemporaryDirectory directory;
    const std::string first = directory.File("first.ini");
    WriteBytes(first, kBefore);
    DateBack(first);
    const std::string second = TwinOf(first, directory, "second.ini", kSameSize);
    const std::string path = directory.File("set.ini");
    std::error_code error;
    fs::create_symlink(PathFromUtf8(first), PathFromUtf8(path), error);
    if (error) {
        GTEST_SKIP() << "no symbolic links here: " << error.message();
    }
    FileVersion version;
    ASSERT_TRUE(version.NeedsReading(path, kReadAt));
    version.ReadingDone();
#ifndef _WIN32
    EXPECT_FALSE(version.NeedsReading(path, kReadAt + 1s)) << "as long as it is left alone";
#endif
    WriteBytes(first, kSameSize);
    EXPECT_TRUE(version.NeedsReading(path, kReadAt + 1s)) << "its target edited";
    version.ReadingDone();
    DateBack(first);
    fs::last_write_time(PathFromUtf8(second), fs::last_write_time(PathFromUtf8(first)));
    ASSERT_TRUE(version.NeedsReading(path, kReadAt + 2s));
    version.ReadingDone();
    fs::remove(PathFromUtf8(path));
    fs::create_symlink(PathFromUtf8(second), PathFromUtf8(path));
    EXPECT_TRUE(version.NeedsReading(path, kReadAt + 3s)) << "pointed at another file";
}

// A file changed a moment ago could change again within the same tick of the file system's
// clock and keep its time: it is read at every look until it has been left alone a while.
TEST(FileVersion, AFileWrittenAMomentAgoIsReadAtEveryLook) {
    TemporaryDirectory directory;
    const std::string path = directory.File("set.ini");
    WriteBytes(path, kBefore);
    FileVersion version;
    ASSERT_TRUE(version.NeedsReading(path, kReadAt));
    version.ReadingDone();
    EXPECT_TRUE(version.NeedsReading(path, kReadAt + 1s));
}

// A reading that did not happen (another program held the file) is tried again at every look.
TEST(FileVersion, ALookNotFollowedByAReadingKeepsNothing) {
    TemporaryDirectory directory;
    const std::string path = directory.File("set.ini");
    WriteBytes(path, kBefore);
    DateBack(path);
    FileVersion version;
    ASSERT_TRUE(version.NeedsReading(path, kReadAt));
    EXPECT_TRUE(version.NeedsReading(path, kReadAt + 1s));
    version.ReadingDone();
    EXPECT_FALSE(version.NeedsReading(path, kReadAt + 2s));
    WriteBytes(path, kSameSize);
    ASSERT_TRUE(version.NeedsReading(path, kReadAt + 3s));
    EXPECT_TRUE(version.NeedsReading(path, kReadAt + 4s)) << "the edit not read yet";
}

TEST(FileVersion, AMissingFileIsKnownAsMissingUntilItIsMade) {
    TemporaryDirectory directory;
    for (const std::string& path :
         {directory.File("set.ini"), directory.File("no-folder/set.ini")}) {
        SCOPED_TRACE(path);
        FileVersion version;
        ASSERT_TRUE(version.NeedsReading(path, kReadAt));
        version.ReadingDone();
        EXPECT_FALSE(version.NeedsReading(path, kReadAt + 1s));
        fs::create_directories(PathFromUtf8(path).parent_path());
        WriteBytes(path, "");
        EXPECT_TRUE(version.NeedsReading(path, kReadAt + 2s));
    }
}

}  // namespace
}  // namespace morvane
