#include "runtime/qt/window.h"

#include <vector>

#include "runtime/qt/application.h"
#include "runtime/qt/desktop.h"
#include "runtime/qt/status_notifier.h"
#include "runtime/qt/wayland/layer_window.h"

namespace morvane {

// The window goes at the event loop's next turn, once the handler that asked has returned; the
// windows opened for it were asked first, so they go first.
void WindowWidget::Destroy() {
    if (destroying_) {
        return;
    }
    destroying_ = true;
    for (WindowWidget* owned : OwnedWindows()) {
        owned->Destroy();
    }
    deleteLater();
}

WindowWidget::~WindowWidget() {
    if (layout_.onDestroying) {
        layout_.onDestroying(*this);
    }
    for (WindowWidget* owned : OwnedWindows()) {
        owned->owner_ = nullptr;
        owned->Destroy();
    }
    desktop_.reset();
    if (WindowsOfOurs() == std::vector<WindowWidget*>{this}) {
        EndMessageLoop();  // the last window is gone
    }
}

}  // namespace morvane
