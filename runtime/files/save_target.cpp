#include "runtime/files/save_target.h"

#include "runtime/files/file.h"

namespace morvane {

bool ReplaceFileContents(const std::string& path, std::string_view bytes) {
    return SaveTargetOfPath(path).Replace(bytes) == FileProblem::kNone;
}

bool KeepFileContents(const std::string& path) {
    return SaveTargetOfPath(path).Keep() == FileProblem::kNone;
}

}  // namespace morvane
