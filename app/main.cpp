#include "app/command_line.h"
#include "app/startup.h"
#include "runtime/console/console.h"
#include "runtime/files/run_directory.h"

// The options are done before the window runtime starts, so that they need no display.
int main(int argc, char** argv) {
    using namespace morvane;
    const CommandLineOutcome outcome =
        HandleCommandLine(CommandLineArguments(argc, argv), ExecutablePath());
    if (outcome.startCard) {
        return StartProgram(argc, argv);
    }
    if (!outcome.out.empty() && !WriteStandardOutput(outcome.out)) {
        WriteStandardError("morvane: cannot write to standard output\n");
        return 1;
    }
    WriteStandardError(outcome.error);
    return outcome.exitCode;
}
