#include "runtime/win32/paint_at_once.h"

namespace morvane {
namespace {

int open = 0;

}  // namespace

PaintAtOnce::PaintAtOnce() {
    ++open;
}

PaintAtOnce::~PaintAtOnce() {
    --open;
}

bool PaintAtOnce::Open() {
    return open > 0;
}

}  // namespace morvane
