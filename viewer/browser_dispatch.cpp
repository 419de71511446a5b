// The browser's command dispatch: each command of the key table (browser_commands.h) to what it
// does; true when the window is to close.

#include "viewer/text_browser.h"

namespace viewer {

bool TextBrowser::Execute(Command command) {
  using namespace command;
  // Ten codes in a row stand for the ten markers, and the offset is the marker's number: 63 sets
  // marker 3, and 75 jumps to marker 5.
  if (command >= kSetMarker && command < kSetMarker + 10) {
    SetMarker(command - kSetMarker);
    return false;
  }
  if (command >= kJumpMarker && command < kJumpMarker + 10) {
    JumpToMarker(command - kJumpMarker);
    return false;
  }
  switch (command) {
    case kQuit: return true;
    case kMouseReleased:
    case kMousePressed:
    // The mouse decides for itself whether Process ends: a click outside the frame and the bar
    // does so.
    case kMouseHeld: return MouseAction(command);
    // ScrollLeft stops at column 0, so the largest offset reaches the edge from anywhere.
    case kLeftEdge: ScrollLeft(kMaxHorizOffset); break;
    case kRightEnd: RightEnd(); break;
    case kLeft: ScrollLeft(1); break;
    case kRight: ScrollRight(1); break;
    case kLineUp: LineUp(); break;
    case kLineDown: LineDown(); break;
    case kLeft10: ScrollLeft(10); break;
    case kRight10: ScrollRight(10); break;
    case kPageUp: PageUp(); break;
    case kPageDown: PageDown(); break;
    case kTop: Top(); break;
    // With false, End steps back a page and draws. The scroll bar passes true and draws for
    // itself.
    case kEnd: End(false); break;
    case kHelp: break;  // no help procedure: nothing to show
    case kBlockBegin: BlockBegin(); break;
    case kBlockEndAfterTop: BlockEndAfterTop(); break;
    case kBlockEndAfterWindow: BlockEndAfterWindow(); break;
    case kShowBlock:
      // Hiding the block keeps its bounds, but WriteBlock does nothing while it is hidden.
      block_visible_ = !block_visible_;
      DrawContents();
      break;
    case kWriteBlock: WriteBlock(false); break;
    case kJumpBlockBegin: JumpTo(block_begin_); break;
    case kJumpBlockEnd: JumpTo(block_end_); break;
    case kGoToLine: AskLine(); break;
    case kFind: Search(true); break;
    case kFindAgain: Search(false); break;
    case kHex: ToggleHex(); break;
    case kTabs:
      // Tabs change only how a line is drawn, not where lines start, so the line count stays
      // valid.
      options_ ^= browse_option::kExpandTabs;
      DrawContents();
      break;
    case kStripHighBit: ToggleStripHighBit(); break;
    case kOtherFile: OtherFile(); break;
    case kPrintBlock: WriteBlock(true); break;
    // An unknown command below 200 is ignored, and one from 200 up closes the loop for the owner.
    default: return command >= kFirstOwnerCommand;  // the window's exit set is empty
  }
  return false;
}

}  // namespace viewer
