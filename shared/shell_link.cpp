/*
 * Finds the shell through its interrupt service and works on the shell's own memory from then on.
 * LinkToShell checks the signature and stores two far addresses; the getters and setters then read
 * and write through those addresses, with no local copy of the values. It therefore has to succeed
 * before they are called.
 */
#include "shared/shell_link.h"

#include "platform/dos/dos_calls.h"
#include "platform/machine/program_machine.h"
#include "shared/shell_blocks.h"

namespace shared {

namespace {

constexpr size_t kMaxTitleLength = 255;

// The function number goes in through AH and the block's address comes back in ES:BX.
pc::FarPtr AskShell(pc::ProgramMachine& machine, uint8_t function) {
  pc::Registers regs;
  regs.set_ah(function);
  machine.Int(kShellVector, regs);
  return {regs.es, regs.bx};
}

}  // namespace

bool ShellLink::LinkToShell(int16_t mode) {
  // Only a zero vector means "no service"; whatever owns a vector that is set is asked, and the
  // signature alone tells the issue shell from another resident program.
  if (pc::dos::GetVector(context_, kShellVector).IsNull()) return false;
  pc::ProgramMachine& machine = context_.machine;
  pc::FarPtr signature = AskShell(machine, kShellSignatureBlockFunction);
  // A mismatch returns before either address is stored, so a foreign service on this vector leaves
  // the link's state as it was.
  for (size_t i = 0; i < signature_block::kSignature.size(); ++i) {
    uint16_t at = static_cast<uint16_t>(signature_block::kSignatureOffset + i);
    if (machine.memory().Read8(signature + at) !=
        static_cast<uint8_t>(signature_block::kSignature[i]))
      return false;
  }
  signature_block_ = signature;
  shared_block_ = AskShell(machine, kShellSharedBlockFunction);
  // The shared address has to be stored before this test, because ShellLinked reads through it. A
  // program that finds the flag already set changes nothing in the block.
  if (!ShellLinked()) {
    MarkShellLinked();
    SetShellByte3(0);
    // A value that is already there is kept; a zero becomes 3 for mode 1 and 2 for any other mode.
    if (SharedByte(shared_block::kFirstLinkMode) == 0)
      SetSharedByte(shared_block::kFirstLinkMode, mode == 1 ? 3 : 2);
    SetSharedByte(shared_block::kByte4, 4);
  }
  return true;
}

uint16_t ShellLink::ShellIssueNumber() const { return SharedByte(shared_block::kIssueNumber); }

std::string ShellLink::ShellItemTitle() const {
  const pc::Memory& memory = context_.machine.memory();
  // The block holds the title's address, not its text, so the pointer at offset 17 is followed
  // first.
  pc::FarPtr title = memory.ReadFar(*signature_block_ + signature_block::kTitleAddressOffset);
  // The title may run on within its segment: offsets wrap as the CPU's would.
  std::string text;
  for (uint16_t i = 0; text.size() < kMaxTitleLength; ++i) {
    uint8_t byte = memory.Read8(title + i);
    if (byte == 0) break;
    text.push_back(static_cast<char>(byte));
  }
  return text;
}

uint8_t ShellLink::ShellDriveMode() const { return SharedByte(shared_block::kDriveMode); }

bool ShellLink::ShellDiskSwap() const {
  return SharedByte(shared_block::kDiskSwap) == shared_block::kDiskSwapOn;
}

bool ShellLink::ShellLinked() const {
  return SharedByte(shared_block::kFlags) & shared_block::kLinkedFlag;
}

void ShellLink::MarkShellLinked() {
  // Or-ing the bit in keeps the other flags: 03h becomes 13h.
  SetSharedByte(shared_block::kFlags, SharedByte(shared_block::kFlags) | shared_block::kLinkedFlag);
}

void ShellLink::SetShellByte3(uint8_t value) { SetSharedByte(shared_block::kByte3, value); }

uint8_t ShellLink::SharedByte(uint16_t offset) const {
  // Dereferencing the address is valid only after a successful link, as the optional is empty
  // until then.
  return context_.machine.memory().Read8(*shared_block_ + offset);
}

void ShellLink::SetSharedByte(uint16_t offset, uint8_t value) {
  context_.machine.memory().Write8(*shared_block_ + offset, value);
}

}  // namespace shared
