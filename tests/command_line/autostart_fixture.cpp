#include "tests/command_line/autostart_fixture.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>

namespace morvane {

#ifndef _WIN32
namespace {

std::optional<std::string> Saved(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

void Restore(const char* name, const std::optional<std::string>& value) {
    if (value) {
        setenv(name, value->c_str(), 1);
    } else {
        unsetenv(name);
    }
}

}  // namespace

void AutostartTest::SetUp() {
    savedHome_ = Saved("HOME");
    savedConfigHome_ = Saved("XDG_CONFIG_HOME");
    configHome_ = root_ / "config";
    std::filesystem::create_directories(configHome_);
    setenv("XDG_CONFIG_HOME", configHome_.c_str(), 1);
}

void AutostartTest::TearDown() {
    Restore("HOME", savedHome_);
    Restore("XDG_CONFIG_HOME", savedConfigHome_);
}

bool AutostartTest::AutostartIsOn() const {
    return std::filesystem::exists(EntryPath());
}

std::string AutostartTest::ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void AutostartTest::WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

#else
namespace {

// Of this process alone: other test programs may run in the same Wine prefix meanwhile.
std::wstring ScratchKey() {
    return L"Software\\Morvane tests " + std::to_wstring(GetCurrentProcessId());
}

}  // namespace

void AutostartTest::SetUp() {
    RegDeleteTreeW(HKEY_CURRENT_USER, ScratchKey().c_str());
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, ScratchKey().c_str(), 0, nullptr, 0,
                              KEY_ALL_ACCESS, nullptr, &scratch_, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegOverridePredefKey(HKEY_CURRENT_USER, scratch_), ERROR_SUCCESS);
}

void AutostartTest::TearDown() {
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    RegCloseKey(scratch_);
    RegDeleteTreeW(HKEY_CURRENT_USER, ScratchKey().c_str());
}

bool AutostartTest::AutostartIsOn() const {
    return RunValue().has_value();
}

std::optional<std::wstring> AutostartTest::RunValue() {
    wchar_t value[1024];
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run",
                     L"Morvane", RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return std::wstring(value);
}
#endif

}  // namespace morvane
