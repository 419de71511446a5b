#pragma once
// Keys as the program reads them: "" when none is waiting, one character for an ordinary key, or
// character 0 followed by the scan code for an extended key (F1 is "\0;", Up "\0H").

#include <string>

#include "callzone/session.h"

namespace callzone {

inline const std::string kEnterKey = "\r";
inline const std::string kEscKey = "\x1b";
inline const std::string kBackspaceKey = "\b";
inline const std::string kTabKey = "\t";
inline std::string ExtendedKey(int scan_code) { return std::string(1, '\0') + static_cast<char>(scan_code); }
inline const std::string kF1Key = ExtendedKey(59);
inline const std::string kUpKey = ExtendedKey(72);
inline const std::string kDownKey = ExtendedKey(80);
inline const std::string kHomeKey = ExtendedKey(71);
inline const std::string kEndKey = ExtendedKey(79);

// Does not wait (beyond the poll itself, which lets the PC idle until the next tick).
std::string PollKey(Session& session);
// Polls until a key arrives; letters come back in upper case. The clock line is not refreshed.
std::string GetKey(Session& session);
// Polls until no key is waiting.
void DrainKeys(Session& session);
// Letters a to z turned into A to Z; other keys unchanged.
std::string UpperCase(std::string key);

}  // namespace callzone
