#include "runtime/qt/wayland/connection.h"

#include <linux/input-event-codes.h>
#include <wayland-client.h>
#include <wayland-cursor.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/qt/wayland/wlr-layer-shell-unstable-v1-client-protocol.h"
#include "runtime/ui.h"

namespace morvane::wayland {
namespace {

// The versions whose requests and events this file knows; a compositor may offer newer ones.
constexpr std::uint32_t kCompositorVersion = 4;  // damage in buffer pixels
constexpr std::uint32_t kSeatVersion = 5;        // the pointer's frames and wheel notches
constexpr std::uint32_t kOutputVersion = 2;      // scale
constexpr std::uint32_t kLayerShellVersion = 3;
constexpr int kCursorSize = 24;  // layout pixels, as X11's default cursor size
// A wheel's notch, as most compositors count its value, and as Qt counts its angle.
constexpr double kValuePerNotch = 10;
constexpr int kEighthsPerNotch = 120;

template <typename Value>
Value* BindGlobal(wl_registry* registry, std::uint32_t name, const wl_interface* interface,
                  std::uint32_t offered, std::uint32_t known) {
    return static_cast<Value*>(
        wl_registry_bind(registry, name, interface, std::min(offered, known)));
}

}  // namespace

Connection* Connection::Get() {
    static Connection* connection = [] {
        if (!qEnvironmentVariableIsSet("WAYLAND_DISPLAY")) {
            return static_cast<Connection*>(nullptr);
        }
        wl_display* display = wl_display_connect(nullptr);
        if (!display) {
            return static_cast<Connection*>(nullptr);
        }
        auto* made = new Connection(display);
        if (!made->Bind()) {
            delete made;
            return static_cast<Connection*>(nullptr);
        }
        return made;
    }();
    return connection;
}

Connection::Connection(wl_display* display) : display_(display) {}

Connection::~Connection() {
    notifier_.reset();
    if (cursorSurface_) {
        wl_surface_destroy(cursorSurface_);
    }
    if (cursorTheme_) {
        wl_cursor_theme_destroy(cursorTheme_);
    }
    if (pointer_) {
        wl_pointer_destroy(pointer_);
    }
    for (const Output& output : outputs_) {
        wl_output_destroy(output.output);
    }
    for (void* proxy :
         {static_cast<void*>(seat_), static_cast<void*>(layerShell_), static_cast<void*>(shm_),
          static_cast<void*>(compositor_), static_cast<void*>(registry_)}) {
        if (proxy) {
            wl_proxy_destroy(static_cast<wl_proxy*>(proxy));
        }
    }
    wl_display_disconnect(display_);
}

// Two round trips: one for the globals, one for what they tell at once (seat, scales).
bool Connection::Bind() {
    static const wl_registry_listener listener{.global = Global, .global_remove = GlobalRemoved};
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &listener, this);
    if (wl_display_roundtrip(display_) < 0 || wl_display_roundtrip(display_) < 0) {
        return false;
    }
    if (!compositor_ || !shm_ || !layerShell_) {
        return false;
    }
    notifier_ =
        std::make_unique<QSocketNotifier>(wl_display_get_fd(display_), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { ReadEvents(); });
    // Requests made while handling Qt's events go out before the loop waits again.
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     [this] { Flush(); });
    return true;
}

void Connection::Global(void* data, wl_registry* registry, std::uint32_t name,
                        const char* interface, std::uint32_t version) {
    auto* self = static_cast<Connection*>(data);
    if (std::strcmp(interface, wl_compositor_interface.name) == 0 &&
        version >= kCompositorVersion) {
        self->compositor_ = BindGlobal<wl_compositor>(registry, name, &wl_compositor_interface,
                                                      version, kCompositorVersion);
    } else if (std::strcmp(interface, wl_shm_interface.name) == 0) {
        self->shm_ = BindGlobal<wl_shm>(registry, name, &wl_shm_interface, version, 1);
    } else if (std::strcmp(interface, zwlr_layer_shell_v1_interface.name) == 0) {
        self->layerShell_ = BindGlobal<zwlr_layer_shell_v1>(
            registry, name, &zwlr_layer_shell_v1_interface, version, kLayerShellVersion);
    } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && !self->seat_) {
        static const wl_seat_listener listener{
            .capabilities = SeatCapabilities,
            .name = [](void*, wl_seat*, const char*) {},
        };
        self->seat_ =
            BindGlobal<wl_seat>(registry, name, &wl_seat_interface, version, kSeatVersion);
        wl_seat_add_listener(self->seat_, &listener, self);
    } else if (std::strcmp(interface, wl_output_interface.name) == 0) {
        self->AddOutput(
            BindGlobal<wl_output>(registry, name, &wl_output_interface, version, kOutputVersion),
            name);
    }
}

void Connection::AddOutput(wl_output* output, std::uint32_t name) {
    static const wl_output_listener listener{
        .geometry = [](void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                       std::int32_t, const char*, const char*, std::int32_t) {},
        .mode = [](void*, wl_output*, std::uint32_t, std::int32_t, std::int32_t, std::int32_t) {},
        .done = OutputDone,
        .scale = OutputScale,
        .name = [](void*, wl_output*, const char*) {},
        .description = [](void*, wl_output*, const char*) {},
    };
    outputs_.push_back({output, name, 1, 1});
    wl_output_add_listener(output, &listener, this);
    for (const Listener& listener : std::vector(listeners_)) {
        listener.client->OutputAdded();
    }
}

void Connection::GlobalRemoved(void* data, wl_registry*, std::uint32_t name) {
    auto* self = static_cast<Connection*>(data);
    std::erase_if(self->outputs_, [name](const Output& output) {
        if (output.name == name) {
            wl_output_destroy(output.output);
            return true;
        }
        return false;
    });
}

void Connection::OutputScale(void* data, wl_output* output, std::int32_t factor) {
    auto* self = static_cast<Connection*>(data);
    for (Output& known : self->outputs_) {
        if (known.output == output) {
            known.pendingScale = std::max(1, factor);
        }
    }
}

void Connection::OutputDone(void* data, wl_output* output) {
    auto* self = static_cast<Connection*>(data);
    for (Output& known : self->outputs_) {
        if (known.output == output) {
            known.scale = known.pendingScale;
        }
    }
}

int Connection::ScaleOf(const wl_output* output) const {
    int largest = 1;
    for (const Output& known : outputs_) {
        if (known.output == output) {
            return known.scale;
        }
        largest = std::max(largest, known.scale);
    }
    return largest;
}

void Connection::SeatCapabilities(void* data, wl_seat* seat, std::uint32_t capabilities) {
    auto* self = static_cast<Connection*>(data);
    const bool hasPointer = (capabilities & WL_SEAT_CAPABILITY_POINTER) != 0;
    if (hasPointer && !self->pointer_) {
        static const wl_pointer_listener listener{
            .enter = PointerEnter,
            .leave = PointerLeave,
            .motion = PointerMotion,
            .button = PointerButton,
            .axis = PointerAxis,
            .frame = PointerFrame,
            .axis_source = [](void*, wl_pointer*, std::uint32_t) {},
            .axis_stop = [](void*, wl_pointer*, std::uint32_t, std::uint32_t) {},
            .axis_discrete = PointerAxisDiscrete,
            .axis_value120 = [](void*, wl_pointer*, std::uint32_t, std::int32_t) {},
        };
        self->pointer_ = wl_seat_get_pointer(seat);
        wl_pointer_add_listener(self->pointer_, &listener, self);
    } else if (!hasPointer && self->pointer_) {
        if (SurfaceClient* focused = self->Focused()) {
            focused->PointerLeft();
        }
        self->pointerFocus_ = nullptr;
        wl_pointer_destroy(self->pointer_);
        self->pointer_ = nullptr;
    }
}

void Connection::Listen(wl_surface* surface, SurfaceClient* client) {
    listeners_.push_back({surface, client});
}

void Connection::StopListening(wl_surface* surface) {
    std::erase_if(listeners_,
                  [surface](const Listener& known) { return known.surface == surface; });
    if (pointerFocus_ == surface) {
        pointerFocus_ = nullptr;
    }
}

SurfaceClient* Connection::Focused() const {
    const auto found = std::ranges::find(listeners_, pointerFocus_, &Listener::surface);
    return pointerFocus_ && found != listeners_.end() ? found->client : nullptr;
}

void Connection::PointerEnter(void* data, wl_pointer*, std::uint32_t serial, wl_surface* surface,
                              wl_fixed_t x, wl_fixed_t y) {
    auto* self = static_cast<Connection*>(data);
    self->pointerFocus_ = surface;
    self->SetCursor(serial);
    if (SurfaceClient* focused = self->Focused()) {
        focused->PointerEntered({wl_fixed_to_double(x), wl_fixed_to_double(y)});
    }
}

void Connection::PointerLeave(void* data, wl_pointer*, std::uint32_t, wl_surface* surface) {
    auto* self = static_cast<Connection*>(data);
    SurfaceClient* focused = self->Focused();
    self->pointerFocus_ = nullptr;
    if (focused && surface) {
        focused->PointerLeft();
    }
}

void Connection::PointerMotion(void* data, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y) {
    if (SurfaceClient* focused = static_cast<Connection*>(data)->Focused()) {
        focused->PointerMoved({wl_fixed_to_double(x), wl_fixed_to_double(y)});
    }
}

void Connection::PointerButton(void* data, wl_pointer*, std::uint32_t, std::uint32_t,
                               std::uint32_t button, std::uint32_t state) {
    if (SurfaceClient* focused = static_cast<Connection*>(data)->Focused()) {
        focused->ButtonChanged(button, state == WL_POINTER_BUTTON_STATE_PRESSED);
    }
}

void Connection::PointerAxis(void* data, wl_pointer*, std::uint32_t, std::uint32_t axis,
                             wl_fixed_t value) {
    if (axis == WL_POINTER_AXIS_VERTICAL_SCROLL) {
        static_cast<Connection*>(data)->wheelValue_ += wl_fixed_to_double(value);
    }
}

void Connection::PointerAxisDiscrete(void* data, wl_pointer*, std::uint32_t axis,
                                     std::int32_t discrete) {
    if (axis == WL_POINTER_AXIS_VERTICAL_SCROLL) {
        static_cast<Connection*>(data)->wheelNotches_ += discrete;
    }
}

// Wayland counts the wheel turned towards the user as positive, Qt the other way.
void Connection::PointerFrame(void* data, wl_pointer*) {
    auto* self = static_cast<Connection*>(data);
    const int eighths =
        self->wheelNotches_ != 0
            ? -self->wheelNotches_ * kEighthsPerNotch
            : static_cast<int>(std::lround(-self->wheelValue_ / kValuePerNotch * kEighthsPerNotch));
    self->wheelNotches_ = 0;
    self->wheelValue_ = 0;
    SurfaceClient* focused = self->Focused();
    if (eighths != 0 && focused) {
        focused->WheelTurned(eighths);
    }
}

// Without a cursor of its own a surface shows whatever the pointer showed before, or nothing.
void Connection::SetCursor(std::uint32_t serial) {
    const int scale = ScaleOf(nullptr);
    if (scale != cursorScale_) {
        if (cursorTheme_) {
            wl_cursor_theme_destroy(cursorTheme_);
        }
        cursorTheme_ =
            wl_cursor_theme_load(std::getenv("XCURSOR_THEME"), kCursorSize * scale, shm_);
        cursorScale_ = scale;
    }
    wl_cursor* cursor =
        cursorTheme_ ? wl_cursor_theme_get_cursor(cursorTheme_, "left_ptr") : nullptr;
    if (!cursor || cursor->image_count == 0) {
        return;
    }
    wl_cursor_image* image = cursor->images[0];
    if (!cursorSurface_) {
        cursorSurface_ = wl_compositor_create_surface(compositor_);
    }
    wl_surface_set_buffer_scale(cursorSurface_, scale);
    wl_surface_attach(cursorSurface_, wl_cursor_image_get_buffer(image), 0, 0);
    wl_surface_damage_buffer(cursorSurface_, 0, 0, static_cast<std::int32_t>(image->width),
                             static_cast<std::int32_t>(image->height));
    wl_surface_commit(cursorSurface_);
    wl_pointer_set_cursor(pointer_, serial, cursorSurface_,
                          static_cast<std::int32_t>(image->hotspot_x) / scale,
                          static_cast<std::int32_t>(image->hotspot_y) / scale);
}

void Connection::ReadEvents() {
    while (wl_display_prepare_read(display_) != 0) {
        wl_display_dispatch_pending(display_);
    }
    if (wl_display_read_events(display_) < 0 || wl_display_dispatch_pending(display_) < 0) {
        LoseConnection();
    }
}

void Connection::Flush() {
    if (wl_display_flush(display_) < 0 && errno != EAGAIN) {
        LoseConnection();
    }
}

wl_callback* Connection::Sync() {
    return wl_display_sync(display_);
}

// The card is a surface of this connection: without it there is nothing left to show.
void Connection::LoseConnection() {
    std::fprintf(stderr, "morvane: the Wayland compositor closed the card's connection (%s)\n",
                 std::strerror(wl_display_get_error(display_)));
    EndProcess(1);
}

}  // namespace morvane::wayland
