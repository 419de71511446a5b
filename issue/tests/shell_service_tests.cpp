// The shell service in machine memory: its two functions, and the vector it borrows.

#include <gtest/gtest.h>

#include "issue/shell_service.h"
#include "platform/frontend/headless/headless_front_end.h"
#include "platform/machine/machine.h"
#include "shared/shell_blocks.h"

namespace issue {
namespace {

class ShellServiceTest : public ::testing::Test {
 protected:
  ShellServiceTest() : machine(front_end) {}
  // ES:BX starts with a marker, so a function that leaves the registers alone can be told from one
  // that answers with a far pointer.
  pc::Registers Ask(uint8_t function) {
    pc::Registers regs;
    regs.set_ah(function);
    regs.es = 0x1234;
    regs.bx = 0x5678;
    machine.Int(shared::kShellVector, regs);
    return regs;
  }

  pc::HeadlessFrontEnd front_end;
  pc::Machine machine;
};

TEST_F(ShellServiceTest, AnswersTheBlocksInEsBx) {
  ShellService service(machine, ShellService::kUpperMemoryArea,
                       {.issue_number = 7, .drive_mode = 2, .disk_swap = 1});
  service.SetItemTitle("Cars");
  pc::Registers shared = Ask(0);
  EXPECT_EQ((pc::FarPtr{shared.es, shared.bx}), service.shared_block());
  pc::Registers signature = Ask(2);
  pc::FarPtr block{signature.es, signature.bx};
  EXPECT_EQ(block, service.signature_block());

  pc::Memory& memory = machine.memory();
  EXPECT_EQ(memory.ReadString(block, 8), "QuillBox");
  // Offset 17 holds a far pointer to the title, not its text, hence the two reads.
  EXPECT_EQ(memory.ReadString(memory.ReadFar(block + 17)), "Cars");
  // Asking for the block does not count as linking: the flags byte at offset 6 is still 0 after
  // Ask(0).
  EXPECT_EQ(memory.Read8(service.shared_block() + 6), 0) << "nobody has linked yet";
  EXPECT_EQ(memory.Read8(service.shared_block() + 7), 7);
  EXPECT_EQ(memory.Read8(service.shared_block() + 8), 2);
  EXPECT_EQ(memory.Read8(service.shared_block() + 9), 1);

  // Function 1 has no answer, so the marker must come back whole.
  pc::Registers other = Ask(1);
  EXPECT_EQ(other.es, 0x1234);
  EXPECT_EQ(other.bx, 0x5678);
  EXPECT_EQ(service.calls(0), 1);
  EXPECT_EQ(service.calls(2), 1);
}

TEST_F(ShellServiceTest, TitleIsCutTo255AndEndsWithZero) {
  ShellService service(machine, ShellService::kUpperMemoryArea, {});
  service.SetItemTitle(std::string(300, 'a'));
  // The short title must end at its own zero, or a read of up to 400 characters would run on into
  // the a's left by the longer one.
  service.SetItemTitle("short");
  EXPECT_EQ(machine.memory().ReadString(service.item_title(), 400), "short");
  service.SetItemTitle(std::string(300, 'b'));
  EXPECT_EQ(machine.memory().ReadString(service.item_title(), 400), std::string(255, 'b'));
}

TEST_F(ShellServiceTest, PutsTheVectorBackWhenItGoes) {
  const pc::FarPtr before{0x0070, 0x0123};
  // Set before the service is built, so that there is a known value to save; the inner scope then
  // ends the service before the last check.
  machine.SetVector(shared::kShellVector, before);
  {
    ShellService service(machine, {0x9000, 0x0100}, {});
    EXPECT_EQ(machine.GetVector(shared::kShellVector), (pc::FarPtr{0x9000, 0x0100}));
  }
  EXPECT_EQ(machine.GetVector(shared::kShellVector), before);
}

}  // namespace
}  // namespace issue
