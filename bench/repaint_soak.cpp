// A whole day of the card and a century and a half of days, for memory that grows: 86,400
// repaints with the clock a second on each time, then 54,000 with it a day on each time, each
// followed by the window's paint of what changed, on Qt's offscreen platform. Prints the
// resident memory before, after the first 15,000 repaints of each run and at its end; the
// growth after those first 15,000 must stay under 1 MB. Exits 1 when it does not.
//   repaint_soak

#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>

#include "calendar/ole_date.h"
#include "card/card_layout.h"
#include "card/repaint.h"
#include "config/colour_scheme.h"
#include "runtime/time/datetime.h"
#include "runtime/ui.h"

namespace morvane {
namespace {

constexpr int kSettling = 15000;
constexpr double kAllowedGrowthMb = 1.0;

double ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

// Repaints `count` times with the clock `step` further each time; true when the memory
// after the settling repaints grew by less than is allowed.
bool Soak(Window& card, const char* what, int count, double step) {
    const double start = OleDateFromCivil(1901, 2, 19, 0, 0, 0);
    int repaint = 0;
    // Counted from the start each time, so that no second is drawn twice or left out.
    SetClockForTesting([&] { return start + repaint * step; });
    const double before = ResidentMb();
    double settled = before;
    for (repaint = 1; repaint <= count; ++repaint) {
        RepaintCard(card);
        // The window's paint, posted by the repaint; not the card's own timer, whose ticks
        // would draw the same second once more.
        QCoreApplication::sendPostedEvents();
        if (repaint == kSettling) {
            settled = ResidentMb();
        }
    }
    const double after = ResidentMb();
    const bool bounded = after - settled < kAllowedGrowthMb;
    std::printf("%-34s RSS %.2f MB before, %.2f MB after %d, %.2f MB after %d: %+.2f MB %s\n", what,
                before, settled, kSettling, after, count, after - settled,
                bounded ? "(bounded)" : "(GROWING)");
    return bounded;
}

}  // namespace
}  // namespace morvane

int main(int argc, char** argv) {
    using namespace morvane;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
    InitialiseRuntime(argc, argv);
    SaveColourScheme(DefaultColourScheme());
    Window* card = LoadWindow(CardLayout());
    if (card == nullptr) {
        return 1;
    }
    const bool seconds = Soak(*card, "86,400 repaints a second apart:", 86400, 1.0 / 86400);
    const bool days = Soak(*card, "54,000 repaints a day apart:", 54000, 1.0);
    return seconds && days ? 0 : 1;
}
