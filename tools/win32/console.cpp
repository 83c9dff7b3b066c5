#include "tools/console.h"

#include <windows.h>

#include <shellapi.h>  // needs <windows.h> first

#include "runtime/win32/wide.h"

namespace morvane {
namespace {

void Write(DWORD whichStream, std::string_view text) {
    const HANDLE stream = GetStdHandle(whichStream);
    DWORD mode = 0;
    if (GetConsoleMode(stream, &mode)) {
        // The console shows UTF-16 whatever its code page; UTF-8 bytes would come out as
        // mojibake there.
        const std::wstring wide = WideFromUtf8(text);
        DWORD written = 0;
        WriteConsoleW(stream, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        return;
    }
    while (!text.empty()) {
        DWORD written = 0;
        if (!WriteFile(stream, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) ||
            written == 0) {
            return;
        }
        text.remove_prefix(written);
    }
}

}  // namespace

// argv holds the arguments in the ANSI code page, which cannot carry every character; the
// wide command line can.
std::vector<std::string> CommandLineArguments(int, char**) {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i) {
        arguments.push_back(NarrowFromWide(wide[i]));
    }
    LocalFree(wide);
    return arguments;
}

void WriteStandardOutput(std::string_view text) {
    Write(STD_OUTPUT_HANDLE, text);
}

void WriteStandardError(std::string_view text) {
    Write(STD_ERROR_HANDLE, text);
}

}  // namespace morvane
