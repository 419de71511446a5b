#pragma once
// A headless PC for the DOS prompt: drive C: is a temporary folder (COMMAND.COM on it, the
// current drive), drive A: a write-protected one, and two small programs: SAYS.EXE writes its
// command tail and what it reads from standard input to standard output, and ends with the
// number its tail starts with; COUNT.EXE ends with that number too and writes nothing; KEY.EXE
// waits for a key (int 21h 08h, so ^C ends it).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/pc/headless_pc.h"

namespace pc::command {

class DosPromptFixture : public testing::Test {
 protected:
  DosPromptFixture();
  ~DosPromptFixture() override;

  // A file on C: (or under `folder_` / path), written on the host, with its time of last write.
  void WriteFile(const std::string& path, const std::string& text, int month = 3, int day = 2,
                 int hour = 9, int minute = 5);
  std::string ReadFile(const std::string& path) const;
  // Starts the prompt and clears the screen, so the next line typed is on row 1.
  void StartPrompt();
  // Types `line` and Enter at a cleared screen; the rows it printed before the next prompt, with
  // trailing blanks cut (the row of the line typed not counted, nor the blank row before the
  // prompt). `then` is typed after the Enter, as the answer to a question.
  std::vector<std::string> Printed(const std::string& line, const std::string& then = "");
  // Gives a file or folder on C: this time of last write.
  void Stamp(const std::string& path, int month, int day, int hour, int minute);
  std::vector<std::string> ScreenRows() const;

  std::filesystem::path folder_;  // C:
  std::filesystem::path floppy_;  // A:, write-protected
  dos::ProgramTable programs_;
  std::unique_ptr<HeadlessPc> pc_;
};

}  // namespace pc::command
