#pragma once

#include <string>
#include <string_view>

namespace morvane {

inline constexpr std::string_view kProgram = "morvane-lunar: ";
inline constexpr int kTodayOutOfRange = 1;
inline constexpr int kOutputFailed = 1;
inline constexpr int kScheduleNotKnown = 1;
inline constexpr int kBadArgument = 2;
inline constexpr int kSomeYearsNotGiven = 3;

// What a run of morvane-lunar gives: its exit status, its output and its message.
struct Outcome {
    int exitCode = 0;
    std::string out;
    std::string error;
};

inline Outcome Failure(int exitCode, const std::string& message) {
    return {exitCode, "", std::string(kProgram) + message + "\n"};
}

}  // namespace morvane
