/*
 * Lays the blocks out in the given area of machine memory and answers interrupt 60h with their
 * addresses. The constructor fills the area, installs the handler at its start and only then
 * points the vector there; the destructor undoes those last two steps in reverse. In between, the
 * owner may change the title in place before a program starts, and take the vector away and put it
 * back.
 */
#include "issue/shell_service.h"

#include "platform/machine/program_machine.h"
#include "shared/shell_blocks.h"

namespace issue {

namespace {
// The area: the handler's address, then the two blocks and the title, each on a 16-byte line.
constexpr uint16_t kSignatureAt = 0x10;
constexpr uint16_t kSharedAt = 0x30;
constexpr uint16_t kTitleAt = 0x40;
constexpr uint16_t kTitleRoom = 256;  // 255 characters and the zero
// The title ends exactly at the area's end, 0x40 + 256 = 0x140, so more room for it needs a larger
// kAreaSize.
static_assert(kTitleAt + kTitleRoom <= ShellService::kAreaSize);
static_assert(kSignatureAt + shared::signature_block::kSize <= kSharedAt);
static_assert(kSharedAt + shared::shared_block::kSize <= kTitleAt);
}  // namespace

ShellService::ShellService(pc::ProgramMachine& machine, pc::FarPtr area,
                           const ShellSettings& settings)
    : machine_(machine), area_(area) {
  pc::Memory& memory = machine_.memory();
  // The zeros are the empty title and the clear linked flag, so this must come before the other
  // writes.
  memory.Fill(area_.Linear(), 0, kAreaSize);
  memory.WriteBlock(signature_block() + shared::signature_block::kSignatureOffset,
                    shared::signature_block::kSignature.data(),
                    shared::signature_block::kSignature.size());
  memory.WriteFar(signature_block() + shared::signature_block::kTitleAddressOffset, item_title());
  memory.Write8(shared_block() + shared::shared_block::kIssueNumber, settings.issue_number);
  memory.Write8(shared_block() + shared::shared_block::kDriveMode, settings.drive_mode);
  memory.Write8(shared_block() + shared::shared_block::kDiskSwap, settings.disk_swap);

  machine_.Install(area_, [this](pc::Registers& regs) {
    if (regs.ah() == shared::kShellSharedBlockFunction) {
      ++shared_calls_;
      regs.es = shared_block().segment;
      regs.bx = shared_block().offset;
    } else if (regs.ah() == shared::kShellSignatureBlockFunction) {
      ++signature_calls_;
      regs.es = signature_block().segment;
      regs.bx = signature_block().offset;
    }
  });
  previous_vector_ = machine_.GetVector(shared::kShellVector);
  machine_.SetVector(shared::kShellVector, area_);
}

ShellService::~ShellService() {
  machine_.SetVector(shared::kShellVector, previous_vector_);
  machine_.Uninstall(area_);
}

void ShellService::Withdraw() {
  // Leaves the vector alone when something else has hooked it since, as putting the old one back
  // would cut that handler off.
  if (machine_.GetVector(shared::kShellVector) == area_)
    machine_.SetVector(shared::kShellVector, previous_vector_);
}

void ShellService::Reinstate() { machine_.SetVector(shared::kShellVector, area_); }

void ShellService::SetItemTitle(std::string_view title) {
  // 255 characters put the zero at offset 0x13F, the area's last byte.
  title = title.substr(0, kTitleRoom - 1);
  pc::Memory& memory = machine_.memory();
  memory.WriteBlock(item_title(), title.data(), title.size());
  memory.Write8(item_title() + static_cast<uint16_t>(title.size()), 0);
}

pc::FarPtr ShellService::signature_block() const { return area_ + kSignatureAt; }
pc::FarPtr ShellService::shared_block() const { return area_ + kSharedAt; }
pc::FarPtr ShellService::item_title() const { return area_ + kTitleAt; }

}  // namespace issue
