// A save stopped at any moment: a child process saves two schemes in turn and is killed at a
// random moment, a few hundred times over.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>

#include "config/colour_scheme.h"
#include "tests/ini/ini_test_support.h"

namespace morvane {
namespace {

namespace fs = std::filesystem;

// Counts everything in the folder except set.ini itself, whatever its name, so a change in how
// temporary files are named cannot hide one.
std::size_t StrayFiles(const fs::path& folder) {
    std::size_t strays = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        strays += entry.path().filename() != "set.ini";
    }
    return strays;
}

// Compares colour by colour, so it is also true for a or b as a whole; the caller rules those two
// out first to find a real mixture.
bool FromEither(const ColourScheme& seen, const ColourScheme& a, const ColourScheme& b) {
    for (const ColourField& field : kColourFields) {
        if (seen.*field.member != a.*field.member && seen.*field.member != b.*field.member) {
            return false;
        }
    }
    return true;
}

TEST(ColourSchemeSave, AKilledSaveLeavesTheOldSchemeOrTheNewAndAtMostOneStrayFile) {
    TemporaryDirectory home;
    setenv("XDG_CONFIG_HOME", home.path().c_str(), 1);
    const fs::path folder = home.path() / "morvane";
    fs::create_directories(folder);
    const std::string path = ColourSchemePath();
    WriteBytes(path, Gbk("; 我的颜色\n[其他]\nx=1\n\n[颜色配置]\n日字体颜色=5\n自定义=保留\n\n"
                         "[末尾]\ny=2\n"));

    const ColourScheme a = DefaultColourScheme();
    const ColourScheme b{1, 2, 3, 4, 5, 6, 7, 8, 9};
    ASSERT_EQ(SaveColourScheme(a), FileProblem::kNone);
    const std::string bytesA = ReadBytes(path);
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(SaveColourScheme(b), FileProblem::kNone);
    const auto oneSave = std::chrono::steady_clock::now() - started;
    const std::string bytesB = ReadBytes(path);

    // Kill moments spread over a few saves' time, so that every step of a save gets hit; on a
    // slow disk no more than 20 ms, so that the test stays short.
    const auto span = std::chrono::duration_cast<std::chrono::microseconds>(oneSave * 4).count();
    std::mt19937 random(20240210);
    std::uniform_int_distribution<long> delay(0, std::clamp<long>(span, 2000, 20000));
    const pid_t parent = getpid();
    constexpr int kKills = 300;
    int torn = 0, mixed = 0, withStray = 0;
    std::size_t mostStrays = 0;
    for (int round = 0; round < kKills; ++round) {
        const pid_t pid = fork();
        ASSERT_NE(pid, -1);
        if (pid == 0) {
            for (int i = 0; getppid() == parent; ++i) {
                SaveColourScheme(i % 2 == 0 ? a : b);
            }
            _exit(0);
        }
        usleep(static_cast<useconds_t>(delay(random)));
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);

        const std::string bytes = ReadBytes(path);
        if (bytes != bytesA && bytes != bytesB) {
            const ColourScheme seen = LoadColourScheme();
            const bool isMixed = seen != a && seen != b && FromEither(seen, a, b);
            ++(isMixed ? mixed : torn);
        }
        const std::size_t strays = StrayFiles(folder);
        withStray += strays > 0;
        mostStrays = std::max(mostStrays, strays);
    }
    std::cout << kKills << " kills: " << torn << " torn, " << mixed << " mixed, " << withStray
              << " with a stray file (at most " << mostStrays << " at once)\n";
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(mixed, 0);
    EXPECT_LE(mostStrays, 1u);
    ASSERT_EQ(SaveColourScheme(a), FileProblem::kNone);
    EXPECT_EQ(ReadBytes(path), bytesA);
    EXPECT_EQ(StrayFiles(folder), 0u) << "the next save removes what a killed one left";
}

}  // namespace
}  // namespace morvane
