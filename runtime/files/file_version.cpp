#include "runtime/files/file_version.h"

#include <utility>

namespace morvane {

bool FileVersion::NeedsReading(const std::string& path, TimePoint now) {
    looked_ = Reading{path, IdentityOfFile(path), now};
    return !read_ || read_->path != path || now - read_->at >= kRereadInterval ||
           !looked_->identity || looked_->identity != read_->identity;
}

void FileVersion::ReadingDone() {
    if (looked_ && looked_->identity && IdentitySettled(*looked_->identity)) {
        read_ = std::move(looked_);
    } else {
        read_.reset();
    }
    looked_.reset();
}

}  // namespace morvane
