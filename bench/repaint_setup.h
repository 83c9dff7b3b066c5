#pragma once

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
// colour is found in the file, as after a first save.
inline void UseSetIni(bool present) {
    std::error_code ignored;
    std::filesystem::remove(std::filesystem::u8path(ColourSchemePath()), ignored);
    if (present) {
        SaveColourScheme(DefaultColourScheme());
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
