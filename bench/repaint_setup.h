#pragma once

#include <chrono>
#include <filesystem>
#include <system_error>

#include "calendar/ole_date.h"
#include "config/colour_scheme.h"
#include "runtime/time/datetime.h"

// What the repaint benchmarks of both backends set up before they time the card.
namespace morvane {

inline constexpr double kSecond = 1.0 / (24 * 60 * 60);
inline constexpr double kDay = 1.0;

// No set.ini: every colour falls back to its default after a failed open. A full one: every
// colour is found in the file, as after a first save; dated an hour back, as a card at rest
// finds it, since a file changed in the last few seconds is read again at every tick.
inline void UseSetIni(bool present) {
    std::error_code ignored;
    const auto path = std::filesystem::u8path(ColourSchemePath());
    std::filesystem::remove(path, ignored);
    if (present) {
        SaveColourScheme(DefaultColourScheme());
        std::filesystem::last_write_time(
            path, std::filesystem::last_write_time(path, ignored) - std::chrono::hours(1), ignored);
    }
}

// A clock that moves on by step at every reading.
inline void StepClock(double step) {
    SetClockForTesting([now = OleDateFromCivil(2024, 5, 5, 9, 7, 3), step]() mutable {
        now += step;
        return now;
    });
}

}  // namespace morvane
