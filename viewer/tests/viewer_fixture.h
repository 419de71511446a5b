#pragma once
// The reader in a headless PC: drive C: is a folder of the test's own holding the articles, LPT1
// goes to memory, and an issue shell's service can be put in upper memory before the start.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "issue/shell_service.h"
#include "platform/pc/headless_pc.h"
#include "tests/support/screen_file.h"
#include "viewer/reader.h"

namespace viewer::testing {

namespace fs = std::filesystem;

struct Shell {
  std::string title;
  uint8_t issue = 0;
};

class ViewerTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void WriteFile(const std::string& name, const std::string& bytes);
  std::string ReadFile(const std::string& name) const;
  // Lines of text, each ended with CR LF: "Line 1", "Line 2", ...
  static std::string NumberedLines(int count, const std::string& prefix = "Line ");

  // Starts VIEWER.EXE with the command tail, until it first waits for a key.
  void Start(const std::string& tail, std::optional<Shell> shell = std::nullopt);

  // Row r of the text area (0-16), its 61 columns.
  std::string TextRow(int r) const { return pc->Text(6 + r, 14, 61); }
  // The text area's row without the blanks at its end.
  std::string Line(int r) const;
  uint8_t TextAttribute(int r, int column = 1) const { return pc->Attribute(6 + r, 13 + column); }
  int Beeps() const;
  // The whole screen against an expected one kept as data (tests/support/screen_file.h).
  ::testing::AssertionResult ScreenIs(std::string_view file) const {
    return lumenary::testing::ScreenIs(pc->Screen(), file);
  }
  // Presses and releases a mouse button on a cell (1-based); 1 left, 2 right.
  void Click(pc::Point cell, uint8_t button = 1);
  // Types a text at the prompt of a text-entry question, with Enter.
  void Answer(const std::string& text);

  fs::path folder;
  ReaderSettings settings;
  pc::dos::ProgramTable programs;
  pc::HeadlessPcConfig config;
  std::unique_ptr<pc::HeadlessPc> pc;
  std::unique_ptr<issue::ShellService> shell_service;
};

}  // namespace viewer::testing
