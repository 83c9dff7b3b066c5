#pragma once

#include <string>
#include <string_view>

namespace morvane {

// An argument as a message on the command line shows it: in double quotes, cut after 64
// characters (ending "…"), with what is not printable UTF-8 escaped (EscapedForMessage), so
// that a message naming it stays one line and cannot steer the terminal.
std::string QuotedArgument(std::string_view argument);

}  // namespace morvane
