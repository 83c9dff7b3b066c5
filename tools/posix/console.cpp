#include "tools/console.h"

#include <cstdio>

namespace morvane {
namespace {

void Write(std::FILE* stream, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
}

}  // namespace

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

void WriteStandardOutput(std::string_view text) {
    Write(stdout, text);
}

void WriteStandardError(std::string_view text) {
    Write(stderr, text);
}

}  // namespace morvane
