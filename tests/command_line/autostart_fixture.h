#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <filesystem>

#include "tests/support/temporary_directory.h"
#endif

namespace morvane {

// Each test with a place of its own where starting with the desktop is kept, so that nothing
// reaches the user's real one: on Linux a fresh, empty $XDG_CONFIG_HOME (HOME and
// XDG_CONFIG_HOME put back afterwards); on Windows a scratch key standing in for
// HKEY_CURRENT_USER.
class AutostartTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Whether the program is set to start with the desktop.
    bool AutostartIsOn() const;

#ifndef _WIN32
    std::filesystem::path EntryPath() const {
        return configHome_ / "autostart/morvane.desktop";
    }
    static std::string ReadFile(const std::filesystem::path& path);
    static void WriteFile(const std::filesystem::path& path, const std::string& bytes);

    TemporaryDirectory scratch_{"morvane-command-line-"};
    const std::filesystem::path& root_ = scratch_.path();
    std::filesystem::path configHome_;

  private:
    std::optional<std::string> savedHome_;
    std::optional<std::string> savedConfigHome_;
#else
    // The command line under the Run key, or nothing without the program's value.
    static std::optional<std::wstring> RunValue();

  private:
    HKEY scratch_ = nullptr;
#endif
};

}  // namespace morvane
