#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace morvane {

// A fuzz input cut into NUL-terminated fields (names, values) followed by the rest (a
// document, which may hold NULs of its own).
class FuzzFields {
  public:
    FuzzFields(const std::uint8_t* data, std::size_t size)
        : rest_(reinterpret_cast<const char*>(data), size) {}

    // The next field; empty once the input runs out.
    std::string_view Next() {
        const std::size_t end = rest_.find('\0');
        const std::string_view field = rest_.substr(0, end);
        rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
        return field;
    }

    std::string_view Rest() const { return rest_; }

  private:
    std::string_view rest_;
};

}  // namespace morvane
