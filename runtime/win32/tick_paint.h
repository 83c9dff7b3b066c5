#pragma once

namespace morvane {

// While one lives (a timer's handler runs), a shown panel's change is painted on the screen at
// once instead of invalidated for a paint message later: under Wine each such paint costs seven
// requests to its server (the invalidation, the message, the caret hidden and shown, the update
// and visible regions), every second.
class TickPaint {
  public:
    TickPaint();
    TickPaint(const TickPaint&) = delete;
    TickPaint& operator=(const TickPaint&) = delete;
    ~TickPaint();

    static bool Open();
};

}  // namespace morvane
