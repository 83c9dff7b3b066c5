#include "app/command_line.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "app/autostart.h"
#include "app/running_card.h"
#include "product/version.h"
#include "runtime/console/quoted_argument.h"

namespace morvane {
namespace {

// --exit is for the installer of the Windows program, which must not replace or remove the
// files of a card that runs.
#ifdef _WIN32
constexpr std::string_view kExitChoice = " | --exit";
constexpr std::string_view kExitLine =
    "  morvane --exit           end the card started from this program, as its 退出 does\n";
constexpr std::string_view kExitFailure = ", the card did not end";
#else
constexpr std::string_view kExitChoice, kExitLine, kExitFailure;
#endif

std::string Usage() {
    return std::string("usage: morvane [--autostart on|off")
        .append(kExitChoice)
        .append(
            " | --help | --version]\n"
            "\n"
            "  morvane                  show the calendar card on the desktop\n"
            "  morvane --autostart on   start the card with the desktop from now on\n"
            "  morvane --autostart off  no longer start it with the desktop\n")
        .append(kExitLine)
        .append(
            "  morvane --help           this text\n"
            "  morvane --version        the version\n"
            "\n"
            "Exit status: 0 on success; 1 when autostart could not be changed")
        .append(kExitFailure)
        .append(
            "\n"
            "or the output cannot be written; 2 for a wrong argument.\n");
}

constexpr std::string_view kProgram = "morvane: ";
constexpr int kNotChanged = 1;
constexpr int kBadArgument = 2;

// What a session manager restarts a program with: Qt's "-session ID" (also "--session ID"),
// and the key that older ones pass beside it. The card no longer asks to be restarted, but a
// session saved before then still names them. Qt takes the session ID itself as the window
// runtime starts; the card starts as it would without them.
constexpr std::array<std::string_view, 3> kSessionOptions = {"-session", "--session",
                                                             "-sessionkey"};

CommandLineOutcome Refuse(const std::string& problem) {
    return {false, kBadArgument, "", std::string(kProgram) + problem + " (see --help)\n"};
}

CommandLineOutcome Autostart(std::string_view choice, const std::string& executable) {
    AutostartChange change;
    if (choice == "on") {
        change = TurnAutostartOn(executable);
    } else if (choice == "off") {
        change = TurnAutostartOff();
    } else {
        return Refuse("--autostart takes on or off, not " + QuotedArgument(choice));
    }
    if (!change.done) {
        return {false, kNotChanged, "", std::string(kProgram) + change.message + "\n"};
    }
    return {false, 0, change.message + "\n", ""};
}

#ifdef _WIN32
CommandLineOutcome EndCard() {
    switch (EndRunningCard()) {
        case CardEnding::kNoneRunning:
            return {false, 0, "No card of this program was running.\n", ""};
        case CardEnding::kEnded:
            return {false, 0, "The card has ended.\n", ""};
        case CardEnding::kStillRunning:
            break;
    }
    return {false, kNotChanged, "", std::string(kProgram) + "the card did not end\n"};
}
#endif

}  // namespace

CommandLineOutcome HandleCommandLine(const std::vector<std::string>& arguments,
                                     const std::string& executable) {
    for (const std::string& argument : arguments) {
        if (argument == "--help" || argument == "-h") {
            return {false, 0, Usage(), ""};
        }
    }
    std::vector<std::string_view> remaining;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (std::ranges::find(kSessionOptions, arguments[i]) == kSessionOptions.end()) {
            remaining.emplace_back(arguments[i]);
        } else if (++i == arguments.size()) {
            return Refuse(arguments[i - 1] + " needs a value");
        }
    }
    if (remaining.empty()) {
        return {true, 0, "", ""};
    }
    std::string_view option = remaining[0];
    std::vector<std::string_view> values(remaining.begin() + 1, remaining.end());
    constexpr std::string_view kAutostartIs = "--autostart=";
    if (option.starts_with(kAutostartIs)) {
        values.insert(values.begin(), option.substr(kAutostartIs.size()));
        option = "--autostart";
    }
    if (option == "--version") {
        if (!values.empty()) {
            return Refuse("unexpected argument " + QuotedArgument(values[0]));
        }
        return {false, 0, std::string("morvane ") + kVersion + "\n", ""};
    }
    if (option == "--autostart") {
        if (values.empty()) {
            return Refuse("--autostart needs on or off");
        }
        if (values.size() > 1) {
            return Refuse("unexpected argument " + QuotedArgument(values[1]));
        }
        return Autostart(values[0], executable);
    }
#ifdef _WIN32
    if (option == "--exit") {
        if (!values.empty()) {
            return Refuse("unexpected argument " + QuotedArgument(values[0]));
        }
        return EndCard();
    }
#endif
    return Refuse("unknown argument " + QuotedArgument(option));
}

}  // namespace morvane
