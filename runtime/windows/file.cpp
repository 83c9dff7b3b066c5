#include "runtime/files/file.h"

#include <windows.h>
// After windows.h, which they need.
#include <aclapi.h>

#include <optional>
#include <vector>

#include "runtime/files/temporary_file_name.h"
#include "runtime/windows/wide.h"

namespace morvane {
namespace {

class Handle {
  public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { Close(); }

    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    bool Close() {
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return handle == INVALID_HANDLE_VALUE || CloseHandle(handle) != 0;
    }

  private:
    HANDLE handle_;
};

bool IsMissing(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// An editor, a backup or a virus scanner holding the file open without sharing it.
FileStatus StatusOfUnopened(DWORD error) {
    if (IsMissing(error)) {
        return FileStatus::kMissing;
    }
    const bool held = error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
    return held ? FileStatus::kUnavailable : FileStatus::kUnreadable;
}

std::wstring DirectoryOf(const std::wstring& path) {
    const std::size_t separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? std::wstring(L".") : path.substr(0, separator);
}

// Whether the file belongs to the user the program runs as. Files that an elevated
// administrator makes belong to the Administrators group, as do many of the system's; those
// and the system account's are nobody's own here.
bool IsOwnedByProgramUser(HANDLE file) {
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetSecurityInfo(file, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr,
                        nullptr, &descriptor) != ERROR_SUCCESS) {
        return false;
    }
    bool owned = false;
    HANDLE token = nullptr;
    if (OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        DWORD size = 0;
        GetTokenInformation(token, TokenUser, nullptr, 0, &size);
        std::vector<BYTE> buffer(size);
        if (size != 0 && GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) {
            const PSID user = reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid;
            owned = EqualSid(owner, user) && !IsWellKnownSid(user, WinLocalSystemSid);
        }
        CloseHandle(token);
    }
    LocalFree(descriptor);
    return owned;
}

// The name by which an open file is finally known, through every reparse point.
std::optional<std::wstring> FinalPathOf(HANDLE file) {
    std::wstring target(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetFinalPathNameByHandleW(
            file, target.data(), static_cast<DWORD>(target.size()), FILE_NAME_NORMALIZED);
        if (length == 0) {
            return std::nullopt;
        }
        if (length < target.size()) {
            target.resize(length);
            return target;
        }
        target.resize(length);
    }
}

// Where a replacement of `path` writes: the path itself or, through a reparse point (a
// symbolic link), the file it leads to, but only an existing regular file of the program's
// user. Otherwise a link beside the executable would lead a save into a file of the system or
// of another user, or make a file wherever a dangling link points.
std::optional<std::wstring> ReplacementTarget(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        return path;
    }
    // Without backup semantics a folder cannot be opened, and a link to one is refused here.
    Handle file(CreateFileW(path.c_str(), READ_CONTROL | FILE_READ_ATTRIBUTES,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    BY_HANDLE_FILE_INFORMATION information{};
    if (!file.valid() || GetFileType(file.get()) != FILE_TYPE_DISK ||
        !GetFileInformationByHandle(file.get(), &information) ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ||
        !IsOwnedByProgramUser(file.get())) {
        return std::nullopt;
    }
    return FinalPathOf(file.get());
}

std::wstring FileNameOf(const std::wstring& path) {
    return path.substr(path.find_last_of(L"\\/") + 1);
}

// A writer holds its temporary file open without sharing from its making until its rename, so
// a temporary file that can be deleted was left by a writer that was killed.
void RemoveStrayTemporaries(const std::wstring& directory, const std::wstring& fileName) {
    WIN32_FIND_DATAW found{};
    const std::wstring pattern = directory + L"\\." + fileName + L".*.tmp";
    const HANDLE search = FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    const std::string narrowName = NarrowFromWide(fileName);
    do {
        // The pattern also matches short 8.3 names: the long name decides.
        if (IsTemporaryFileName(NarrowFromWide(found.cFileName), narrowName)) {
            DeleteFileW((directory + L"\\" + found.cFileName).c_str());
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

// A new temporary file beside `target`, open for writing and shared with nobody; its name goes
// to `name`.
HANDLE CreateTemporaryBeside(const std::wstring& target, std::wstring& name) {
    static LONG counter = 0;
    const std::string fileName = NarrowFromWide(FileNameOf(target));
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto count = static_cast<unsigned>(InterlockedIncrement(&counter));
        name = DirectoryOf(target) + L"\\" +
               WideFromUtf8(TemporaryFileName(fileName, GetCurrentProcessId(), count));
        const HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) {
            return file;
        }
    }
    return INVALID_HANDLE_VALUE;
}

bool WriteAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)) {
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

}  // namespace

FileContents ReadFileContents(const std::string& path, std::size_t limit) {
    Handle file(CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) {
        return {StatusOfUnopened(GetLastError()), {}};
    }
    LARGE_INTEGER size{};
    if (GetFileType(file.get()) != FILE_TYPE_DISK || !GetFileSizeEx(file.get(), &size) ||
        static_cast<unsigned long long>(size.QuadPart) > limit) {
        return {FileStatus::kUnreadable, {}};
    }
    std::string bytes;
    char buffer[16384];
    while (bytes.size() <= limit) {
        DWORD got = 0;
        if (!ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr)) {
            break;
        }
        if (got == 0) {
            return {FileStatus::kRead, std::move(bytes)};
        }
        bytes.append(buffer, got);
    }
    return {FileStatus::kUnreadable, {}};
}

bool ReplaceFileContents(const std::string& path, std::string_view bytes) {
    const auto followed = ReplacementTarget(WideFromUtf8(path));
    if (!followed) {
        return false;
    }
    const std::wstring& target = *followed;
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES
            ? !IsMissing(GetLastError())
            : (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0) {
        return false;
    }
    RemoveStrayTemporaries(DirectoryOf(target), FileNameOf(target));
    std::wstring temporary;
    Handle file(CreateTemporaryBeside(target, temporary));
    if (!file.valid()) {
        return false;
    }
    const bool written = WriteAll(file.get(), bytes) && FlushFileBuffers(file.get()) &&
                         file.Close() &&
                         MoveFileExW(temporary.c_str(), target.c_str(),
                                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!written) {
        file.Close();
        DeleteFileW(temporary.c_str());
    }
    return written;
}

bool KeepFileContents(const std::string& path) {
    const auto target = ReplacementTarget(WideFromUtf8(path));
    if (!target) {
        return false;
    }
    RemoveStrayTemporaries(DirectoryOf(*target), FileNameOf(*target));
    return true;
}

bool CreateDirectories(const std::string& path) {
    const std::wstring wide = WideFromUtf8(path);
    for (std::size_t separator = wide.find_first_of(L"\\/", 1); separator != std::wstring::npos;
         separator = wide.find_first_of(L"\\/", separator + 1)) {
        CreateDirectoryW(wide.substr(0, separator).c_str(), nullptr);
    }
    CreateDirectoryW(wide.c_str(), nullptr);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace morvane
