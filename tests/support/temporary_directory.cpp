#include "tests/support/temporary_directory.h"

#include <random>
#include <stdexcept>

namespace morvane {

std::filesystem::path PathFromUtf8(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8FromPath(const std::filesystem::path& path) {
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

TemporaryDirectory::TemporaryDirectory(std::string_view prefix) {
    std::random_device random;
    const std::string stem(prefix);
    for (int attempt = 0; attempt < 100; ++attempt) {
        path_ = std::filesystem::temp_directory_path() / (stem + std::to_string(random()));
        if (std::filesystem::create_directory(path_)) {
            return;
        }
    }
    throw std::runtime_error("no fresh temporary folder");
}

TemporaryDirectory::~TemporaryDirectory() {
    std::error_code ignored;
    // Read-only entries stop the removal on Windows, and a folder without write permission
    // keeps its entries on Linux.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
        std::filesystem::permissions(
            entry.path(), std::filesystem::perms::owner_all,
            std::filesystem::perm_options::add | std::filesystem::perm_options::nofollow, ignored);
    }
    std::filesystem::remove_all(path_, ignored);
}

std::string TemporaryDirectory::File(std::string_view name) const {
    return Utf8FromPath(path_ / PathFromUtf8(name));
}

}  // namespace morvane
