// Drives at run time: mounting, unmounting, changing the disk in a drive and setting a disk's free
// space. Whoever asks (the launcher, a front end's disk-change command, a test) may be on another
// thread and may ask while a DOS call is in progress, so requests are queued and carried out when
// the running code next enters DOS from outside any DOS call, or when a critical error of such a
// call is answered Retry before the call has used the drive (CheckDrive): no service ever has a
// drive vanish under it. A new disk makes DOS forget what it knew of the old one.

#include <cctype>

#include "platform/dos/host_folder_drive.h"
#include "platform/dos/kernel.h"
#include "platform/machine/machine.h"

namespace pc::dos {

namespace {
char DriveLetter(char letter) {
  return static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
}
bool IsDriveLetter(char letter) { return letter >= 'A' && letter <= 'Z'; }
}  // namespace

void Kernel::QueueDriveChange(std::function<void()> change) {
  std::lock_guard lock(drive_changes_mutex_);
  drive_changes_.push_back(std::move(change));
  drive_changes_pending_ = true;
}

void Kernel::ApplyDriveChanges() {
  std::vector<std::function<void()>> changes;
  {
    std::lock_guard lock(drive_changes_mutex_);
    changes.swap(drive_changes_);
    drive_changes_pending_ = false;
  }
  for (auto& change : changes) change();
}

void Kernel::ForgetDisk(char letter) {
  current_directories_.erase(letter);
  // Searches in progress on the old disk end: their directory number no longer names a drive.
  for (auto& [drive, directory] : search_directories_) {
    if (drive == letter) drive = 0;
  }
}

void Kernel::MountNow(const DriveMapping& mapping) {
  char letter = DriveLetter(mapping.letter);
  if (!IsDriveLetter(letter)) return;
  auto drive = std::make_unique<HostFolderDrive>(mapping.folder, mapping.read_only);
  if (mapping.free_bytes) drive->LimitFreeSpace(mapping.free_bytes);
  ForgetDisk(letter);
  drives_[letter] = std::move(drive);
}

void Kernel::UnmountNow(char letter) {
  ForgetDisk(letter);
  drives_.erase(letter);
}

// --- Dos --------------------------------------------------------------------------------------

void Dos::Mount(DriveMapping mapping) {
  mapping.letter = DriveLetter(mapping.letter);
  if (!IsDriveLetter(mapping.letter)) return;
  {
    std::lock_guard lock(kernel_->drive_changes_mutex_);
    kernel_->mappings_[mapping.letter] = mapping;
  }
  kernel_->QueueDriveChange([kernel = kernel_.get(), mapping] { kernel->MountNow(mapping); });
}

void Dos::Unmount(char letter) {
  letter = DriveLetter(letter);
  {
    std::lock_guard lock(kernel_->drive_changes_mutex_);
    kernel_->mappings_.erase(letter);
  }
  kernel_->QueueDriveChange([kernel = kernel_.get(), letter] { kernel->UnmountNow(letter); });
}

bool Dos::ChangeDisk(char letter, std::filesystem::path folder) {
  DriveMapping mapping;
  {
    std::lock_guard lock(kernel_->drive_changes_mutex_);
    auto found = kernel_->mappings_.find(DriveLetter(letter));
    if (found == kernel_->mappings_.end()) return false;
    mapping = {found->first, std::move(folder), found->second.read_only};
  }
  const char drive = mapping.letter;
  Mount(std::move(mapping));
  // The user did what the PC waited for; it sees the disk at its next DOS call.
  kernel_->machine_.DiskChanged(drive);
  return true;
}

bool Dos::SetFreeSpace(char letter, std::optional<uint64_t> free_bytes) {
  letter = DriveLetter(letter);
  {
    std::lock_guard lock(kernel_->drive_changes_mutex_);
    auto found = kernel_->mappings_.find(letter);
    if (found == kernel_->mappings_.end()) return false;
    found->second.free_bytes = free_bytes;
  }
  kernel_->QueueDriveChange([kernel = kernel_.get(), letter, free_bytes] {
    if (Drive* drive = kernel->FindDrive(letter)) drive->LimitFreeSpace(free_bytes);
  });
  return true;
}

std::optional<DriveMapping> Dos::MappingOf(char letter) const {
  std::lock_guard lock(kernel_->drive_changes_mutex_);
  auto found = kernel_->mappings_.find(DriveLetter(letter));
  if (found == kernel_->mappings_.end()) return std::nullopt;
  return found->second;
}

}  // namespace pc::dos
