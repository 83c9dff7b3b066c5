#include "app/command_line.h"
#include "app/startup.h"
#include "runtime/run_directory.h"
#include "tools/console.h"

// The options are done before the window runtime starts, so that they need no display.
int main(int argc, char** argv) {
    const morvane::CommandLineOutcome outcome = morvane::HandleCommandLine(
        morvane::CommandLineArguments(argc, argv), morvane::ExecutablePath());
    if (outcome.startCard) {
        return morvane::StartProgram(argc, argv);
    }
    morvane::WriteStandardOutput(outcome.out);
    morvane::WriteStandardError(outcome.error);
    return outcome.exitCode;
}
