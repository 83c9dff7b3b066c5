#include "tests/ini/ini_test_support.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "runtime/text/gbk.h"

namespace morvane {

std::string Gbk(std::string_view utf8) {
    const auto gbk = Utf8ToGbk(utf8);
    if (!gbk) {
        throw std::invalid_argument("not GBK text: " + std::string(utf8));
    }
    return *gbk;
}

// The error_code overload reports failure without throwing. On Windows the write bits stand for
// the read-only attribute.
void SetReadOnly(const std::string& path, bool readOnly) {
    std::error_code ignored;
    std::filesystem::permissions(
        PathFromUtf8(path),
        std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
            std::filesystem::perms::others_write,
        readOnly ? std::filesystem::perm_options::remove : std::filesystem::perm_options::add,
        ignored);
}

// Binary mode keeps CR and LF exactly as given.
void WriteBytes(const std::string& path, std::string_view bytes) {
    std::ofstream out(PathFromUtf8(path), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

void DateBack(const std::string& path) {
    using namespace std::chrono_literals;
    const auto time = std::filesystem::last_write_time(PathFromUtf8(path));
    std::filesystem::last_write_time(PathFromUtf8(path),
                                     std::chrono::floor<std::chrono::seconds>(time) - 24h);
}

void RewriteKeepingTime(const std::string& path, std::string_view bytes) {
    const auto time = std::filesystem::last_write_time(PathFromUtf8(path));
    WriteBytes(path, bytes);
    std::filesystem::last_write_time(PathFromUtf8(path), time);
}

std::string ReadBytes(const std::string& path) {
    // Checked before opening, because opening a folder as a file behaves differently between
    // platforms.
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
