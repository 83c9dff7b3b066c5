#pragma once

#include <QRect>
#include <QWidget>

namespace morvane {

// While one lives, the changes that widgets show are gathered and painted at once when it
// ends (a timer's handler returning), before the message loop sleeps again. Qt's own update()
// posts a request for the paint, which wakes the loop for one more round (its wake-up file
// written and read) at every tick of the card's clock.
class TickPaint {
  public:
    TickPaint();
    TickPaint(const TickPaint&) = delete;
    TickPaint& operator=(const TickPaint&) = delete;
    ~TickPaint();

    // Shows the part of the widget: at the end of the open TickPaint, or through update()
    // when none is open.
    static void Show(QWidget& widget, const QRect& part);
};

}  // namespace morvane
