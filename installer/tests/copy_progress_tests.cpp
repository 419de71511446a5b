// A large file's copy shows its progress on row 21 while it copies: seen from an int 21h hook that
// reads the row at every write the copy makes, as a resident program watching DOS would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "installer/copy_program.h"
#include "installer/copy_progress.h"
#include "installer/file_copy.h"
#include "installer/tests/probe_fixture.h"
#include "platform/dos/dos_calls.h"
#include "platform/machine/machine.h"

namespace installer {
namespace {

// The percentage is rounded down: 65,520 of 150,000 is 43.68 and shows as 43. For 200,000 of
// 150,000 the sum would give 133, so it is held at 100.
TEST(CopyProgress, TextOfThePercentage) {
  EXPECT_EQ(ProgressText("BIG.EXE", 0, 150000), " Copying BIG.EXE  0% ");
  EXPECT_EQ(ProgressText("BIG.EXE", 65520, 150000), " Copying BIG.EXE  43% ");
  EXPECT_EQ(ProgressText("BIG.EXE", 150000, 150000), " Copying BIG.EXE  100% ");
  EXPECT_EQ(ProgressText("BIG.EXE", 200000, 150000), " Copying BIG.EXE  100% ")
      << "a file larger than listed";
}

// Runs one real copy with int 21h hooked and keeps what the screen showed. The rows are returned,
// while the row and attribute left after the copy go into the two fields for the test to check.
class CopyProgressTest : public testing::ProbeTest {
 protected:
  // Copies BIG.EXE (catalogued at its size) into C:\OUT and gives row 21 as it stood at each
  // write, columns 13 to 40.
  std::vector<std::string> RowAtEachWrite(size_t size) {
    WriteFile("BIG.EXE", std::string(size, 'b'));
    WriteFile("OUT/KEEP", "");
    std::vector<std::string> rows;
    int code = RunProbe([&](pc::dos::ProcessContext& context) {
      pc::ProgramMachine& machine = context.machine;
      const pc::FarPtr old_dos = pc::dos::GetVector(context, 0x21);
      const pc::FarPtr hook{context.psp, 0x00F0};  // the PSP's unused tail end
      machine.Install(hook, [&](pc::Registers& regs) {
        // Function 40h is a DOS write. Handles up to kStdprn are the standard devices, so the test
        // on BX leaves the writes to opened files.
        if (regs.ah() == 0x40 && regs.bx > pc::dos::kStdprn) {
          std::string row;
          // A text cell is a character byte and an attribute byte, 160 bytes to a row. Column 13
          // of row 21 is therefore at 20 * 160 + 12 * 2 = 3224.
          for (int column = 13; column <= 40; ++column)
            row.push_back(static_cast<char>(
                machine.memory().Read8(pc::FarPtr{0xB800, uint16_t(20 * 160 + (column - 1) * 2)})));
          rows.push_back(row);
        }
        // Passed on after the row is read, so each recorded row shows the screen before that write
        // has happened.
        machine.Call(old_dos, regs);
      });
      pc::dos::SetVector(context, 0x21, hook);
      Session session(context);
      ProgramEntry entry{.name = "BIG.EXE", .size = static_cast<int32_t>(size), .disk = 1};
      std::optional<MemoryBlock> buffer = AllocateLargest(context, kCopyBufferLimit);
      std::optional<RuntimeError> failed = CopyProgramFiles(session, entry, "C:\\OUT", *buffer);
      FreeBlock(context, *buffer);
      // The old vector goes back before the hook is uninstalled; the other way round, int 21h
      // would for a moment point at a removed handler.
      pc::dos::SetVector(context, 0x21, old_dos);
      machine.Uninstall(hook);
      final_row_.clear();
      for (int column = 13; column <= 40; ++column)
        final_row_.push_back(static_cast<char>(
            machine.memory().Read8(pc::FarPtr{0xB800, uint16_t(20 * 160 + (column - 1) * 2)})));
      // The odd byte of the cell at column 13 holds its colours, which tell a row cleared by the
      // program from one that was not touched.
      final_attribute_ =
          machine.memory().Read8(pc::FarPtr{0xB800, uint16_t(20 * 160 + 12 * 2 + 1)});
      return failed ? failed->code : 0;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadFile("OUT/BIG.EXE").size(), size);
    return rows;
  }
  std::string final_row_;
  uint8_t final_attribute_ = 0;
};

TEST_F(CopyProgressTest, ALargeFileShowsItsProgressWhileItCopies) {
  std::vector<std::string> rows = RowAtEachWrite(200000);
  // Three full writes make 196,560 bytes and a fourth carries the last 3,440. Before the second,
  // third and fourth write 65,520, 131,040 and 196,560 bytes are done: 32.76, 65.52 and 98.28
  // percent, rounded down below.
  ASSERT_EQ(rows.size(), 4u);  // 65,520 bytes a write
  EXPECT_EQ(rows[0], std::string(28, ' ')) << "nothing before the first buffer-full";
  EXPECT_EQ(rows[1].substr(0, 22), " Copying BIG.EXE  32% ");
  EXPECT_EQ(rows[2].substr(0, 22), " Copying BIG.EXE  65% ");
  EXPECT_EQ(rows[3].substr(0, 22), " Copying BIG.EXE  98% ");
  EXPECT_EQ(final_row_, std::string(28, ' ')) << "the row is cleared afterwards";
  EXPECT_EQ(final_attribute_, 0x78);
}

// The size is exactly one full write, the largest file that needs no second one. Blank text alone
// could also mean a cleared row, so the attribute is checked too.
TEST_F(CopyProgressTest, AFileOfOneBufferShowsNothing) {
  for (const std::string& row : RowAtEachWrite(65520)) EXPECT_EQ(row, std::string(28, ' '));
  EXPECT_EQ(final_attribute_, 0x07) << "the row was never written";
}

}  // namespace
}  // namespace installer
