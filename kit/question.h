#pragma once
// The yes/no question and the message box.

#include <functional>
#include <string>
#include <vector>

#include "kit/key.h"
#include "kit/screen_writer.h"

namespace kit {

// Writes the prompt followed by " [", the default letter and "] " at (row, column), with the cursor
// after it, and waits for Y or N in either case; Enter takes the default. Other keys are passed
// over.
bool AskYesNo(ScreenWriter& screen, int row, int column, std::string_view prompt, uint8_t attribute,
              bool default_yes, const std::function<Key()>& read_key);

// A framed window in the middle of the screen with the lines centred in it, until a key is
// pressed; the screen beneath comes back and the key is returned.
struct MessageBoxStyle {
  uint8_t attribute = 0x4F;
  FrameGlyphs frame = kDoubleFrame;
};
Key ShowMessageBox(ScreenWriter& screen, const std::vector<std::string>& lines,
                   const MessageBoxStyle& style, const std::function<Key()>& read_key);

}  // namespace kit
