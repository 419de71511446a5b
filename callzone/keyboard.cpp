/*
 * Passes key reads on to the kit with the session's machine; GetKey repeats PollKey, which may
 * return without a key.
 */
#include "callzone/keyboard.h"

#include "kit/keyboard.h"

namespace callzone {

std::optional<kit::Key> PollKey(Session& session) { return kit::PollKey(session.machine); }

std::optional<kit::Key> UpperCase(std::optional<kit::Key> key) {
  if (key) key = key->Upper();
  return key;
}

kit::Key GetKey(Session& session) {
  for (;;) {
    if (std::optional<kit::Key> key = PollKey(session)) return key->Upper();
  }
}

}  // namespace callzone
