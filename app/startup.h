#pragma once

namespace morvane {

// Starts the window runtime, loads the card and runs until the program ends; returns the
// exit code.
int StartProgram(int& argc, char** argv);

}  // namespace morvane
