#pragma once

#include <string>
#include <vector>

namespace morvane {

// What the program's command line asks for. Without arguments the card starts, and so it does
// with only a session manager's restart arguments; the options (--autostart on|off, --help,
// --version) are done at once and need no display.
struct CommandLineOutcome {
    bool startCard = false;
    int exitCode = 0;
    std::string out;    // for standard output
    std::string error;  // for standard error
};

// `arguments` are those after the program's name; `executable` is the program's full path,
// which the autostart entry starts.
CommandLineOutcome HandleCommandLine(const std::vector<std::string>& arguments,
                                     const std::string& executable);

}  // namespace morvane
