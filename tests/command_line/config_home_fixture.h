/*
 * Moves a test's configuration into a scratch folder under the system's temporary directory and
 * gives it helpers to read and write files there. SetUp saves the environment before changing it,
 * and TearDown restores it and deletes the folder. The environment belongs to the whole process,
 * so tests built on this must not run side by side in threads.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace morvane {

// Each test with a fresh, empty $XDG_CONFIG_HOME of its own, so that nothing reaches the
// user's real autostart folder; HOME and XDG_CONFIG_HOME are put back afterwards.
class ConfigHomeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        savedHome_ = Saved("HOME");
        savedConfigHome_ = Saved("XDG_CONFIG_HOME");
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        root_ = std::filesystem::temp_directory_path() / ("morvane-command-line-" + test);
        // A run that was stopped before TearDown may have left this folder with files in it.
        std::filesystem::remove_all(root_);
        configHome_ = root_ / "config";
        std::filesystem::create_directories(configHome_);
        // HOME keeps its value here; it is saved for the tests that change it themselves.
        setenv("XDG_CONFIG_HOME", configHome_.c_str(), 1);
    }

    void TearDown() override {
        Restore("HOME", savedHome_);
        Restore("XDG_CONFIG_HOME", savedConfigHome_);
        std::filesystem::remove_all(root_);
    }

    std::filesystem::path EntryPath() const { return configHome_ / "autostart/morvane.desktop"; }

    // A file that is missing or cannot be opened reads as an empty string.
    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    std::filesystem::path root_;
    std::filesystem::path configHome_;

  private:
    // Keeps "unset" apart from "set but empty", and copies the text because a later setenv may
    // invalidate getenv's pointer.
    static std::optional<std::string> Saved(const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    }

    static void Restore(const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

    std::optional<std::string> savedHome_;
    std::optional<std::string> savedConfigHome_;
};

}  // namespace morvane
