#include "runtime/files/file_version.h"

namespace morvane {

void FileVersion::Remember(const std::string& path, const FileContents& file, TimePoint readAt) {
    if (file.identity) {
        last_ = Reading{path, *file.identity, readAt};
    } else {
        last_.reset();
    }
}

bool FileVersion::Unchanged(const std::string& path, TimePoint now) const {
    if (!last_ || last_->path != path || now - last_->at >= kRereadInterval) {
        return false;
    }
    return IdentityOfFile(path) == last_->identity;
}

}  // namespace morvane
