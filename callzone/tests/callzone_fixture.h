#pragma once
// callzone in a headless PC: drive C: is a fresh folder holding the shipped data files (tests
// change or remove them as they need), the virtual clock starts at a date and time the test fixes,
// and the test types keys and reads cells, attributes, the cursor, tones and files back.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/pc/headless_pc.h"
#include "tests/support/screen_file.h"

// The text on the screen from row, column, as long as the expected text.
#define EXPECT_TEXT(row, column, expected)                                     \
  EXPECT_EQ(Text(row, column, static_cast<int>(std::string(expected).size())), \
            std::string(expected))

namespace callzone {

class CallzoneTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Must be called before Start.
  void SetClock(int year, int month, int day, int hour, int minute);
  void WriteFile(const std::string& name, const std::string& bytes);
  std::string ReadFile(const std::string& name) const;
  void RemoveFile(const std::string& name);
  bool FileExists(const std::string& name) const;

  // Starts the program: its title screen stands, waiting for a key.
  void Start(const std::string& command_tail = "");
  // Starts it and presses a key at the title screen: the main menu is up.
  void StartAtMainMenu(const std::string& command_tail = "");

  pc::HeadlessPc& pc() { return *pc_; }
  void Type(const std::string& text) { pc_->Type(text); }
  void Press(const std::string& key) { pc_->Press(key); }
  void WaitMs(uint64_t milliseconds) { pc_->Wait(milliseconds); }
  std::string Text(int row, int column, int length) const { return pc_->Text(row, column, length); }
  std::string Row(int row) const { return pc_->Row(row); }
  uint8_t Attr(int row, int column) const { return pc_->Attribute(row, column); }
  uint8_t Char(int row, int column) const { return pc_->Character(row, column); }
  // The pitches the speaker sounded, in order, silences left out; and forgetting them.
  std::vector<uint32_t> Tones() const;
  void ClearTones() { pc_->ClearTones(); }
  // True when no cell of the row differs from `attribute` with a blank.
  bool RowIsBlank(int row, int from_column, int to_column, uint8_t attribute) const;
  // The whole screen against an expected one kept as data (tests/support/screen_file.h).
  ::testing::AssertionResult ScreenIs(std::string_view file) const {
    return lumenary::testing::ScreenIs(pc_->Screen(), file);
  }

  std::filesystem::path folder_;
  pc::dos::ProgramTable programs_;
  pc::HeadlessPcConfig config_;
  std::unique_ptr<pc::HeadlessPc> pc_;
};

// The AlertChime's pitches.
inline const std::vector<uint32_t> kChime = {200, 400, 200};

}  // namespace callzone
