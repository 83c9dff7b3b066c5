#include "runtime/qt/wayland/layer_window.h"

#include <wayland-client.h>

#include <QPaintEvent>
#include <QWidget>
#include <algorithm>
#include <cstring>

#include "runtime/qt/panel.h"
#include "runtime/qt/wayland/shm_buffer.h"
#include "runtime/qt/wayland/wlr-layer-shell-unstable-v1-client-protocol.h"
#include "runtime/ui.h"

namespace morvane::wayland {
namespace {

// The compositor may hold a buffer until it has shown the next: two let the card draw while
// one is shown, a third covers a compositor that keeps one longer.
constexpr std::size_t kMostBuffers = 3;
constexpr int kRetryMs = 16;  // when the compositor holds them all

int windowsOnLayers = 0;

QRect AsRect(const Rect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

}  // namespace

std::unique_ptr<LayerWindow> LayerWindow::Make(QWidget& window, Layer layer,
                                               bool movesByOwnSurface) {
    Connection* connection = Connection::Get();
    if (!connection) {
        return nullptr;
    }
    return std::unique_ptr<LayerWindow>(
        new LayerWindow(*connection, window, layer, movesByOwnSurface));
}

bool LayerWindow::InUse() {
    return windowsOnLayers > 0;
}

LayerWindow::LayerWindow(Connection& connection, QWidget& window, Layer layer,
                         bool movesByOwnSurface)
    : connection_(connection),
      window_(window),
      layer_(layer),
      movesByOwnSurface_(movesByOwnSurface) {
    ++windowsOnLayers;
    // Qt goes on painting a window that it does not show, and tells of each part it paints.
    const bool shown = window_.isVisible();
    if (shown) {
        window_.hide();
    }
    window_.setAttribute(Qt::WA_DontShowOnScreen);
    WatchPaints(window_);
    // Drawn at once at the finest output's scale, which the output it shows on soon tells.
    SetScale(connection_.ScaleOf(nullptr));
    presentSoon_.setSingleShot(true);
    connect(&presentSoon_, &QTimer::timeout, this, [this] { Present(); });
    CreateSurface();
    if (shown) {
        window_.show();
    }
}

LayerWindow::~LayerWindow() {
    DestroySurface();
    --windowsOnLayers;
}

void LayerWindow::WatchPaints(QObject& object) {
    object.installEventFilter(this);
    for (QObject* child : object.children()) {
        if (child->isWidgetType()) {
            WatchPaints(*child);
        }
    }
}

void LayerWindow::CreateSurface() {
    static const wl_surface_listener surfaceListener{
        .enter = EnteredOutput,
        .leave = [](void*, wl_surface*, wl_output*) {},
    };
    static const zwlr_layer_surface_v1_listener layerListener{
        .configure = Configured,
        .closed = Closed,
    };
    surface_ = wl_compositor_create_surface(connection_.Compositor());
    wl_surface_add_listener(surface_, &surfaceListener, this);
    layerSurface_ = zwlr_layer_shell_v1_get_layer_surface(
        connection_.LayerShell(), surface_, nullptr,
        layer_ == Layer::kBottom ? ZWLR_LAYER_SHELL_V1_LAYER_BOTTOM : ZWLR_LAYER_SHELL_V1_LAYER_TOP,
        "morvane");
    zwlr_layer_surface_v1_add_listener(layerSurface_, &layerListener, this);
    zwlr_layer_surface_v1_set_size(layerSurface_, static_cast<std::uint32_t>(window_.width()),
                                   static_cast<std::uint32_t>(window_.height()));
    zwlr_layer_surface_v1_set_anchor(
        layerSurface_, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
    // Kept clear of panels that keep room for themselves, and keeping none for itself.
    zwlr_layer_surface_v1_set_exclusive_zone(layerSurface_, 0);
    zwlr_layer_surface_v1_set_keyboard_interactivity(
        layerSurface_, ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE);
    connection_.Listen(surface_, this);
    Place();
}

void LayerWindow::DestroySurface() {
    if (!surface_) {
        return;
    }
    if (hasPointer_) {
        PointerLeft();
    }
    connection_.StopListening(surface_);
    for (const auto& [callback, place] : placesAsked_) {
        wl_callback_destroy(callback);
    }
    placesAsked_.clear();
    zwlr_layer_surface_v1_destroy(layerSurface_);
    wl_surface_destroy(surface_);
    connection_.Flush();
    surface_ = nullptr;
    layerSurface_ = nullptr;
    configured_ = false;
    buffers_.clear();
}

// Margins in layout pixels, which are the surface's own coordinates.
void LayerWindow::Place() {
    if (!layerSurface_) {
        return;
    }
    const QRect area = AsRect(PrimaryWorkArea());
    const QRect place = window_.geometry();
    zwlr_layer_surface_v1_set_margin(layerSurface_, place.top() - area.top(),
                                     area.right() - place.right(), 0, 0);
    wl_surface_commit(surface_);
    static const wl_callback_listener listener{.done = PlaceTaken};
    wl_callback* taken = connection_.Sync();
    wl_callback_add_listener(taken, &listener, this);
    placesAsked_.emplace_back(taken, place.topLeft());
}

void LayerWindow::PlaceTaken(void* data, wl_callback* callback, std::uint32_t) {
    auto* self = static_cast<LayerWindow*>(data);
    wl_callback_destroy(callback);
    self->shownAt_ = self->placesAsked_.front().second;
    self->placesAsked_.pop_front();
}

void LayerWindow::Configured(void* data, zwlr_layer_surface_v1* surface, std::uint32_t serial,
                             std::uint32_t, std::uint32_t) {
    auto* self = static_cast<LayerWindow*>(data);
    zwlr_layer_surface_v1_ack_configure(surface, serial);
    if (!self->configured_) {
        self->configured_ = true;
        self->painted_ = self->window_.rect();
    }
    self->Present();
}

// The output went away, or the compositor will not show the surface any more: it comes back
// with the next output.
void LayerWindow::Closed(void* data, zwlr_layer_surface_v1*) {
    static_cast<LayerWindow*>(data)->DestroySurface();
}

void LayerWindow::OutputAdded() {
    if (!surface_) {
        CreateSurface();
    }
}

void LayerWindow::EnteredOutput(void* data, wl_surface*, wl_output* output) {
    auto* self = static_cast<LayerWindow*>(data);
    self->SetScale(self->connection_.ScaleOf(output));
}

void LayerWindow::SetScale(int scale) {
    if (scale == scale_ && !frame_.isNull()) {
        return;
    }
    scale_ = scale;
    // PanelWidget has no meta-object of its own, so Qt's findChildren would take every
    // widget for one.
    for (QObject* child : window_.children()) {
        if (auto* panel = dynamic_cast<PanelWidget*>(child)) {
            panel->SetScale(scale_);
        }
    }
    frame_ = QImage();
    painted_ = window_.rect();
    Present();
}

bool LayerWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        auto* widget = static_cast<QWidget*>(watched);
        painted_ |= static_cast<QPaintEvent*>(event)->region().translated(
            widget->mapTo(&window_, QPoint(0, 0)));
        presentSoon_.start(0);
    } else if (watched == &window_ && event->type() == QEvent::Move) {
        Place();
    }
    return false;
}

void LayerWindow::Present() {
    if (!configured_ || painted_.isEmpty()) {
        return;
    }
    const QRect changed = painted_.boundingRect() & window_.rect();
    if (Draw(changed)) {
        painted_ = QRegion();
    } else {
        presentSoon_.start(kRetryMs);
    }
}

// Qt draws the part that changed again at the surface's scale; the buffer takes it along with
// whatever changed since it was last drawn into, and the compositor is told of those rows only.
bool LayerWindow::Draw(const QRect& changed) {
    const QSize pixels = window_.size() * scale_;
    if (frame_.size() != pixels) {
        frame_ = QImage(pixels, QImage::Format_RGB32);
        frame_.setDevicePixelRatio(scale_);
        buffers_.clear();
        wl_surface_set_buffer_scale(surface_, scale_);
    }
    window_.render(&frame_, changed.topLeft(), QRegion(changed),
                   QWidget::DrawWindowBackground | QWidget::DrawChildren);
    const QRect rows(0, changed.top() * scale_, pixels.width(), changed.height() * scale_);
    for (const auto& buffer : buffers_) {
        buffer->Stale() |= rows;
    }
    ShmBuffer* buffer = FreeBuffer();
    if (!buffer) {
        return false;
    }
    for (const QRect& stale : buffer->Stale()) {
        for (int row = stale.top(); row <= stale.bottom(); ++row) {
            std::memcpy(buffer->Image().scanLine(row) + stale.left() * 4,
                        frame_.constScanLine(row) + stale.left() * 4,
                        static_cast<std::size_t>(stale.width()) * 4);
        }
    }
    buffer->Stale() = QRegion();
    wl_surface_attach(surface_, buffer->Buffer(), 0, 0);
    wl_surface_damage_buffer(surface_, rows.x(), rows.y(), rows.width(), rows.height());
    wl_surface_commit(surface_);
    buffer->SetBusy();
    return true;
}

ShmBuffer* LayerWindow::FreeBuffer() {
    const auto free =
        std::ranges::find_if(buffers_, [](const auto& buffer) { return !buffer->Busy(); });
    if (free != buffers_.end()) {
        return free->get();
    }
    if (buffers_.size() == kMostBuffers) {
        return nullptr;
    }
    auto made = ShmBuffer::Make(connection_.Shm(), frame_.size());
    if (!made) {
        return nullptr;
    }
    buffers_.push_back(std::move(made));
    return buffers_.back().get();
}

}  // namespace morvane::wayland
