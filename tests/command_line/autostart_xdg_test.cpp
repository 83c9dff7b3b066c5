// --autostart on and off on Linux, through the command line, on the real autostart folder of
// a test $XDG_CONFIG_HOME.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/menu_entry.h"
#include "tests/command_line/autostart_fixture.h"

namespace morvane {
namespace {

namespace fs = std::filesystem;

// The space in the path matters: Exec needs quotes round it, while TryExec takes the same path
// bare.
constexpr const char* kProgram = "/opt/my apps/morvane";

// getline drops the line breaks and gives no empty last line, so "a\nb" and "a\nb\n" both become
// {a, b}. Comparing two texts through this therefore doesn't show whether they end in a line
// break.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Gives the option and its choice as two separate arguments; the joined form, --autostart=off, is
// spelled out where a test wants it.
CommandLineOutcome Autostart(const std::string& choice, const std::string& program = kProgram) {
    return HandleCommandLine({"--autostart", choice}, program);
}

using AutostartOption = AutostartTest;

TEST_F(AutostartOption, OnWritesTheMenuEntryStartingThisProgram) {
    const CommandLineOutcome outcome = Autostart("on");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.error;
    EXPECT_NE(outcome.out.find(EntryPath().string()), std::string::npos) << outcome.out;
    EXPECT_EQ(outcome.error, "");

    // The menu entry's lines, its Exec starting this program by its full path.
    const std::span<const unsigned char> menu = MenuEntry();
    // The expected file is built from the menu entry that MenuEntry() returns, not written out
    // here, so a new line in that entry needs no change in this test.
    std::vector<std::string> expected;
    for (const std::string& line : Lines(std::string(menu.begin(), menu.end()))) {
        // The one Exec line turns into two in this order, TryExec with the bare path and then Exec
        // with the quoted one. The comparison below is line by line, so the order counts.
        if (line.starts_with("Exec=")) {
            expected.push_back("TryExec=/opt/my apps/morvane");
            expected.push_back("Exec=\"/opt/my apps/morvane\"");
        } else {
            expected.push_back(line);
        }
    }
    EXPECT_EQ(Lines(ReadFile(EntryPath())), expected);
}

TEST_F(AutostartOption, OnReplacesAnEntryLeftFromAnotherPlace) {
    // WriteFile makes the autostart folder too, so "on" meets both the folder and a file with
    // other contents.
    WriteFile(EntryPath(), "[Desktop Entry]\nType=Application\nName=Old\nExec=/old/morvane\n");
    ASSERT_EQ(Autostart("on").exitCode, 0);
    const std::string entry = ReadFile(EntryPath());
    // The line breaks on both sides make this match a whole line that begins with Exec=, not the
    // end of a TryExec line.
    EXPECT_NE(entry.find("\nExec=\"/opt/my apps/morvane\"\n"), std::string::npos) << entry;
    // Had the new text been added to the old, the old path would still be found here.
    EXPECT_EQ(entry.find("/old/"), std::string::npos) << entry;
}

TEST_F(AutostartOption, OffRemovesTheEntryAndAgainSaysThereIsNone) {
    ASSERT_EQ(Autostart("on").exitCode, 0);
    const CommandLineOutcome removed = HandleCommandLine({"--autostart=off"}, kProgram);
    EXPECT_EQ(removed.exitCode, 0) << removed.error;
    EXPECT_NE(removed.out.find("removed " + EntryPath().string()), std::string::npos);
    EXPECT_FALSE(fs::exists(EntryPath()));

    // The entry is already gone, so this call has nothing to remove; that counts as success, with
    // the message on standard output and not as an error.
    const CommandLineOutcome again = Autostart("off");
    EXPECT_EQ(again.exitCode, 0) << again.error;
    EXPECT_NE(again.out.find("no " + EntryPath().string()), std::string::npos) << again.out;
    EXPECT_EQ(again.error, "");
}

// Failures: exit status 1, one line on standard error, and nothing written.
TEST_F(AutostartOption, WhatCannotBeDoneIsSaidAndChangesNothing) {
    struct Case {
        const char* what;
        // A plain function pointer takes only lambdas without captures, so the folder comes in as
        // a parameter; WriteFile can be called in them because it is static.
        void (*prepare)(const fs::path& configHome);
        std::string choice;
        std::string program;
    };
    const Case cases[] = {
        {"a path that an Exec key cannot hold", [](const fs::path&) {}, "on", "/opt/100%/morvane"},
        {"a path with a line break", [](const fs::path&) {}, "on", "/opt/two\nlines/morvane"},
        {"a file where the autostart folder should be",
         [](const fs::path& home) { WriteFile(home / "autostart", "not a folder"); }, "on",
         kProgram},
        {"a folder where the entry should be",
         [](const fs::path& home) { fs::create_directories(home / "autostart/morvane.desktop"); },
         "off", kProgram},
    };
    for (const Case& c : cases) {
        // What one case puts in the way must not reach the next: the file named "autostart" from
        // the third case would make create_directories fail in the fourth.
        fs::remove_all(configHome_);
        fs::create_directories(configHome_);
        c.prepare(configHome_);
        const CommandLineOutcome outcome = Autostart(c.choice, c.program);
        EXPECT_EQ(outcome.exitCode, 1) << c.what;
        EXPECT_EQ(outcome.out, "") << c.what;
        EXPECT_TRUE(outcome.error.starts_with("morvane: ")) << c.what << ": " << outcome.error;
        // The first line break is the last character, so the message is a single line, even for
        // the program path that has a break in it. An empty message is caught by the check above.
        EXPECT_EQ(outcome.error.find('\n'), outcome.error.size() - 1) << c.what;
        // Asks for a regular file and not for mere existence, since the last case has a folder of
        // that name which stays.
        EXPECT_FALSE(fs::is_regular_file(EntryPath())) << c.what;
    }
}

TEST_F(AutostartOption, TheFolderFollowsTheXdgRules) {
    // A relative XDG_CONFIG_HOME does not count: HOME's .config does.
    setenv("HOME", root_.c_str(), 1);
    setenv("XDG_CONFIG_HOME", "relative/config", 1);
    ASSERT_EQ(Autostart("on").exitCode, 0);
    EXPECT_TRUE(fs::is_regular_file(root_ / ".config/autostart/morvane.desktop"));
    // A relative folder would have been made under the test's working directory.
    EXPECT_FALSE(fs::exists("relative"));

    // With the variable unset, "off" has to find the entry that "on" wrote while it was relative:
    // both cases lead to HOME's .config.
    unsetenv("XDG_CONFIG_HOME");
    ASSERT_EQ(Autostart("off").exitCode, 0);
    EXPECT_FALSE(fs::exists(root_ / ".config/autostart/morvane.desktop"));

    // With neither variable set there is no folder to work in, so both choices fail, and the
    // message must name the variable that the user can set.
    unsetenv("HOME");
    for (const char* choice : {"on", "off"}) {
        const CommandLineOutcome outcome = Autostart(choice);
        EXPECT_EQ(outcome.exitCode, 1) << choice;
        EXPECT_NE(outcome.error.find("XDG_CONFIG_HOME"), std::string::npos) << outcome.error;
    }
}

}  // namespace
}  // namespace morvane
