#pragma once
// How the program writes integers: a sign position (a blank, or "-" for negatives) before the
// digits, as the lookups and the clock line show them.

#include <cstdint>
#include <string>

namespace callzone {

// " 3" for 3, "-5" for -5, " 0" for 0.
std::string NumberText(int16_t n);

// NumberText followed by one blank: what PrintNumber writes (" 212 ").
std::string PrintNumberText(int16_t n);

// Drops the leading blanks of a text.
std::string TrimLeft(const std::string& text);
// Drops the leading and trailing blanks of a text.
std::string Trim(std::string text);

// A typed number as the entry fields read it: blanks, an optional sign, digits and an optional
// fraction; reading stops at the first character that does not fit, and "" or "-" read as 0.
double TextValue(const std::string& text);

// A value taken to the nearest integer and kept inside the 16-bit signed range.
int16_t NearestInt16(double value);

}  // namespace callzone
