#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace morvane {

// A fresh folder of this process's own under the system's temporary folder, removed with
// everything in it. Its name is random and it is made only where nothing stood, so tests and
// whole test runs side by side never share one.
class TemporaryDirectory {
  public:
    explicit TemporaryDirectory(std::string_view prefix = "morvane-test-");
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
    ~TemporaryDirectory();

    const std::filesystem::path& path() const { return path_; }
    // The UTF-8 path of `name` inside the folder.
    std::string File(std::string_view name) const;

  private:
    std::filesystem::path path_;
};

std::filesystem::path PathFromUtf8(std::string_view utf8);
std::string Utf8FromPath(const std::filesystem::path& path);

}  // namespace morvane
