#pragma once

#include <QImage>
#include <QRegion>
#include <QSize>
#include <cstddef>
#include <memory>

struct wl_buffer;
struct wl_shm;

namespace morvane::wayland {

// An image in memory shared with the compositor. Once attached to a surface it is the
// compositor's to read until it releases it; the part of the picture that changed since it
// was last drawn into is what it must take before it shows again.
class ShmBuffer {
  public:
    // None when the memory cannot be had.
    static std::unique_ptr<ShmBuffer> Make(wl_shm* shm, QSize pixels);
    ~ShmBuffer();
    ShmBuffer(const ShmBuffer&) = delete;
    ShmBuffer& operator=(const ShmBuffer&) = delete;

    wl_buffer* Buffer() const { return buffer_; }
    QImage& Image() { return image_; }
    bool Busy() const { return busy_; }
    void SetBusy() { busy_ = true; }
    QRegion& Stale() { return stale_; }

  private:
    ShmBuffer(void* memory, std::size_t size, wl_buffer* buffer, QSize pixels);

    void* memory_;
    std::size_t size_;
    wl_buffer* buffer_;
    QImage image_;
    bool busy_ = false;
    QRegion stale_;
};

}  // namespace morvane::wayland
