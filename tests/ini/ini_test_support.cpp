#include "tests/ini/ini_test_support.h"

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include "runtime/gbk.h"

namespace morvane {

std::string Gbk(std::string_view utf8) {
    const auto gbk = Utf8ToGbk(utf8);
    if (!gbk) {
        throw std::invalid_argument("not GBK text: " + std::string(utf8));
    }
    return *gbk;
}

std::filesystem::path PathFromUtf8(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8FromPath(const std::filesystem::path& path) {
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

TemporaryDirectory::TemporaryDirectory() {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        path_ =
            std::filesystem::temp_directory_path() / ("morvane-test-" + std::to_string(random()));
        if (std::filesystem::create_directory(path_)) {
            return;
        }
    }
    throw std::runtime_error("no fresh temporary folder");
}

TemporaryDirectory::~TemporaryDirectory() {
    std::error_code ignored;
    // Read-only entries stop the removal on Windows.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
        std::filesystem::permissions(
            entry.path(), std::filesystem::perms::owner_write,
            std::filesystem::perm_options::add | std::filesystem::perm_options::nofollow, ignored);
    }
    std::filesystem::remove_all(path_, ignored);
}

std::string TemporaryDirectory::File(std::string_view name) const {
    return Utf8FromPath(path_ / PathFromUtf8(name));
}

void SetReadOnly(const std::string& path, bool readOnly) {
    std::error_code ignored;
    std::filesystem::permissions(
        PathFromUtf8(path),
        std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
            std::filesystem::perms::others_write,
        readOnly ? std::filesystem::perm_options::remove : std::filesystem::perm_options::add,
        ignored);
}

void WriteBytes(const std::string& path, std::string_view bytes) {
    std::ofstream out(PathFromUtf8(path), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

std::string ReadBytes(const std::string& path) {
    if (std::filesystem::is_directory(PathFromUtf8(path))) {
        return "<folder>";
    }
    std::ifstream in(PathFromUtf8(path), std::ios::binary);
    if (!in) {
        return "<missing>";
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace morvane
