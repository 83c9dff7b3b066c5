#include "runtime/qt/tick_paint.h"

#include <QAbstractEventDispatcher>
#include <QPointer>
#include <QRegion>
#include <utility>
#include <vector>

namespace morvane {
namespace {

struct Gathered {
    QPointer<QWidget> widget;
    QRegion region;
};

int open = 0;
std::vector<Gathered> gathered;

void PaintGathered() {
    for (auto& [widget, region] : std::exchange(gathered, {})) {
        if (widget) {
            widget->repaint(region);
        }
    }
}

// A handler that runs a loop of its own (a message box) shows its changes before that loop
// sleeps, not only once it returns.
void PaintBeforeANestedLoopSleeps() {
    static bool connected = false;
    if (!connected) {
        if (auto* dispatcher = QAbstractEventDispatcher::instance()) {
            QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, PaintGathered);
            connected = true;
        }
    }
}

}  // namespace

TickPaint::TickPaint() {
    PaintBeforeANestedLoopSleeps();
    ++open;
}

TickPaint::~TickPaint() {
    if (--open == 0) {
        PaintGathered();
    }
}

void TickPaint::Show(QWidget& widget, const QRect& part) {
    if (open == 0) {
        widget.update(part);
        return;
    }
    for (Gathered& entry : gathered) {
        if (entry.widget == &widget) {
            entry.region += part;
            return;
        }
    }
    gathered.push_back({&widget, QRegion(part)});
}

}  // namespace morvane
