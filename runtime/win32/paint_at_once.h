#pragma once

namespace morvane {

// While one lives (a timer's handler runs), a shown panel's change is painted on the screen at
// once instead of invalidated for a paint message later: under Wine each such paint costs seven
// requests to its server (the invalidation, the message, the caret hidden and shown, the update
// and visible regions), every second.
class PaintAtOnce {
  public:
    PaintAtOnce();
    PaintAtOnce(const PaintAtOnce&) = delete;
    PaintAtOnce& operator=(const PaintAtOnce&) = delete;
    ~PaintAtOnce();

    static bool Open();
};

}  // namespace morvane
