#pragma once

#include <windows.h>

#include <cstddef>

#include "runtime/files/file.h"

namespace morvane {

// An open file or folder handle, closed with its owner.
class Handle {
  public:
    explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { Close(); }

    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    void Reset(HANDLE handle) {
        Close();
        handle_ = handle;
    }
    bool Close() {
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return handle == INVALID_HANDLE_VALUE || CloseHandle(handle) != 0;
    }

  private:
    HANDLE handle_;
};

// The whole file behind `file`, the result of a CreateFileW that left the last error set when
// it failed (see ReadFileContents).
FileContents ReadOpenedFile(const Handle& file, std::size_t limit);

}  // namespace morvane
