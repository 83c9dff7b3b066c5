// --autostart on and off on Windows, through the command line, on the Run key of a scratch
// HKEY_CURRENT_USER.

#include <gtest/gtest.h>

#include <string>

#include "app/command_line.h"
#include "tests/command_line/autostart_fixture.h"

namespace morvane {
namespace {

constexpr const wchar_t* kRunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

using AutostartOption = AutostartTest;

CommandLineOutcome Autostart(const std::string& choice, const std::string& program) {
    return HandleCommandLine({"--autostart", choice}, program);
}

TEST_F(AutostartOption, OnSetsTheProgramsPathInQuotesAsTheCommandLine) {
    struct Case {
        std::string program;
        std::wstring command;
    };
    const Case cases[] = {
        {"C:\\Program Files\\Morvane\\morvane.exe", L"\"C:\\Program Files\\Morvane\\morvane.exe\""},
        {"D:\\日历 & co\\morvane.exe", L"\"D:\\\u65e5\u5386 & co\\morvane.exe\""},
    };
    for (const auto& [program, command] : cases) {
        const CommandLineOutcome outcome = Autostart("on", program);
        EXPECT_EQ(outcome.exitCode, 0) << program << ": " << outcome.error;
        EXPECT_NE(outcome.out.find("CurrentVersion\\Run"), std::string::npos) << outcome.out;
        EXPECT_EQ(RunValue(), command) << program;
    }
}

TEST_F(AutostartOption, OffRemovesOnlyTheProgramsValue) {
    HKEY run = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kRunKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &run, nullptr),
              ERROR_SUCCESS);
    const std::wstring other = L"\"C:\\other.exe\"";
    RegSetValueExW(run, L"Other", 0, REG_SZ, reinterpret_cast<const BYTE*>(other.c_str()),
                   static_cast<DWORD>((other.size() + 1) * sizeof(wchar_t)));

    ASSERT_EQ(Autostart("on", "C:\\Morvane\\morvane.exe").exitCode, 0);
    const CommandLineOutcome removed = Autostart("off", "C:\\Morvane\\morvane.exe");
    EXPECT_EQ(removed.exitCode, 0) << removed.error;
    EXPECT_NE(removed.out.find("removed"), std::string::npos) << removed.out;
    EXPECT_FALSE(AutostartIsOn());
    EXPECT_EQ(RegQueryValueExW(run, L"Other", nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    RegCloseKey(run);

    const CommandLineOutcome again = Autostart("off", "C:\\Morvane\\morvane.exe");
    EXPECT_EQ(again.exitCode, 0) << again.error;
    EXPECT_NE(again.out.find("no "), std::string::npos) << again.out;
}

TEST_F(AutostartOption, WithoutAKnownProgramNothingIsSet) {
    const CommandLineOutcome outcome = Autostart("on", "");
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_TRUE(outcome.error.starts_with("morvane: ")) << outcome.error;
    EXPECT_FALSE(AutostartIsOn());
}

}  // namespace
}  // namespace morvane
