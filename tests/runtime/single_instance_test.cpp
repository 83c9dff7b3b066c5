#include "runtime/single_instance.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/temporary_directory.h"

namespace morvane {
namespace {

namespace fs = std::filesystem;

// A claim lasts as long as the test program, so every claim here takes a name of its own.
class SingleInstance : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(scratch_ / "runtime");
        fallback_ = (scratch_ / "config" / "morvane").string();
#ifndef _WIN32
        setenv("XDG_RUNTIME_DIR", (scratch_ / "runtime").c_str(), 1);
        unsetenv("DISPLAY");
#endif
    }

    std::string Name(const std::string& what) const {
        return "morvane-test-" + scratch_.filename().string() + "-" + what;
    }

    TemporaryDirectory folder_{"morvane-claim-"};
    const fs::path& scratch_ = folder_.path();
    std::string fallback_;
};

TEST_F(SingleInstance, ASecondClaimOfTheSameNameIsRefusedAndOtherNamesAreFree) {
    EXPECT_TRUE(ClaimSingleInstance(Name("card"), fallback_));
    EXPECT_FALSE(ClaimSingleInstance(Name("card"), fallback_));
    EXPECT_FALSE(ClaimSingleInstance(Name("card"), fallback_));
    EXPECT_TRUE(ClaimSingleInstance(Name("other"), fallback_));
}

// Whatever way a process ends, its claim goes with it: a crashed card must not keep the next
// one from starting.
TEST_F(SingleInstance, AClaimEndsWithTheProcessThatHeldIt) {
    const auto claimAndCrash = [this] {
        if (!ClaimSingleInstance(Name("card"), fallback_)) {
            std::_Exit(1);
        }
        std::abort();
    };
#ifdef _WIN32
    EXPECT_EXIT(claimAndCrash(), ::testing::ExitedWithCode(3), "");  // abort's exit code
#else
    EXPECT_EXIT(claimAndCrash(), ::testing::KilledBySignal(SIGABRT), "");
#endif
    EXPECT_TRUE(ClaimSingleInstance(Name("card"), fallback_));
}

#ifndef _WIN32

TEST_F(SingleInstance, TheLockLivesInTheRuntimeFolderElseInTheFallbackFolder) {
    const struct {
        const char* what;
        const char* runtimeDir;  // nullptr: not set; "*": the scratch runtime folder
        const char* expectedFolder;
    } cases[] = {
        {"runtime", "*", "runtime"},
        {"unset", nullptr, "config/morvane"},
        {"relative", "runtime", "config/morvane"},  // not absolute, so not a runtime folder
    };
    for (const auto& c : cases) {
        if (c.runtimeDir == nullptr) {
            unsetenv("XDG_RUNTIME_DIR");
        } else {
            const std::string dir = std::string(c.runtimeDir) == "*"
                                        ? (scratch_ / "runtime").string()
                                        : std::string(c.runtimeDir);
            setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
        }
        EXPECT_TRUE(ClaimSingleInstance(Name(c.what), fallback_)) << c.what;
        EXPECT_TRUE(fs::exists(scratch_ / c.expectedFolder / (Name(c.what) + ".lock"))) << c.what;
        EXPECT_FALSE(ClaimSingleInstance(Name(c.what), fallback_)) << c.what;
    }
}

TEST_F(SingleInstance, EachDisplayHasAClaimOfItsOwn) {
    setenv("DISPLAY", ":0", 1);
    EXPECT_TRUE(ClaimSingleInstance(Name("card"), fallback_));
    setenv("DISPLAY", "localhost:10.0", 1);
    EXPECT_TRUE(ClaimSingleInstance(Name("card"), fallback_));
    setenv("DISPLAY", "/tmp/launch-x/org.xquartz:0", 1);  // a path, kept to one file name
    EXPECT_TRUE(ClaimSingleInstance(Name("card"), fallback_));
    EXPECT_FALSE(ClaimSingleInstance(Name("card"), fallback_));
    setenv("DISPLAY", ":0", 1);
    EXPECT_FALSE(ClaimSingleInstance(Name("card"), fallback_));
}

// No way to tell whether another card runs is no reason to show none.
TEST_F(SingleInstance, WhereNoLockCanBeMadeTheClaimIsGranted) {
    std::ofstream(scratch_ / "a-file") << "not a folder";
    setenv("XDG_RUNTIME_DIR", (scratch_ / "a-file").c_str(), 1);
    EXPECT_TRUE(ClaimSingleInstance(Name("card"), fallback_));
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_TRUE(ClaimSingleInstance(Name("card"), (scratch_ / "a-file" / "morvane").string()));
}

#endif

}  // namespace
}  // namespace morvane
