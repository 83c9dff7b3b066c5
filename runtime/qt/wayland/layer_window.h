#pragma once

#include <QEvent>
#include <QImage>
#include <QObject>
#include <QPointF>
#include <QRegion>
#include <QTimer>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/qt/wayland/connection.h"

class QWidget;
struct wl_callback;
struct wl_surface;
struct wl_output;
struct zwlr_layer_surface_v1;

namespace morvane::wayland {

class ShmBuffer;

enum class Layer { kBottom, kTop };

// A window of ours that the compositor shows as a layer surface of the card's own connection
// instead of through XWayland: below the normal windows (the card) or above them (the month
// beside it), on every workspace, in no task list and never given the keyboard. Its widget
// stays a Qt window that is never put on the X screen; what Qt paints of it is drawn again at
// the output's scale into the surface's buffers, and only the rows that changed are passed on.
// The surface's pointer events go to the widget as Qt's own would, but for a left drag on the
// window's own surface where the layout asks for one: that moves the surface by its margins.
//
// The widget's place stays the window's place on the desktop, in layout pixels: the margins
// count from the primary monitor's work area, as the place does, and from its top and right
// edges, which the card's place is measured from.
class LayerWindow final : public QObject, public SurfaceClient {
  public:
    // None where the compositor offers no layer shell.
    static std::unique_ptr<LayerWindow> Make(QWidget& window, Layer layer, bool movesByOwnSurface);
    // Whether a window of ours is a layer surface, so that those opened beside it are too.
    static bool InUse();
    ~LayerWindow() override;

    bool HasPointer() const { return hasPointer_; }

    void PointerEntered(QPointF at) override;
    void PointerMoved(QPointF at) override;
    void PointerLeft() override;
    void ButtonChanged(std::uint32_t button, bool pressed) override;
    void WheelTurned(int eighths) override;
    void OutputAdded() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    LayerWindow(Connection& connection, QWidget& window, Layer layer, bool movesByOwnSurface);
    void WatchPaints(QObject& object);
    void CreateSurface();
    void DestroySurface();
    void Place();
    void Present();
    bool Draw(const QRect& changed);
    ShmBuffer* FreeBuffer();
    void SetScale(int scale);
    void SendMouse(QEvent::Type type, Qt::MouseButton button);
    QPointF GlobalOf(QPointF at) const;

    static void Configured(void* data, zwlr_layer_surface_v1* surface, std::uint32_t serial,
                           std::uint32_t width, std::uint32_t height);
    static void Closed(void* data, zwlr_layer_surface_v1* surface);
    static void EnteredOutput(void* data, wl_surface* surface, wl_output* output);
    static void PlaceTaken(void* data, wl_callback* callback, std::uint32_t);

    Connection& connection_;
    QWidget& window_;
    const Layer layer_;
    const bool movesByOwnSurface_;
    wl_surface* surface_ = nullptr;
    zwlr_layer_surface_v1* layerSurface_ = nullptr;
    bool configured_ = false;
    int scale_ = 1;
    // The window as Qt last painted it, at the surface's scale, and the part of it (in layout
    // pixels) painted since the last buffer was committed.
    QImage frame_;
    QRegion painted_;
    std::vector<std::unique_ptr<ShmBuffer>> buffers_;
    QTimer presentSoon_;
    bool hasPointer_ = false;
    QPointF pointer_;
    Qt::MouseButtons buttons_;
    std::optional<QPointF> dragFrom_;  // where in the window a drag took hold of it
    // The pointer's events count from the surface's corner where the compositor had it then:
    // the place it last took, and the places asked since, each with the callback that tells
    // when the compositor took it.
    QPoint shownAt_;
    std::deque<std::pair<wl_callback*, QPoint>> placesAsked_;
};

}  // namespace morvane::wayland
