#include "runtime/qt/wayland/shm_buffer.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

namespace morvane::wayland {

std::unique_ptr<ShmBuffer> ShmBuffer::Make(wl_shm* shm, QSize pixels) {
    // XRGB8888 is QImage's RGB32 in memory: one 32-bit word a pixel, blue in the lowest byte.
    const int stride = pixels.width() * 4;
    const std::size_t size = static_cast<std::size_t>(stride) * pixels.height();
    const int file = memfd_create("morvane-card", MFD_CLOEXEC);
    if (file < 0) {
        return nullptr;
    }
    void* memory = MAP_FAILED;
    if (ftruncate(file, static_cast<off_t>(size)) == 0) {
        memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
    }
    if (memory == MAP_FAILED) {
        close(file);
        return nullptr;
    }
    wl_shm_pool* pool = wl_shm_create_pool(shm, file, static_cast<std::int32_t>(size));
    wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, pixels.width(), pixels.height(), stride,
                                                  WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);
    close(file);
    std::unique_ptr<ShmBuffer> made(new ShmBuffer(memory, size, buffer, pixels));
    static const wl_buffer_listener listener{
        .release = [](void* data, wl_buffer*) { static_cast<ShmBuffer*>(data)->busy_ = false; },
    };
    wl_buffer_add_listener(buffer, &listener, made.get());
    return made;
}

ShmBuffer::ShmBuffer(void* memory, std::size_t size, wl_buffer* buffer, QSize pixels)
    : memory_(memory),
      size_(size),
      buffer_(buffer),
      image_(static_cast<uchar*>(memory), pixels.width(), pixels.height(), pixels.width() * 4,
             QImage::Format_RGB32),
      stale_(QRect(QPoint(0, 0), pixels)) {}

ShmBuffer::~ShmBuffer() {
    wl_buffer_destroy(buffer_);
    munmap(memory_, size_);
}

}  // namespace morvane::wayland
