#include "runtime/win32/tick_paint.h"

namespace morvane {
namespace {

int open = 0;

}  // namespace

TickPaint::TickPaint() {
    ++open;
}

TickPaint::~TickPaint() {
    --open;
}

bool TickPaint::Open() {
    return open > 0;
}

}  // namespace morvane
