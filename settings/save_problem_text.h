#pragma once

#include <string_view>

#include "runtime/files/file_problem.h"

namespace morvane {

// Why a save of the colours was refused, as the settings window's message tells it.
std::string_view SaveProblemText(FileProblem problem);

}  // namespace morvane
