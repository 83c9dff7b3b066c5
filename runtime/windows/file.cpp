#include "runtime/files/file.h"

#include <windows.h>

#include "runtime/windows/file_handle.h"
#include "runtime/windows/wide.h"

namespace morvane {
namespace {

// An editor, a backup or a virus scanner holding the file open without sharing it.
FileStatus StatusOfUnopened(DWORD error) {
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
        return FileStatus::kMissing;
    }
    const bool held = error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
    return held ? FileStatus::kUnavailable : FileStatus::kUnreadable;
}

}  // namespace

FileContents ReadOpenedFile(const Handle& file, std::size_t limit) {
    if (!file.valid()) {
        return {StatusOfUnopened(GetLastError()), {}};
    }
    LARGE_INTEGER size{};
    if (GetFileType(file.get()) != FILE_TYPE_DISK || !GetFileSizeEx(file.get(), &size)) {
        return {FileStatus::kUnreadable, {}};
    }
    if (static_cast<unsigned long long>(size.QuadPart) > limit) {
        return {FileStatus::kTooLarge, {}};
    }
    std::string bytes;
    char buffer[16384];
    while (bytes.size() <= limit) {
        DWORD got = 0;
        if (!ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr)) {
            return {FileStatus::kUnreadable, {}};
        }
        if (got == 0) {
            return {FileStatus::kRead, std::move(bytes)};
        }
        bytes.append(buffer, got);
    }
    return {FileStatus::kTooLarge, {}};
}

FileContents ReadFileContents(const std::string& path, std::size_t limit) {
    const Handle file(CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return ReadOpenedFile(file, limit);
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
