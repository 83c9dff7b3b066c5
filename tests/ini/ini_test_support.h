#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace morvane {

// GBK bytes of UTF-8 text, for documents and names as they are on disk; throws when GBK lacks
// a character.
std::string Gbk(std::string_view utf8);

// A fresh folder under the system's temporary folder, removed with everything in it.
class TemporaryDirectory {
  public:
    TemporaryDirectory();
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

// Clears or sets the write permission (on Windows the read-only attribute); a missing file is
// left alone.
void SetReadOnly(const std::string& path, bool readOnly);

void WriteBytes(const std::string& path, std::string_view bytes);
// The file's bytes, "<missing>" when there is no such file, "<folder>" for a folder.
std::string ReadBytes(const std::string& path);

}  // namespace morvane
