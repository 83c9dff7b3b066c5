#include "runtime/qt/window.h"

#include <QTimer>

#include "runtime/backend/layout_rules.h"
#include "runtime/qt/tick_paint.h"
#include "runtime/qt/utf8.h"

namespace morvane {

void WindowWidget::StartTimers() {
    for (const TimerLayout& layout : layout_.timers) {
        auto* timer = new QTimer(this);
        timer->setObjectName(ToQString(layout.name));
        timer->setTimerType(Qt::PreciseTimer);  // a clock that shows seconds must not drift
        timer->setInterval(layout.intervalMs);
        timer->setSingleShot(layout.startedByHandler);
        if (const WindowHandler onTick = layout.onTick) {
            connect(timer, &QTimer::timeout, this, [this, onTick] {
                const TickPaint paint;
                onTick(*this);
            });
        }
        if (!layout.startedByHandler) {
            timer->start();
        }
    }
}

QTimer& WindowWidget::FindTimer(std::string_view name) const {
    auto* timer = findChild<QTimer*>(ToQString(name), Qt::FindDirectChildrenOnly);
    if (!timer) {
        FatalError(MissingPartMessage(layout_, "timer", name));
    }
    return *timer;
}

void WindowWidget::StartTimer(std::string_view timer) {
    FindTimer(timer).start();
}

void WindowWidget::StopTimer(std::string_view timer) {
    FindTimer(timer).stop();
}

}  // namespace morvane
