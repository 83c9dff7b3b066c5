#pragma once

#include <QAbstractNativeEventFilter>

#include "runtime/qt/x11.h"

namespace morvane {

// A desktop window lies below every normal window, and "show desktop" leaves it alone. But
// another desktop window, such as a file manager's desktop that a click on the desktop
// raises, would cover it: whenever the stacking changes, the window rises above those.
class DesktopStacking final : public QAbstractNativeEventFilter {
  public:
    explicit DesktopStacking(x11::WindowId window);
    ~DesktopStacking() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    void RiseAboveOtherDesktopWindows();

    x11::WindowId window_;
    x11::AtomId stackingProperty_;
    x11::AtomId typeProperty_;
    x11::AtomId desktopType_;
};

}  // namespace morvane
