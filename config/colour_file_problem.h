#pragma once

#include <string>

#include "runtime/files/file_problem.h"

namespace morvane {

// Tells on standard error that set.ini cannot be read, and why: once when the card first meets
// the problem, then again only once the file has been read or fails for another reason. A
// card read every second would otherwise say it every second, and one that never said it
// would leave the user wondering where their colours went.
void TellOfColourFileProblem(const std::string& path, FileProblem problem);

}  // namespace morvane
