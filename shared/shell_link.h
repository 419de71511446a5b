#pragma once
// The link to the issue shell: finds the shell's service on interrupt 60h, makes sure it is the
// issue shell by its signature, keeps the far addresses of its two blocks and reads and writes
// them. The blocks belong to the shell and stay where they are while the program runs, so the
// addresses are kept for the whole run and nothing is released at the end.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/dos/program.h"
#include "platform/machine/far_ptr.h"

namespace shared {

class ShellLink {
 public:
  explicit ShellLink(pc::dos::ProcessContext& context) : context_(context) {}

  // Looks for the service (a vector 60h that is not zero), checks the signature, keeps both block
  // addresses and, for the first program to link to this shell, initialises the shared block.
  // False, with nothing kept and nothing written, when there is no shell or it is another one.
  bool LinkToShell(int16_t mode);
  bool linked() const { return shared_block_.has_value(); }

  // The operations below may only be called once LinkToShell has returned true.
  uint16_t ShellIssueNumber() const;
  // The item title the shell started the program for; at most 255 characters are kept.
  std::string ShellItemTitle() const;
  uint8_t ShellDriveMode() const;
  bool ShellDiskSwap() const;
  bool ShellLinked() const;
  void MarkShellLinked();
  void SetShellByte3(uint8_t value);

 private:
  uint8_t SharedByte(uint16_t offset) const;
  void SetSharedByte(uint16_t offset, uint8_t value);

  pc::dos::ProcessContext& context_;
  std::optional<pc::FarPtr> signature_block_;
  std::optional<pc::FarPtr> shared_block_;
};

}  // namespace shared
