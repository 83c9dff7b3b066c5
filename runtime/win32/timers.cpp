#include "runtime/win32/window.h"

#include <algorithm>

#include "runtime/backend/layout_rules.h"
#include "runtime/win32/application.h"
#include "runtime/win32/tick_paint.h"

namespace morvane {
namespace {

constexpr UINT_PTR kFirstTimerId = 1;

}  // namespace

void Win32Window::StartTimers() {
    for (std::size_t i = 0; i < layout_.timers.size(); ++i) {
        if (layout_.timers[i].startedByHandler) {
            continue;
        }
        SetTimer(window_, kFirstTimerId + i, static_cast<UINT>(layout_.timers[i].intervalMs),
                 nullptr);
    }
}

UINT_PTR Win32Window::TimerId(std::string_view name) const {
    const auto found = std::ranges::find(layout_.timers, name, &TimerLayout::name);
    if (found == layout_.timers.end()) {
        FatalError(MissingPartMessage(layout_, "timer", name));
    }
    return kFirstTimerId + static_cast<UINT_PTR>(found - layout_.timers.begin());
}

// Setting a timer that runs already starts its interval again.
void Win32Window::StartTimer(std::string_view timer) {
    const UINT_PTR id = TimerId(timer);
    SetTimer(window_, id, static_cast<UINT>(layout_.timers[id - kFirstTimerId].intervalMs),
             nullptr);
}

void Win32Window::StopTimer(std::string_view timer) {
    KillTimer(window_, TimerId(timer));
}

void Win32Window::OnTimer(UINT_PTR id) {
    const std::size_t index = id - kFirstTimerId;
    if (index >= layout_.timers.size()) {
        return;
    }
    const TimerLayout& timer = layout_.timers[index];
    if (timer.startedByHandler) {
        KillTimer(window_, id);  // it ticks once
    }
    if (timer.onTick) {
        KeepOnDesktop();
        const HandlerScope handler;
        const TickPaint paint;
        timer.onTick(*this);
    }
}

}  // namespace morvane
