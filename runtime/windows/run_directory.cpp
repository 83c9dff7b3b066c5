#include "runtime/files/run_directory.h"

#include <windows.h>

#include <string>

#include "runtime/windows/wide.h"

namespace morvane {
namespace {

std::wstring WideExecutablePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return {};
        }
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

}  // namespace

std::string ExecutablePath() {
    return NarrowFromWide(WideExecutablePath());
}

std::string RunDirectory() {
    const std::wstring path = WideExecutablePath();
    if (path.empty()) {
        return ".";
    }
    const std::size_t separator = path.find_last_of(L"\\/");
    return NarrowFromWide(separator == std::wstring::npos ? path : path.substr(0, separator));
}

}  // namespace morvane
