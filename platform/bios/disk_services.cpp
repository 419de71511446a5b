// int 13h: the disk service. This PC's drives are host folders served by the DOS kernel, so the
// BIOS moves no sectors itself; the kernel does each transfer inside an int 13h call (see
// Bios::DiskTransfer) so that whatever watches the vector sees the disk busy exactly while it is.

#include "platform/bios/bios.h"
#include "platform/bios/bios_data_area.h"

namespace pc {

namespace {
// Puts the pending transfer back when the call ends, also when the machine is switched off during
// it.
class PendingTransferScope {
 public:
  PendingTransferScope(const DiskRequest*& slot, std::optional<DiskOutcome>& outcome,
                       const DiskRequest* request)
      : slot_(slot), outcome_(outcome), saved_slot_(slot), saved_outcome_(outcome) {
    slot_ = request;
    outcome_.reset();
  }
  ~PendingTransferScope() {
    slot_ = saved_slot_;
    outcome_ = saved_outcome_;
  }

 private:
  const DiskRequest*& slot_;
  std::optional<DiskOutcome>& outcome_;
  const DiskRequest* saved_slot_;
  std::optional<DiskOutcome> saved_outcome_;
};
}  // namespace

std::optional<uint16_t> Bios::DiskTransfer(const DiskRequest& request) {
  PendingTransferScope scope(pending_transfer_, transfer_outcome_, &request);
  Registers regs;
  regs.ax = request.write ? 0x0301 : 0x0201;  // one sector, as far as a watcher can tell
  regs.cx = 0x0001;
  regs.set_dl(request.drive);
  machine_.Int(0x13, regs);
  if (!transfer_outcome_) return std::nullopt;
  return transfer_outcome_->error;
}

void Bios::DiskService(Registers& regs) {
  machine_.Sti();
  uint8_t status = kDiskOk;
  switch (regs.ah()) {
    case 0x00:  // reset disk system
      break;
    case 0x01:  // status of the last operation
      status = ReadBda8(bda::kDiskStatus);
      regs.set_al(status);
      break;
    case 0x02:    // read sectors
    case 0x03: {  // write sectors
      if (pending_transfer_ == nullptr || transfer_outcome_) {
        // Nobody is moving data: a direct sector call finds no drive hardware behind it.
        status = kDiskTimeOut;
        regs.set_al(0);
        break;
      }
      transfer_outcome_ = DiskOutcome{};
      if (config_.disk_latency_micros > 0) {
        uint64_t until = machine_.Now() + config_.disk_latency_micros;
        while (machine_.Now() < until) {
          machine_.Sti();
          machine_.Halt();
        }
      }
      transfer_outcome_ = pending_transfer_->transfer();
      if (transfer_outcome_->media_failed) {
        status = regs.ah() == 0x03 ? kDiskWriteProtected : kDiskSectorNotFound;
        regs.set_al(0);
      }
      break;
    }
    default: status = kDiskBadCommand; break;
  }
  WriteBda8(bda::kDiskStatus, status);
  regs.set_ah(status);
  regs.set_carry(status != kDiskOk);
}

}  // namespace pc
