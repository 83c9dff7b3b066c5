#include "runtime/console/console.h"

#include <windows.h>

#include <shellapi.h>  // needs <windows.h> first

#include "runtime/windows/wide.h"

namespace morvane {
namespace {

// A GUI program (morvane.exe) has standard handles only where they were redirected; otherwise
// it writes to the console of the command that started it, if there is one.
HANDLE StandardHandle(DWORD whichStream) {
    const HANDLE stream = GetStdHandle(whichStream);
    if (stream != nullptr && stream != INVALID_HANDLE_VALUE) {
        return stream;
    }
    static const HANDLE parentConsole = [] {
        if (!AttachConsole(ATTACH_PARENT_PROCESS)) {
            return INVALID_HANDLE_VALUE;
        }
        return CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    }();
    return parentConsole;
}

bool Write(DWORD whichStream, std::string_view text) {
    if (text.empty()) {
        return true;
    }
    const HANDLE stream = StandardHandle(whichStream);
    DWORD mode = 0;
    if (GetConsoleMode(stream, &mode)) {
        // The console shows UTF-16 whatever its code page; UTF-8 bytes would come out as
        // mojibake there.
        const std::wstring wide = WideFromUtf8(text);
        DWORD written = 0;
        return wide.empty() || (WriteConsoleW(stream, wide.data(), static_cast<DWORD>(wide.size()),
                                              &written, nullptr) &&
                                written == wide.size());
    }
    while (!text.empty()) {
        DWORD written = 0;
        if (!WriteFile(stream, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) ||
            written == 0) {
            return false;
        }
        text.remove_prefix(written);
    }
    return true;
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

bool WriteStandardOutput(std::string_view text) {
    return Write(STD_OUTPUT_HANDLE, text);
}

bool WriteStandardError(std::string_view text) {
    return Write(STD_ERROR_HANDLE, text);
}

bool StandardOutputIsTerminal() {
    const HANDLE stream = StandardHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    return GetConsoleMode(stream, &mode) &&
           SetConsoleMode(stream, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
}

}  // namespace morvane
