#include "app/command_line.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/command_line/autostart_fixture.h"

namespace morvane {
namespace {

using Arguments = std::vector<std::string>;

constexpr const char* kProgram = "/usr/bin/morvane";

using CommandLine = AutostartTest;

TEST_F(CommandLine, WithoutArgumentsTheCardStartsAndNothingIsSaid) {
    const CommandLineOutcome outcome = HandleCommandLine({}, kProgram);
    EXPECT_TRUE(outcome.startCard);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.error, "");
}

// One refused command line and a piece of text that its message must contain. For "--autostart on
// off" that is "off" in quotes, the argument that is one too many, not the option before it.
struct RefusedCase {
    Arguments arguments;
    std::string named;  // what the message must name
};

TEST_F(CommandLine, AWrongArgumentGetsOneLineOnStandardErrorAndExitStatusTwo) {
    const RefusedCase cases[] = {
        {{"--verbose"}, "\"--verbose\""},
        {{"-v"}, "\"-v\""},
        {{""}, "\"\""},
        {{"on"}, "\"on\""},
        {{"--AUTOSTART", "on"}, "\"--AUTOSTART\""},
        {{"--autostart"}, "on or off"},
        {{"--autostart", "yes"}, "\"yes\""},
        {{"--autostart="}, "\"\""},
        {{"--autostart=maybe"}, "\"maybe\""},
        {{"--autostart", "on", "off"}, "\"off\""},
        {{"--autostart=on", "now"}, "\"now\""},
        {{"--version", "--autostart"}, "\"--autostart\""},
        {{"--two\nlines"}, "\"--two\\x0Alines\""},
        {{"-session"}, "-session needs a value"},
        {{"--session"}, "--session needs a value"},
        {{"-session", "10ab", "-sessionkey"}, "-sessionkey needs a value"},
        {{"-session=10ab_1"}, "\"-session=10ab_1\""},
        {{"-session", "10ab_1", "--verbose"}, "\"--verbose\""},
#ifdef _WIN32
        {{"--exit", "now"}, "\"now\""},
#else
        // The installer of the Windows program asks a card to end; nothing here does.
        {{"--exit"}, "\"--exit\""},
#endif
    };
    for (const auto& [arguments, named] : cases) {
        const CommandLineOutcome outcome = HandleCommandLine(arguments, kProgram);
        const std::string shown = testing::PrintToString(arguments);
        EXPECT_FALSE(outcome.startCard) << shown;
        EXPECT_EQ(outcome.exitCode, 2) << shown;
        EXPECT_EQ(outcome.out, "") << shown;
        EXPECT_TRUE(std::regex_match(outcome.error, std::regex("morvane: [^\n]+\n")))
            << shown << ": " << outcome.error;
        EXPECT_NE(outcome.error.find(named), std::string::npos) << shown << ": " << outcome.error;
    }
    EXPECT_FALSE(AutostartIsOn());
}

// A session manager restarts a program with the arguments that Qt gave it when the session was
// saved; the card starts with them as it starts without.
TEST_F(CommandLine, ASessionManagersArgumentsStartTheCard) {
    // Covers one and two dashes, and -sessionkey on either side of -session.
    const Arguments cases[] = {
        {"-session", "10a3f0c1d2e4b5000172345678900000123450000_1734567890_123456"},
        {"--session", "10a3f0c1d2"},
        {"-session", "10a3f0c1d2", "-sessionkey", "1734567890_123456"},
        {"-sessionkey", "1734567890_123456", "-session", "10a3f0c1d2"},
    };
    for (const Arguments& arguments : cases) {
        const CommandLineOutcome outcome = HandleCommandLine(arguments, kProgram);
        const std::string shown = testing::PrintToString(arguments);
        EXPECT_TRUE(outcome.startCard) << shown;
        EXPECT_EQ(outcome.exitCode, 0) << shown;
        EXPECT_EQ(outcome.out, "") << shown;
        EXPECT_EQ(outcome.error, "") << shown;
    }
    // Session arguments don't hide a real option: --version still prints and keeps the card from
    // starting.
    const CommandLineOutcome version =
        HandleCommandLine({"-session", "10a3f0c1d2", "--version"}, kProgram);
    EXPECT_FALSE(version.startCard);
    EXPECT_TRUE(version.out.starts_with("morvane ")) << version.out;
    EXPECT_FALSE(AutostartIsOn());
}

TEST_F(CommandLine, HelpWinsWhereverItStandsAndChangesNothing) {
    // The last two lists would do something else without the help option: --verbose is refused
    // with status 2, and "--autostart on" would write the entry.
    const Arguments cases[] = {
        {"--help"}, {"-h"}, {"--verbose", "--help"}, {"--autostart", "on", "-h"}};
    for (const Arguments& arguments : cases) {
        const CommandLineOutcome outcome = HandleCommandLine(arguments, kProgram);
        const std::string shown = testing::PrintToString(arguments);
        EXPECT_FALSE(outcome.startCard) << shown;
        EXPECT_EQ(outcome.exitCode, 0) << shown;
        EXPECT_TRUE(outcome.out.starts_with("usage: morvane ")) << shown;
        EXPECT_NE(outcome.out.find("--autostart on"), std::string::npos) << shown;
        EXPECT_EQ(outcome.error, "") << shown;
    }
    EXPECT_FALSE(AutostartIsOn());
}

TEST_F(CommandLine, VersionIsOneLine) {
    const CommandLineOutcome outcome = HandleCommandLine({"--version"}, kProgram);
    EXPECT_FALSE(outcome.startCard);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_TRUE(std::regex_match(outcome.out, std::regex("morvane [0-9]+\\.[0-9]+\\.[0-9]+\n")))
        << outcome.out;
    EXPECT_EQ(outcome.error, "");
}

#ifdef _WIN32
// The card's own ending is checked with the real card (tests/e2e/wine_checks.py).
TEST_F(CommandLine, ExitWithoutARunningCardSaysSoAndSucceeds) {
    const CommandLineOutcome outcome = HandleCommandLine({"--exit"}, kProgram);
    EXPECT_FALSE(outcome.startCard);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.out, "No card of this program was running.\n");
    EXPECT_EQ(outcome.error, "");
}
#endif

}  // namespace
}  // namespace morvane
