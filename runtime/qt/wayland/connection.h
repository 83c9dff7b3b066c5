#pragma once

#include <QPointF>
#include <cstdint>
#include <memory>
#include <vector>

struct wl_callback;
struct wl_compositor;
struct wl_display;
struct wl_output;
struct wl_pointer;
struct wl_registry;
struct wl_seat;
struct wl_shm;
struct wl_surface;
struct wl_cursor_theme;
struct zwlr_layer_shell_v1;
class QSocketNotifier;

namespace morvane::wayland {

// What a surface of ours is told: the pointer, in the surface's own coordinates (layout
// pixels), and a new output.
class SurfaceClient {
  public:
    virtual ~SurfaceClient() = default;
    virtual void PointerEntered(QPointF at) = 0;
    virtual void PointerMoved(QPointF at) = 0;
    virtual void PointerLeft() = 0;
    // Linux's button codes (BTN_LEFT, ...).
    virtual void ButtonChanged(std::uint32_t button, bool pressed) = 0;
    // In eighths of a degree, as Qt counts the wheel: positive turned away from the user.
    virtual void WheelTurned(int eighths) = 0;
    // A surface that the compositor closed for want of an output may come back on this one.
    virtual void OutputAdded() = 0;
};

// The card's own connection to the Wayland compositor, beside Qt's X11 one through XWayland:
// Qt 6 on Debian 12 offers no way to give one of its windows a layer-shell role. It exists only
// where the compositor offers zwlr_layer_shell_v1, and its events are read in Qt's event loop.
class Connection {
  public:
    // The connection, made at the first call; none where WAYLAND_DISPLAY names no compositor
    // that has a layer shell.
    static Connection* Get();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    wl_compositor* Compositor() const { return compositor_; }
    wl_shm* Shm() const { return shm_; }
    zwlr_layer_shell_v1* LayerShell() const { return layerShell_; }

    // The integer scale that an output asks buffers to be drawn at; the largest of all outputs
    // for none, or for one that has gone.
    int ScaleOf(const wl_output* output) const;

    void Listen(wl_surface* surface, SurfaceClient* client);
    void StopListening(wl_surface* surface);

    // Sends what was asked; the compositor reads requests only when they are flushed.
    void Flush();
    // A callback done once the compositor has handled every request made before it: the
    // events that come before its done were sent before those requests took effect.
    wl_callback* Sync();

  private:
    Connection(wl_display* display);
    bool Bind();
    void ReadEvents();
    void SetCursor(std::uint32_t serial);
    void LoseConnection();

    struct Output {
        wl_output* output;
        std::uint32_t name;
        int scale;
        int pendingScale;
    };
    struct Listener {
        wl_surface* surface;
        SurfaceClient* client;
    };

    static void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                       std::uint32_t version);
    static void GlobalRemoved(void* data, wl_registry* registry, std::uint32_t name);
    static void SeatCapabilities(void* data, wl_seat* seat, std::uint32_t capabilities);
    static void OutputScale(void* data, wl_output* output, std::int32_t factor);
    static void OutputDone(void* data, wl_output* output);
    void AddOutput(wl_output* output, std::uint32_t name);
    static void PointerEnter(void* data, wl_pointer* pointer, std::uint32_t serial,
                             wl_surface* surface, std::int32_t x, std::int32_t y);
    static void PointerLeave(void* data, wl_pointer* pointer, std::uint32_t serial,
                             wl_surface* surface);
    static void PointerMotion(void* data, wl_pointer* pointer, std::uint32_t time, std::int32_t x,
                              std::int32_t y);
    static void PointerButton(void* data, wl_pointer* pointer, std::uint32_t serial,
                              std::uint32_t time, std::uint32_t button, std::uint32_t state);
    static void PointerAxis(void* data, wl_pointer* pointer, std::uint32_t time, std::uint32_t axis,
                            std::int32_t value);
    static void PointerFrame(void* data, wl_pointer* pointer);
    static void PointerAxisDiscrete(void* data, wl_pointer* pointer, std::uint32_t axis,
                                    std::int32_t discrete);

    SurfaceClient* Focused() const;

    wl_display* display_;
    wl_registry* registry_ = nullptr;
    wl_compositor* compositor_ = nullptr;
    wl_shm* shm_ = nullptr;
    zwlr_layer_shell_v1* layerShell_ = nullptr;
    wl_seat* seat_ = nullptr;
    wl_pointer* pointer_ = nullptr;
    std::vector<Output> outputs_;
    std::vector<Listener> listeners_;
    wl_surface* pointerFocus_ = nullptr;
    // A wheel's turn comes as a value and, from a mouse, in notches too: one of them counts.
    int wheelNotches_ = 0;
    double wheelValue_ = 0;
    wl_cursor_theme* cursorTheme_ = nullptr;
    int cursorScale_ = 0;
    wl_surface* cursorSurface_ = nullptr;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace morvane::wayland
