#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace morvane {

// Text conversions and slicing as the window runtime offers them. Lengths and positions
// count bytes; positions start at 1.
//
// ToNumber, Remainder and the length and slices complete the runtime's set of text operations,
// each with the rule it keeps. The program makes its texts from numbers and tables and reads
// only whole numbers, so today only the tests call them: TextLength states how many bytes a
// holiday's name may take.

std::string ToText(std::int64_t value);

// Full-width ASCII forms (U+FF01..U+FF5E) and the ideographic space become plain ASCII.
std::string FoldFullWidth(std::string_view text);

// The leading decimal number after folding: blanks skipped, an optional sign, then digits up
// to the first other character. No digits give 0; a number past the 32-bit range is clamped.
std::int32_t ToInteger(std::string_view text);

// As ToInteger, with an optional fraction and exponent; no number gives 0.
double ToNumber(std::string_view text);

std::size_t TextLength(std::string_view text);
std::string TextLeft(std::string_view text, long long count);
std::string TextRight(std::string_view text, long long count);
std::string TextMiddle(std::string_view text, long long start, long long count);

// Floating remainder carrying the dividend's sign.
double Remainder(double dividend, double divisor);

}  // namespace morvane
