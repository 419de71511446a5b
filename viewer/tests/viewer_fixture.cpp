/*
 * Gives each test a folder of its own as drive C: and runs the reader on it in a headless PC. A
 * test writes its files and adjusts the settings after SetUp, then calls Start, which builds the
 * PC anew; the screen, sound and input helpers need that PC, so they come after Start.
 */
#include "viewer/tests/viewer_fixture.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "viewer/viewer_program.h"

namespace viewer::testing {

void ViewerTest::SetUp() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "-" + info->name();
  // Names of parameterised tests contain slashes, which would turn the one folder into nested
  // ones.
  for (char& c : name)
    if (c == '/') c = '-';
  folder = fs::temp_directory_path() / ("viewer-" + name + "-" + std::to_string(::getpid()));
  // A process that had the same id may have left its folder behind.
  fs::remove_all(folder);
  fs::create_directories(folder);
  WriteFile("VIEWER.EXE", "MZ");
  config.pc.dos.drives = {{'C', folder, false}};
  config.pc.dos.current_drive = 'C';
}

void ViewerTest::TearDown() {
  // The shell service is built on the PC's machine, so it goes first, here and in Start.
  shell_service.reset();
  pc.reset();
  fs::remove_all(folder);
}

void ViewerTest::WriteFile(const std::string& name, const std::string& bytes) {
  // Binary mode keeps CR LF as given, and the temporary stream closes with the statement, so the
  // file is complete on return.
  std::ofstream(folder / name, std::ios::binary) << bytes;
}

// A file that cannot be opened reads as an empty string.
std::string ViewerTest::ReadFile(const std::string& name) const {
  std::ifstream in(folder / name, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string ViewerTest::NumberedLines(int count, const std::string& prefix) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += prefix + std::to_string(i) + "\r\n";
  return text;
}

void ViewerTest::Start(const std::string& tail, std::optional<Shell> shell) {
  shell_service.reset();
  pc.reset();
  // Emptied first, so a second Start does not add the viewer to a table that already has it.
  programs = {};
  AddViewer(programs, settings);
  pc = std::make_unique<pc::HeadlessPc>(programs, config);
  if (shell) {
    shell_service =
        std::make_unique<issue::ShellService>(pc->machine(), issue::ShellService::kUpperMemoryArea,
                                              issue::ShellSettings{.issue_number = shell->issue});
    shell_service->SetItemTitle(shell->title);
  }
  pc->Start("C:\\VIEWER.EXE", tail);
  // The mouse pointer starts in the middle of the screen, over the text: out of the way with it,
  // to the frame's top right corner.
  if (!pc->finished()) pc->Mouse({2, 80}, 0);
}

std::string ViewerTest::Line(int r) const {
  std::string text = TextRow(r);
  // On a blank row the search gives npos, and npos + 1 is 0, so the whole row is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

int ViewerTest::Beeps() const {
  int beeps = 0;
  // Only tones of exactly 700 hertz count as beeps; others add 0.
  for (const pc::ToneEvent& tone : pc->tones()) beeps += tone.hertz == 700;
  return beeps;
}

void ViewerTest::Click(pc::Point cell, uint8_t button) {
  pc->Mouse(cell, button);
  pc->Mouse(cell, 0);
}

void ViewerTest::Answer(const std::string& text) {
  // Replace the offered text: a printable first key does, an empty answer is Enter alone.
  pc->Type(text + "\r");
}

}  // namespace viewer::testing
