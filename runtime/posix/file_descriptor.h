#pragma once

#include <unistd.h>

#include <cstddef>

#include "runtime/files/file.h"

namespace morvane {

// An open file descriptor, closed with its owner.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        Reset(other.fd_);
        other.fd_ = -1;
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { Close(); }

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    void Reset(int fd) {
        Close();
        fd_ = fd;
    }
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return fd < 0 || close(fd) == 0;
    }

  private:
    int fd_;
};

// The whole file behind `fd`, the result of an open that left `errno` set when it failed (see
// ReadFileContents).
FileContents ReadOpenedFile(const FileDescriptor& fd, std::size_t limit);

}  // namespace morvane
