#include <windows.h>
// After windows.h, which it needs.
#include <aclapi.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/files/file.h"
#include "runtime/files/save_target.h"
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

// A junction at `path` to the folder `target`, as mklink /J makes it; no privilege is needed.
bool MakeJunction(const std::string& path, const std::string& target) {
    const std::wstring substitute = L"\\??\\" + WideFromUtf8(target);
    const auto nameBytes = static_cast<WORD>(substitute.size() * sizeof(wchar_t));
    // The mount point's header, then its substitute name and an empty print name, each ended.
    const WORD names[] = {0, nameBytes, static_cast<WORD>(nameBytes + 2), 0};
    const auto dataLength = static_cast<WORD>(sizeof names + nameBytes + 4);
    std::vector<BYTE> buffer(8 + dataLength);
    const DWORD tag = IO_REPARSE_TAG_MOUNT_POINT;
    std::memcpy(buffer.data(), &tag, 4);
    std::memcpy(buffer.data() + 4, &dataLength, 2);
    std::memcpy(buffer.data() + 8, names, sizeof names);
    std::memcpy(buffer.data() + 8 + sizeof names, substitute.data(), nameBytes);
    if (!CreateDirectoryW(WideFromUtf8(path).c_str(), nullptr)) {
        return false;
    }
    const HANDLE folder =
        CreateFileW(WideFromUtf8(path).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    DWORD returned = 0;
    const bool made =
        folder != INVALID_HANDLE_VALUE &&
        DeviceIoControl(folder, FSCTL_SET_REPARSE_POINT, buffer.data(),
                        static_cast<DWORD>(buffer.size()), nullptr, 0, &returned, nullptr);
    CloseHandle(folder);
    if (!made) {
        RemoveDirectoryW(WideFromUtf8(path).c_str());
    }
    return made;
}

// Gives the file or folder to the Administrators group, as an elevated program's files are.
bool GiveToAdministrators(const std::string& path) {
    BYTE sid[SECURITY_MAX_SID_SIZE];
    DWORD size = sizeof sid;
    std::wstring wide = WideFromUtf8(path);
    return CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, sid, &size) &&
           SetNamedSecurityInfoW(wide.data(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, sid,
                                 nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

// A folder below the program's reached through a junction: a save goes there only when the
// folder is the user's own.
TEST(SaveTargetWin32, AJunctionBelowTheProgramsFolderLeadsOnlyToAFolderOfTheUsers) {
    for (const bool users : {true, false}) {
        SCOPED_TRACE(users ? "the user's folder" : "the Administrators' folder");
        TemporaryDirectory directory;
        std::filesystem::create_directory(directory.path() / "away");
        WriteBytes(directory.File("away/set.ini"), "old");
        if (!MakeJunction(directory.File("linked"), directory.File("away"))) {
            GTEST_SKIP() << "this system makes no junctions (Wine 8 has no reparse points)";
        }
        if (!users && !GiveToAdministrators(directory.File("away"))) {
            GTEST_SKIP() << "only an administrator may give a folder to the Administrators";
        }
        const SaveTarget target(Utf8FromPath(directory.path()), "linked/set.ini", false);
        EXPECT_EQ(target.problem(), users ? FileProblem::kNone : FileProblem::kNotOwnFolder);
        EXPECT_EQ(target.Replace("new"), users ? FileProblem::kNone : FileProblem::kNotOwnFolder);
        EXPECT_EQ(ReadBytes(directory.File("away/set.ini")), users ? "new" : "old");
        RemoveDirectoryW(WideFromUtf8(directory.File("linked")).c_str());
    }
}

}  // namespace
}  // namespace morvane
