#pragma once

#include <string>

namespace morvane {

// The directory of the running executable, without a trailing separator.
std::string RunDirectory();

}  // namespace morvane
