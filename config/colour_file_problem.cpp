#include "config/colour_file_problem.h"

#include <cstdio>

#include "runtime/text/utf8.h"

namespace morvane {
namespace {

// Only the problems of reading; the others never come from a read.
const char* WhyUnread(FileProblem problem) {
    switch (problem) {
        case FileProblem::kHeld:
            return "cannot be opened (another program may hold it); the card keeps the colours "
                   "it read last";
        case FileProblem::kTooLarge:
            return "is larger than 1 MiB; the card shows its default colours";
        case FileProblem::kNotText:
            return "is in UTF-16 or holds NUL bytes, which the card neither reads nor writes; "
                   "it shows its default colours";
        default:
            return "cannot be read (a folder or a device in its place, or an error of the disk); "
                   "the card shows its default colours";
    }
}

}  // namespace

void TellOfColourFileProblem(const std::string& path, FileProblem problem) {
    static FileProblem told = FileProblem::kNone;
    if (problem != told && problem != FileProblem::kNone) {
        std::fprintf(stderr, "morvane: %s %s\n", EscapedForMessage(path).c_str(),
                     WhyUnread(problem));
    }
    told = problem;
}

}  // namespace morvane
