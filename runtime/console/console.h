#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace morvane {

// The arguments after the program's name, as UTF-8.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

// Write UTF-8 text in one go. On a Windows console it is shown as Unicode; anywhere else
// (a file, a pipe, a terminal) the UTF-8 bytes go out unchanged. False when not all of it
// could be written: a full disk, a closed pipe or a closed stream.
bool WriteStandardOutput(std::string_view text);
bool WriteStandardError(std::string_view text);

// Whether standard output is a terminal that shows ANSI colours. On a Windows console this
// turns on its handling of them.
bool StandardOutputIsTerminal();

}  // namespace morvane
