#pragma once

#include <string>

namespace morvane {

// The full path of the running executable; empty when the system does not tell it.
std::string ExecutablePath();

// The directory of the running executable, without a trailing separator.
std::string RunDirectory();

}  // namespace morvane
