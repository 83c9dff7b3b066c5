#include "runtime/run_directory.h"

#include <windows.h>

#include <string>

#include "runtime/win32/wide.h"

namespace morvane {

std::string RunDirectory() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return ".";
        }
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::size_t separator = path.find_last_of(L"\\/");
    return NarrowFromWide(separator == std::wstring::npos ? path : path.substr(0, separator));
}

}  // namespace morvane
