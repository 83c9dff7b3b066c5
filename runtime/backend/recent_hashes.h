#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

namespace morvane {

// The last N hashes that came along for the first time, the oldest forgotten first: a cache
// of rendered text keeps only what comes back soon, as the card's daily texts come back at
// every tick and its clock never does.
template <std::size_t N>
class RecentHashes {
  public:
    // Whether the hash is among them; if not, it is now, in the place of the oldest.
    bool SeenBefore(std::size_t hash) {
        if (std::ranges::find(hashes_, hash) != hashes_.end()) {
            return true;
        }
        hashes_[next_] = hash;
        next_ = (next_ + 1) % N;
        return false;
    }

  private:
    std::array<std::size_t, N> hashes_{};
    std::size_t next_ = 0;
};

}  // namespace morvane
