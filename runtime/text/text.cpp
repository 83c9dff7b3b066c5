#include "runtime/text/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace morvane {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t SkipDigits(std::string_view text, std::size_t at) {
    while (at < text.size() && IsDigit(text[at])) {
        ++at;
    }
    return at;
}

std::size_t SkipBlanks(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && IsBlank(text[at])) {
        ++at;
    }
    return at;
}

std::size_t SkipSign(std::string_view text, std::size_t at) {
    return at < text.size() && (text[at] == '+' || text[at] == '-') ? at + 1 : at;
}

// A number past a double's range: from_chars leaves no value, so tell overflow from underflow
// by the decimal exponent of its first significant digit.
double OutOfRange(std::string_view mantissa, std::string_view exponent, bool negative) {
    long long magnitude = 0;
    long long digitsBeforePoint = 0;
    bool pastPoint = false;
    bool found = false;
    for (char c : mantissa) {
        if (c == '.') {
            pastPoint = true;
        } else if (IsDigit(c) && (found || c != '0')) {
            found = true;
            digitsBeforePoint += pastPoint ? 0 : 1;
        } else if (IsDigit(c) && pastPoint) {
            --magnitude;
        }
    }
    magnitude += digitsBeforePoint > 0 ? digitsBeforePoint - 1 : -1;
    const bool exponentNegative = !exponent.empty() && exponent[0] == '-';
    long long power = 0;
    for (char c : exponent) {
        if (IsDigit(c) && power < 1'000'000) {
            power = power * 10 + (c - '0');
        }
    }
    magnitude += exponentNegative ? -power : power;
    const double value = magnitude > 0 ? HUGE_VAL : 0.0;
    return negative ? -value : value;
}

}  // namespace

std::string ToText(std::int64_t value) {
    return std::to_string(value);
}

std::string FoldFullWidth(std::string_view text) {
    // U+FF01..U+FF5E are EF BC 81..BF and EF BD 80..9E; U+3000 is E3 80 80.
    std::string folded;
    folded.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = [&](std::size_t offset) {
            return static_cast<unsigned char>(text[at + offset]);
        };
        if (at + 2 < text.size()) {
            const unsigned lead = byte(0), middle = byte(1), last = byte(2);
            if (lead == 0xEF && middle == 0xBC && last >= 0x81 && last <= 0xBF) {
                folded += static_cast<char>(last - 0x81 + 0x21);
                at += 2;
                continue;
            }
            if (lead == 0xEF && middle == 0xBD && last >= 0x80 && last <= 0x9E) {
                folded += static_cast<char>(last - 0x80 + 0x60);
                at += 2;
                continue;
            }
            if (lead == 0xE3 && middle == 0x80 && last == 0x80) {
                folded += ' ';
                at += 2;
                continue;
            }
        }
        folded += text[at];
    }
    return folded;
}

std::int32_t ToInteger(std::string_view text) {
    const std::string folded = FoldFullWidth(text);
    const std::string_view view = folded;
    const std::size_t start = SkipBlanks(view);
    const std::size_t digits = SkipSign(view, start);
    const std::size_t end = SkipDigits(view, digits);
    if (end == digits) {
        return 0;
    }
    const bool negative = view[start] == '-';
    constexpr std::int64_t kMagnitudeLimit = std::int64_t{1} << 31;
    std::int64_t magnitude = 0;
    for (std::size_t at = digits; at < end && magnitude <= kMagnitudeLimit; ++at) {
        magnitude = magnitude * 10 + (view[at] - '0');
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

double ToNumber(std::string_view text) {
    const std::string folded = FoldFullWidth(text);
    const std::string_view view = folded;
    const std::size_t start = SkipBlanks(view);
    const std::size_t integerStart = SkipSign(view, start);
    std::size_t end = SkipDigits(view, integerStart);
    bool hasDigits = end > integerStart;
    if (end < view.size() && view[end] == '.') {
        const std::size_t fractionEnd = SkipDigits(view, end + 1);
        hasDigits = hasDigits || fractionEnd > end + 1;
        end = fractionEnd;
    }
    if (!hasDigits) {
        return 0.0;
    }
    const std::size_t mantissaEnd = end;
    if (end < view.size() && (view[end] == 'e' || view[end] == 'E')) {
        const std::size_t exponentDigits = SkipSign(view, end + 1);
        const std::size_t exponentEnd = SkipDigits(view, exponentDigits);
        end = exponentEnd > exponentDigits ? exponentEnd : end;
    }
    // from_chars takes no leading '+'.
    const std::size_t parseStart = view[start] == '+' ? start + 1 : start;
    double value = 0.0;
    const auto result = std::from_chars(view.data() + parseStart, view.data() + end, value);
    if (result.ec == std::errc::result_out_of_range) {
        const std::size_t exponentStart = std::min(mantissaEnd + 1, end);
        return OutOfRange(view.substr(integerStart, mantissaEnd - integerStart),
                          view.substr(exponentStart, end - exponentStart), view[start] == '-');
    }
    return value;
}

std::size_t TextLength(std::string_view text) {
    return text.size();
}

std::string TextLeft(std::string_view text, long long count) {
    return std::string(text.substr(0, static_cast<std::size_t>(std::max(count, 0LL))));
}

std::string TextRight(std::string_view text, long long count) {
    const auto kept = std::min(static_cast<std::size_t>(std::max(count, 0LL)), text.size());
    return std::string(text.substr(text.size() - kept));
}

std::string TextMiddle(std::string_view text, long long start, long long count) {
    const auto offset = static_cast<std::size_t>(std::max(start, 1LL) - 1);
    if (offset >= text.size()) {
        return {};
    }
    return std::string(text.substr(offset, static_cast<std::size_t>(std::max(count, 0LL))));
}

double Remainder(double dividend, double divisor) {
    return std::fmod(dividend, divisor);
}

}  // namespace morvane
