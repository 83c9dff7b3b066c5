#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "runtime/files/file.h"
#include "runtime/windows/wide.h"
#include "tests/ini/ini_test_support.h"

namespace morvane {
namespace {

// A writer holds its temporary file open, shared with nobody, for as long as it lives: only one
// that nobody holds is taken for stray.
TEST(ReplaceFileContentsWin32, LeavesTheTemporaryFileOfALiveWriter) {
    TemporaryDirectory directory;
    const std::string path = directory.File("set.ini");
    const std::string live = directory.File(".set.ini.77.0.tmp");
    const HANDLE held = CreateFileW(WideFromUtf8(live).c_str(), GENERIC_WRITE, 0, nullptr,
                                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(ReplaceFileContents(path, "new"));
    EXPECT_TRUE(std::filesystem::exists(PathFromUtf8(live)));
    CloseHandle(held);
    ASSERT_TRUE(ReplaceFileContents(path, "newer"));
    EXPECT_FALSE(std::filesystem::exists(PathFromUtf8(live))) << "once its writer is gone";
    EXPECT_EQ(ReadBytes(path), "newer");
}

}  // namespace
}  // namespace morvane
