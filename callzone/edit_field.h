#pragma once
// A one-line entry field for numbers, with a blinking "_" mark after the text. Only the characters
// in `allowed` are taken; Enter ends the field with the text, Esc with nothing.

#include <optional>
#include <string>
#include <string_view>

#include "callzone/session.h"

namespace callzone {

inline constexpr std::string_view kNumberCharacters = "0123456789-";

// The clock line runs while the field waits.
std::optional<std::string> EditField(Session& session, int row, int column, int width,
                                     std::string_view allowed = kNumberCharacters);

}  // namespace callzone
