#pragma once
// The key codes the notepad works with: an ordinary key is its character code, an extended key its
// scan code negated; Ctrl-Break and Ctrl-C both read as -3.

namespace quickjot::key {

inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kEnter = 13;
inline constexpr int kEsc = 27;
inline constexpr int kBreak = -3;
inline constexpr int kShiftTab = -15;
inline constexpr int kF1 = -59;
inline constexpr int kF2 = -60;
inline constexpr int kF3 = -61;
inline constexpr int kF4 = -62;
inline constexpr int kF5 = -63;
inline constexpr int kF6 = -64;
inline constexpr int kF7 = -65;
inline constexpr int kF8 = -66;
inline constexpr int kF9 = -67;
inline constexpr int kF10 = -68;
inline constexpr int kHome = -71;
inline constexpr int kUp = -72;
inline constexpr int kPgUp = -73;
inline constexpr int kLeft = -75;
inline constexpr int kRight = -77;
inline constexpr int kEnd = -79;
inline constexpr int kDown = -80;
inline constexpr int kPgDn = -81;
inline constexpr int kIns = -82;
inline constexpr int kDel = -83;

// Signals of the field editor besides its stop keys.
inline constexpr int kLineFull = -2;

}  // namespace quickjot::key
