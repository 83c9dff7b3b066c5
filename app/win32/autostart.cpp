#include <windows.h>

#include <string>

#include "app/autostart.h"
#include "runtime/console/quoted_argument.h"
#include "runtime/windows/wide.h"

namespace morvane {
namespace {

constexpr const wchar_t* kRunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const wchar_t* kValueName = L"Morvane";
constexpr const char* kValueShown =
    "Morvane under HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";

std::string SystemMessage(LSTATUS status) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(status), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (length == 0) {
        return "error " + std::to_string(status);
    }
    std::wstring message(text, length);
    LocalFree(text);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r')) {
        message.pop_back();
    }
    return NarrowFromWide(message);
}

}  // namespace

// Starting with the desktop on Windows: a value of the user's Run key, which Explorer reads at
// logon and starts as a command line.
AutostartChange TurnAutostartOn(const std::string& executable) {
    // The value is a command line: the path in quotes, so that one with blanks names the
    // program and not the program "C:\Program" with arguments. A path cannot hold a quote.
    if (executable.empty() || executable.find('"') != std::string::npos) {
        return {false, "cannot tell which program to start: " + QuotedArgument(executable)};
    }
    const std::wstring command = L"\"" + WideFromUtf8(executable) + L"\"";
    HKEY key = nullptr;
    LSTATUS status = RegCreateKeyExW(HKEY_CURRENT_USER, kRunKey, 0, nullptr, 0, KEY_SET_VALUE,
                                     nullptr, &key, nullptr);
    if (status == ERROR_SUCCESS) {
        status = RegSetValueExW(key, kValueName, 0, REG_SZ,
                                reinterpret_cast<const BYTE*>(command.c_str()),
                                static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(key);
    }
    if (status != ERROR_SUCCESS) {
        return {false, std::string("could not set ") + kValueShown + ": " + SystemMessage(status)};
    }
    return {true, std::string("Morvane will start with Windows: set ") + kValueShown};
}

AutostartChange TurnAutostartOff() {
    HKEY key = nullptr;
    LSTATUS status = RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_SET_VALUE, &key);
    if (status == ERROR_SUCCESS) {
        status = RegDeleteValueW(key, kValueName);
        RegCloseKey(key);
    }
    if (status == ERROR_FILE_NOT_FOUND) {
        return {true,
                std::string("Morvane was not starting with Windows: there is no ") + kValueShown};
    }
    if (status != ERROR_SUCCESS) {
        return {false,
                std::string("could not remove ") + kValueShown + ": " + SystemMessage(status)};
    }
    return {true, std::string("Morvane will no longer start with Windows: removed ") + kValueShown};
}

}  // namespace morvane
