// A note being written when the PC is switched off (the terminal closed, SIGHUP or SIGTERM, or the
// first program left with the notepad resident) is kept as a new note in the save directory.

#include <algorithm>

#include "quickjot/tests/quickjot_fixture.h"

namespace quickjot::testing {
namespace {

class PowerOffTest : public QuickjotTest {
 protected:
  void Open() {
    Boot({"C:\\NOTES"});
    PopUp();
    ASSERT_TRUE(WindowShown());
  }
  void Save(const std::string& description) {
    pc->Press("F3");
    pc->Type(description + "\r");
  }
  // The terminal closes: the front end's power-off, then the PC is switched off as the launcher
  // switches it off.
  void HangUp() {
    pc->PowerOffFromHost();
    ASSERT_TRUE(pc->finished());
    pc->pc().SwitchOff();
  }
  std::vector<std::string> NoteFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(notes))
      if (entry.path().extension() == ".NOT") names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(PowerOffTest, AHangUpWithTheWindowOpenKeepsTheNoteBeingWritten) {
  Open();
  pc->Type("words not saved yet");
  HangUp();
  EXPECT_EQ(NoteFiles(), std::vector<std::string>{"QJ1.NOT"});
  EXPECT_EQ(FileText(notes / "QJ1.NOT").substr(0, 34), "Recovered: \r\nwords not saved yet\r\n");
  EXPECT_EQ(FileText(notes / "JOTKEEP.DAT"), "QJ 1");
}

TEST_F(PowerOffTest, LeavingWithTheNotepadResidentKeepsAChangedNoteAsANewOne) {
  Open();
  pc->Type("first");
  Save("plans");
  pc->Type(" and then more");
  pc->Press("Esc");  // the window closes; the note stays in memory
  pc->Press("Esc");  // the host program ends, and with it the PC
  ASSERT_TRUE(pc->finished());
  pc->pc().SwitchOff();
  EXPECT_EQ(NoteFiles(), (std::vector<std::string>{"QJ1.NOT", "QJ2.NOT"}));
  EXPECT_EQ(FileText(notes / "QJ1.NOT").substr(0, 14), "plans\r\nfirst\r\n")
      << "the saved note as it was";
  EXPECT_EQ(FileText(notes / "QJ2.NOT").substr(0, 39),
            "Recovered: plans\r\nfirst and then more\r\n");
}

TEST_F(PowerOffTest, ANoteOnDiskAsItStandsOrAnEmptyNoteWritesNothing) {
  Open();
  pc->Type("kept");
  Save("kept");
  HangUp();
  EXPECT_EQ(NoteFiles(), std::vector<std::string>{"QJ1.NOT"});

  Open();
  pc->Type("gone");
  pc->Press("F9");  // cleared: nothing to keep
  HangUp();
  EXPECT_EQ(NoteFiles(), std::vector<std::string>{"QJ1.NOT"});
}

}  // namespace
}  // namespace quickjot::testing
