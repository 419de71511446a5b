// From the path a program gives to the drive and components a drive takes, and the checks the
// kernel makes before it touches a drive (not ready, write protect, the BIOS disk call around it).

#include <cctype>

#include "platform/bios/bios.h"
#include "platform/dos/dos_calls.h"
#include "platform/dos/kernel.h"

namespace pc::dos {

namespace {
bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// DOS errors that are the disk's own failure, not the file system's answer: int 13h reports them.
bool IsMediaError(uint16_t error) {
  switch (error) {
    case error::kWriteProtected:
    case error::kNotReady:
    case error::kSeekError:
    case error::kGeneralFailure: return true;
    default: return false;
  }
}

bool IsForbiddenInName(unsigned char c) {
  return c < 0x20 ||
         std::string_view("\"+,;<=>[]|:").find(static_cast<char>(c)) != std::string_view::npos;
}
}  // namespace

std::string ResolvedPath::Text() const {
  if (device != Device::kNone) return DeviceName(device);
  std::string text{drive, ':', '\\'};
  for (size_t i = 0; i < components.size(); ++i) {
    if (i) text += '\\';
    text += UpperCase(components[i]);
  }
  return text;
}

Drive* Kernel::FindDrive(char letter) {
  auto found = drives_.find(letter);
  return found == drives_.end() ? nullptr : found->second.get();
}

const DrivePath& Kernel::CurrentDirectoryOf(char letter) { return current_directories_[letter]; }

uint16_t Kernel::ResolvePath(std::string_view path, ResolvedPath& out, bool wildcards_in_name) {
  out = {};
  std::string_view rest = path;
  char letter = static_cast<char>('A' + data_.current_drive());
  if (rest.size() >= 2 && rest[1] == ':') {
    char given = static_cast<char>(std::toupper(static_cast<unsigned char>(rest[0])));
    if (given < 'A' || given > 'Z') return error::kInvalidDrive;
    letter = given;
    rest.remove_prefix(2);
  }
  out.drive = letter;

  // Devices are found by name in any directory, with any extension.
  size_t last_separator = rest.find_last_of("\\/");
  std::string_view last =
      last_separator == std::string_view::npos ? rest : rest.substr(last_separator + 1);
  if (!wildcards_in_name) {
    out.device = DeviceOfName(last);
    if (out.device != Device::kNone) return 0;
  }
  if (!FindDrive(letter)) return error::kInvalidDrive;
  if (rest.empty()) return error::kPathNotFound;

  DrivePath components;
  if (!IsSeparator(rest.front())) components = CurrentDirectoryOf(letter);
  size_t start = 0;
  while (start <= rest.size()) {
    size_t end = start;
    while (end < rest.size() && !IsSeparator(rest[end])) ++end;
    std::string_view piece = rest.substr(start, end - start);
    bool is_last = end >= rest.size();
    start = end + 1;
    if (piece.empty() || piece == ".") continue;
    if (piece == "..") {
      if (components.empty()) return error::kPathNotFound;
      components.pop_back();
      continue;
    }
    if (piece.find_first_not_of('.') == std::string_view::npos) return error::kPathNotFound;
    for (char c : piece) {
      if (IsForbiddenInName(static_cast<unsigned char>(c))) return error::kPathNotFound;
      if ((c == '*' || c == '?') && !(wildcards_in_name && is_last)) return error::kPathNotFound;
    }
    components.emplace_back(piece);
  }
  out.components = std::move(components);
  return 0;
}

uint16_t Kernel::CheckDrive(char letter, bool write, uint8_t area, Drive*& drive, bool needs_disk) {
  drive = FindDrive(letter);
  if (!drive) return error::kInvalidDrive;
  for (;;) {
    CriticalAnswer answer;
    if (needs_disk && !drive->IsReady()) {
      answer = RaiseCriticalError(true, letter, write, area, critical::kNotReady);
    } else if (write && drive->read_only()) {
      answer = RaiseCriticalError(true, letter, write, area, critical::kWriteProtect);
    } else {
      return 0;
    }
    if (answer == CriticalAnswer::kRetry) {
      // Retry is where the user has put the disk in, as the prompt asks: a disk change queued
      // meanwhile is carried out now, before the service has used anything of the drive.
      if (calls_in_progress_ == 1 && drive_changes_pending_) {
        ApplyDriveChanges();
        drive = FindDrive(letter);
        if (!drive) return error::kInvalidDrive;
      }
      continue;
    }
    // Ignore is taken as fail: there is nothing a host folder could pretend to have done.
    return error::kFailOnCriticalError;
  }
}

uint16_t Kernel::DiskAccessImpl(char letter, bool write,
                                const std::function<uint16_t()>& operation) {
  uint8_t bios_drive = letter < 'C' ? static_cast<uint8_t>(letter - 'A')
                                    : static_cast<uint8_t>(0x80 + (letter - 'C'));
  DiskRequest request{bios_drive, write, [&] {
                        uint16_t error = operation();
                        return DiskOutcome{error, IsMediaError(error)};
                      }};
  // A transfer that never ran (a hook ended int 13h early) failed as a whole.
  return bios_.DiskTransfer(request).value_or(error::kGeneralFailure);
}

}  // namespace pc::dos
