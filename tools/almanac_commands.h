#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/outcome.h"

namespace morvane {

// The almanac's forms of morvane-lunar, each named by its first argument (--terms,
// --festivals, --holidays, --from-lunar, --month, --ics); nothing when the first argument
// names none.
std::optional<Outcome> RunAlmanacForm(const std::vector<std::string>& arguments);

}  // namespace morvane
