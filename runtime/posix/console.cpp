#include "runtime/console/console.h"

#include <csignal>
#include <cstdio>

#include <unistd.h>

namespace morvane {
namespace {

bool Write(std::FILE* stream, std::string_view text) {
    // A reader that has gone away is a failed write like any other: reported, rather than an
    // end by signal, or a silent success where the caller ignores that signal.
    std::signal(SIGPIPE, SIG_IGN);
    const bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
    return std::fflush(stream) == 0 && written;
}

}  // namespace

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

bool WriteStandardOutput(std::string_view text) {
    return Write(stdout, text);
}

bool WriteStandardError(std::string_view text) {
    return Write(stderr, text);
}

bool StandardOutputIsTerminal() {
    return isatty(STDOUT_FILENO) == 1;
}

}  // namespace morvane
