#include "runtime/files/file_identity.h"

#include <windows.h>

#include "runtime/windows/wide.h"

namespace morvane {
namespace {

std::int64_t Join(DWORD high, DWORD low) {
    return static_cast<std::int64_t>((std::uint64_t{high} << 32) | low);
}

}  // namespace

std::optional<FileIdentity> IdentityOfFile(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA attributes{};
    if (!GetFileAttributesExW(WideFromUtf8(path).c_str(), GetFileExInfoStandard, &attributes)) {
        const DWORD error = GetLastError();
        const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        return missing ? std::optional(FileIdentity{}) : std::nullopt;
    }
    if ((attributes.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        return std::nullopt;
    }
    return FileIdentity{
        true, 0, 0,
        static_cast<std::uint64_t>(Join(attributes.nFileSizeHigh, attributes.nFileSizeLow)),
        Join(attributes.ftLastWriteTime.dwHighDateTime, attributes.ftLastWriteTime.dwLowDateTime)};
}

bool IdentitySettled(const FileIdentity& identity) {
    constexpr std::int64_t kSettled = std::int64_t{3} * 10'000'000;  // in 100 ns
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    return !identity.exists ||
           identity.modified < Join(now.dwHighDateTime, now.dwLowDateTime) - kSettled;
}

}  // namespace morvane
