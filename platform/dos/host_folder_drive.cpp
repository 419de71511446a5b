/*
 * Serves file and directory calls on a host folder by turning DOS names into host entries and host
 * errors into DOS error codes. A path is walked from the root folder one component at a time, each
 * step scanning the host directory for a matching name and passing over symbolic links that lead
 * outside. The entry found is then checked with stat before the host call that opens, changes or
 * removes it. Opened files own their descriptor and position, and share one free-space budget with
 * the drive, so growth through a file and deletion through the drive count against the same
 * number.
 */
#include "platform/dos/host_folder_drive.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <limits>
#include <map>

#include "platform/dos/dos_calls.h"
#include "platform/dos/kernel.h"
#include "platform/knowledge/code_page_437.h"

namespace pc::dos {

namespace fs = std::filesystem;

// What a disk with a set free space has left; shared by the drive and its open files.
struct SpaceLimit {
  // Without a value there is no limit, and both methods below then do nothing.
  std::optional<uint64_t> free_bytes;
  void Use(uint64_t bytes) {
    // Stops at zero, because the unsigned count would otherwise wrap to a huge amount of free
    // room: using 150 with 100 left leaves 0.
    if (free_bytes) *free_bytes -= std::min(*free_bytes, bytes);
  }
  void GiveBack(uint64_t bytes) {
    if (free_bytes) *free_bytes += bytes;
  }
};

namespace {

// The caller picks the meaning of ENOENT through `missing`. For an entry that was just looked up
// it is "file not found"; when a new name is being made, it can only be the directory that is
// gone, so those callers pass "path not found".
uint16_t ErrorOfErrno(int err, uint16_t missing = error::kFileNotFound) {
  switch (err) {
    case ENOENT: return missing;
    case ENOTDIR: return error::kPathNotFound;
    case EMFILE:
    case ENFILE: return error::kTooManyOpenFiles;
    case ENOSPC: return error::kAccessDenied;
    default: return error::kAccessDenied;
  }
}

// Opens without waiting, so that a named pipe, a socket or a device (also one put in place since
// the entry was looked at) can never make DOS wait for the host, and keeps the descriptor, blocking
// again, only for a regular file. The DOS error otherwise: access denied for anything else.
uint16_t OpenRegularFile(const std::filesystem::path& path, int flags, uint16_t missing, int& fd) {
  fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return ErrorOfErrno(errno, missing);
  struct stat st {};
  // The check is made on the open descriptor and not on the path, so it describes the very object
  // that was opened even if the name has been replaced meanwhile.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    fd = -1;
    return error::kAccessDenied;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return 0;
}

// DOS never renames onto an existing file. The host decides that in the rename itself, so that of
// two PCs renaming onto one name at once, one gets access denied instead of both "succeeding".
uint16_t RenameWithoutReplacing(const std::filesystem::path& from,
                                const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return ErrorOfErrno(errno);
  // A file system without the exclusive rename: the name was looked up just before.
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : ErrorOfErrno(errno);
}

// Host names are UTF-8, DOS names code page 437 bytes. A host name that is not UTF-8 (made by
// other means) is taken byte for byte; one with a character code page 437 lacks is no DOS name.
std::optional<std::string> DosBytesOf(std::string_view host) {
  // Decodes UTF-8 one character at a time and maps each to one byte. For example, C3 A9 has length
  // 2, so the lead byte is masked with 0x7F >> 2 = 0x1F and gives 3; 3 << 6 | 0x29 is 0xE9 (é),
  // which is byte 0x82 in code page 437.
  std::string bytes;
  for (size_t at = 0; at < host.size();) {
    const auto lead = static_cast<uint8_t>(host[at]);
    const size_t length = lead < 0x80             ? 1
                          : (lead & 0xE0) == 0xC0 ? 2
                          : (lead & 0xF0) == 0xE0 ? 3
                          : (lead & 0xF8) == 0xF0 ? 4
                                                  : 0;
    // One malformed sequence ends the decoding for the whole name: the raw host bytes are
    // returned, not the part converted so far. The length test also keeps the loop below from
    // reading past the end of a name that is cut off inside a character.
    if (length == 0 || at + length > host.size()) return std::string(host);
    char32_t code_point = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
      const auto next = static_cast<uint8_t>(host[at + i]);
      if ((next & 0xC0) != 0x80) return std::string(host);
      code_point = code_point << 6 | (next & 0x3F);
    }
    at += length;
    if (code_point < 0x80) {
      bytes += static_cast<char>(code_point);
      continue;
    }
    std::optional<uint8_t> byte = UnicodeToCp437(code_point);
    if (!byte) return std::nullopt;
    bytes += static_cast<char>(*byte);
  }
  return bytes;
}

// The inverse of DosBytesOf for names the drive creates: byte 0x82 is stored as the two bytes C3
// A9, so a later look-up decodes it to the same DOS name.
std::string HostNameOf(std::string_view dos) {
  std::string host;
  for (char c : dos) {
    const auto byte = static_cast<uint8_t>(c);
    if (byte < 0x80) host += c;
    else AppendUtf8(host, Cp437ToUnicode(byte));
  }
  return host;
}

uint64_t SizeOf(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 ? static_cast<uint64_t>(st.st_size) : 0;
}

// Declared ahead because HostFile's stamp methods use both before their definitions below.
void DosTimeOf(time_t when, uint16_t& time, uint16_t& date);
time_t HostTimeOf(uint16_t time, uint16_t date);

// An open host file. The file pointer is the object's own, and data moves with pread and pwrite,
// so a seek costs no host call and a read one.
class HostFile : public DriveFile {
 public:
  // Takes ownership of `fd`, which the destructor closes. Sharing the limit keeps it alive for a
  // file that outlives its drive, and lets a limit set later apply to files already open.
  HostFile(int fd, std::shared_ptr<SpaceLimit> limit) : fd_(fd), limit_(std::move(limit)) {}
  ~HostFile() override { ::close(fd_); }

  uint16_t Read(std::span<uint8_t> into, uint32_t& count) override {
    count = 0;
    // pread may deliver less than asked, so the loop goes on until the buffer is full or the file
    // ends. Reaching the end is no error: the result is 0 with a short `count`, or a count of 0
    // when the position is already at or past the end.
    while (count < into.size()) {
      ssize_t n = ::pread(fd_, into.data() + count, into.size() - count, Offset(count));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return error::kAccessDenied;
      if (n == 0) break;
      count += static_cast<uint32_t>(n);
    }
    // The position moves only after the whole transfer has succeeded; a host error returns earlier
    // and leaves it where it was.
    position_ += count;
    return 0;
  }
  uint16_t Write(std::span<const uint8_t> from, uint32_t& count) override {
    count = 0;
    size_t allowed = from.size();
    uint64_t size = 0;
    if (limit_->free_bytes) {
      size = SizeOf(fd_);
      // Only growth takes room; what does not fit is not written.
      uint64_t room_end = size + *limit_->free_bytes;
      // With a size of 1000 and 100 bytes free, room ends at 1100. A write of 200 bytes at
      // position 1050 is therefore cut to 50, and one at 1100 or beyond writes nothing.
      allowed = position_ >= room_end
                    ? 0
                    : static_cast<size_t>(std::min<uint64_t>(allowed, room_end - position_));
    }
    while (count < allowed) {
      ssize_t n = ::pwrite(fd_, from.data() + count, allowed - count, Offset(count));
      if (n < 0 && errno == EINTR) continue;
      // A full disk ends the write short, as DOS reports it: fewer bytes than asked, no error.
      if (n < 0) {
        if (errno != ENOSPC) return error::kAccessDenied;
        break;
      }
      count += static_cast<uint32_t>(n);
    }
    // Charges the growth of the file, not the bytes written: overwriting costs nothing, while a
    // gap left by seeking past the end is paid for too. The 50 bytes written at 1050 into a file
    // of 1000 use up 1050 + 50 - 1000 = 100.
    if (limit_->free_bytes && position_ + count > size) limit_->Use(position_ + count - size);
    position_ += count;
    return 0;
  }
  uint16_t Position(uint64_t& position) override {
    position = position_;
    return 0;
  }
  uint16_t SetPosition(uint64_t position) override {
    // Seeking past the end of the file is allowed. The bound is what the signed off_t can hold,
    // since a larger value would turn negative when Offset converts it.
    if (position > static_cast<uint64_t>(std::numeric_limits<off_t>::max()))
      return error::kSeekError;
    position_ = position;
    return 0;
  }
  uint16_t Size(uint64_t& size) override {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return error::kAccessDenied;
    size = static_cast<uint64_t>(st.st_size);
    return 0;
  }
  uint16_t Truncate() override {
    uint64_t size = SizeOf(fd_);
    // Also lengthens the file when the position lies beyond its end, which is why the budget is
    // adjusted in either direction. The old size has to be read before this call.
    if (::ftruncate(fd_, static_cast<off_t>(position_)) != 0) return error::kAccessDenied;
    if (position_ < size) limit_->GiveBack(size - position_);
    if (position_ > size) limit_->Use(position_ - size);
    return 0;
  }
  uint16_t GetStamp(uint16_t& time, uint16_t& date) override {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return error::kAccessDenied;
    DosTimeOf(st.st_mtime, time, date);
    return 0;
  }
  uint16_t SetStamp(uint16_t time, uint16_t date) override {
    // The first element is the access time, which UTIME_OMIT leaves alone; only the time of the
    // last write is set.
    struct timespec times[2] = {{0, UTIME_OMIT}, {HostTimeOf(time, date), 0}};
    return ::futimens(fd_, times) == 0 ? 0 : error::kAccessDenied;
  }

 private:
  off_t Offset(uint32_t done) const { return static_cast<off_t>(position_ + done); }

  int fd_;
  uint64_t position_ = 0;
  std::shared_ptr<SpaceLimit> limit_;
};

void DosTimeOf(time_t when, uint16_t& time, uint16_t& date) {
  struct tm local {};
  localtime_r(&when, &local);
  // The packed form counts years from 1980, so an earlier host time is shown as midnight on 1
  // January 1980 instead of a negative year.
  if (local.tm_year < 80) {
    time = 0;
    date = (1 << 5) | 1;
    return;
  }
  // Five bits of hours, six of minutes and five of two-second units: 13:45:30 packs to 13 << 11 |
  // 45 << 5 | 15 = 0x6DAF. An odd second is rounded down.
  time = static_cast<uint16_t>(local.tm_hour << 11 | local.tm_min << 5 | local.tm_sec / 2);
  // The year has seven bits, so anything after 2107 is held at 127. tm_mon counts from 0 and DOS
  // months from 1.
  date = static_cast<uint16_t>((std::min(local.tm_year - 80, 127)) << 9 | (local.tm_mon + 1) << 5 |
                               local.tm_mday);
}

// The host time of a packed DOS date and time, read as local time.
time_t HostTimeOf(uint16_t time, uint16_t date) {
  struct tm local {};
  local.tm_year = 80 + (date >> 9);
  // Out-of-range fields are not rejected; mktime normalizes them. A date word of 0 means month -1
  // and day 0 of 1980 here, which becomes 30 November 1979, and DosTimeOf then shows that as 1
  // January 1980.
  local.tm_mon = ((date >> 5) & 0x0F) - 1;
  local.tm_mday = date & 0x1F;
  local.tm_hour = time >> 11;
  local.tm_min = (time >> 5) & 0x3F;
  local.tm_sec = (time & 0x1F) * 2;
  // Lets mktime work out whether daylight saving time applied on that date, as the packed form
  // does not record it.
  local.tm_isdst = -1;
  return mktime(&local);
}

// The owner's write bit alone stands for DOS's read-only attribute. It is tested as a mode bit, so
// the answer does not depend on which user the host process runs as.
bool IsWritable(const struct stat& st) { return st.st_mode & S_IWUSR; }

}  // namespace

HostFolderDrive::HostFolderDrive(fs::path folder, bool read_only)
    : folder_(std::move(folder)), read_only_(read_only), limit_(std::make_shared<SpaceLimit>()) {}

HostFolderDrive::~HostFolderDrive() = default;

void HostFolderDrive::LimitFreeSpace(std::optional<uint64_t> free_bytes) {
  limit_->free_bytes = free_bytes;
}

// Asked of the host on every call, so a folder that disappears makes the drive not ready and one
// that returns makes it ready again.
bool HostFolderDrive::IsReady() const {
  std::error_code ec;
  return fs::is_directory(folder_, ec);
}

// Examines only the entry itself. The directories above it were checked in the same way when
// LookUp found them, one per component. A link that cannot be resolved, such as one whose target
// is gone, counts as unreachable.
bool HostFolderDrive::Reachable(const fs::path& entry) const {
  std::error_code ec;
  if (!fs::is_symlink(fs::symlink_status(entry, ec))) return true;
  fs::path target = fs::canonical(entry, ec);
  if (ec) return false;
  fs::path root = fs::canonical(folder_, ec);
  if (ec) return false;
  // Compares whole path components: the target is inside when every component of the root matches
  // its beginning. A plain string prefix would wrongly accept a sibling folder "games2" for the
  // root "games".
  auto [root_end, unused] = std::mismatch(root.begin(), root.end(), target.begin(), target.end());
  return root_end == root.end();
}

// Scans the whole directory unless an exact match turns up. A match that differs only in case
// beats a match with the 8.3 cut, whichever the host lists first; within each kind the first
// reachable one is kept. A directory that cannot be read gives the same empty result as a missing
// name.
std::string HostFolderDrive::LookUp(const fs::path& directory, std::string_view name) const {
  if (name.empty()) return {};
  std::string wanted = UpperCase(name);
  // Lets a long name reach the entry that was created from it: "longfilename.txt" also matches
  // LONGFILE.TXT.
  std::string short_wanted = UpperCase(TruncateToShortName(name));
  std::string folded, cut;
  std::error_code ec;
  for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
    std::string host = it->path().filename().string();
    std::optional<std::string> dos = DosBytesOf(host);
    if (!dos) continue;
    if (*dos == name) {
      if (Reachable(it->path())) return host;
      continue;
    }
    std::string upper = UpperCase(*dos);
    if (folded.empty() && upper == wanted && Reachable(it->path())) folded = host;
    if (cut.empty() && upper == short_wanted && Reachable(it->path())) cut = host;
  }
  return !folded.empty() ? folded : cut;
}

uint16_t HostFolderDrive::ResolveParent(const DrivePath& path, fs::path& parent,
                                        DrivePath* host_names) const {
  parent = folder_;
  // Written as i + 1 < size because size() - 1 would wrap for an empty path. The last component is
  // left to the caller, since it may not exist yet.
  for (size_t i = 0; i + 1 < path.size(); ++i) {
    std::string host = LookUp(parent, path[i]);
    std::error_code ec;
    if (host.empty() || !fs::is_directory(parent / host, ec)) return error::kPathNotFound;
    parent /= host;
    if (host_names) host_names->push_back(host);
  }
  return 0;
}

uint16_t HostFolderDrive::ResolveEntry(const DrivePath& path, fs::path& entry,
                                       DrivePath* host_names) const {
  // An empty path is the root itself. Calls that must not touch the root test for it themselves.
  if (path.empty()) {
    entry = folder_;
    return 0;
  }
  fs::path parent;
  if (uint16_t err = ResolveParent(path, parent, host_names)) return err;
  std::string host = LookUp(parent, path.back());
  if (host.empty()) return error::kFileNotFound;
  entry = parent / host;
  if (host_names) host_names->push_back(host);
  return 0;
}

// Cuts and upper-cases first and validates the result, so an overlong name is shortened and not
// refused.
std::string HostFolderDrive::NewName(std::string_view name) {
  std::string cut = UpperCase(TruncateToShortName(name));
  return IsValidShortName(cut) ? HostNameOf(cut) : std::string();
}

uint16_t HostFolderDrive::Open(const DrivePath& path, bool for_writing,
                               std::unique_ptr<DriveFile>& file) {
  fs::path entry;
  if (uint16_t err = ResolveEntry(path, entry)) return err;
  struct stat st {};
  if (::stat(entry.c_str(), &st) != 0) return error::kFileNotFound;
  // A directory, a named pipe, a socket or a device is no file DOS can open.
  if (!S_ISREG(st.st_mode)) return error::kAccessDenied;
  if (for_writing && !IsWritable(st)) return error::kAccessDenied;
  // On a read-only drive an open for writing still succeeds, but with a descriptor that can only
  // read.
  int flags = (for_writing && !read_only_) ? O_RDWR : O_RDONLY;
  int fd = -1;
  uint16_t err = OpenRegularFile(entry, flags, error::kFileNotFound, fd);
  // Covers a file the host lets this user write but not read: the open for both fails, and one for
  // writing alone may still work.
  if (err && flags == O_RDWR) err = OpenRegularFile(entry, O_WRONLY, error::kFileNotFound, fd);
  if (err) return err;
  file = std::make_unique<HostFile>(fd, limit_);
  return 0;
}

uint16_t HostFolderDrive::Create(const DrivePath& path, uint8_t attributes, bool only_new,
                                 std::unique_ptr<DriveFile>& file) {
  if (path.empty()) return error::kAccessDenied;
  fs::path parent;
  if (uint16_t err = ResolveParent(path, parent)) return err;
  std::string host = LookUp(parent, path.back());
  int fd = -1;
  if (!host.empty() && only_new) return error::kFileExists;
  if (!host.empty()) {
    struct stat st {};
    if (::stat((parent / host).c_str(), &st) != 0 || !S_ISREG(st.st_mode) || !IsWritable(st)) {
      return error::kAccessDenied;
    }
    // Truncates while opening, so `st` from just above is the only record of the old size that is
    // given back to the budget below.
    if (uint16_t err = OpenRegularFile(parent / host, O_RDWR | O_TRUNC, error::kPathNotFound, fd))
      return err;
    limit_->GiveBack(static_cast<uint64_t>(st.st_size));
  } else {
    host = NewName(path.back());
    if (host.empty()) return error::kPathNotFound;
    // O_EXCL makes the host refuse a name that appeared after the look-up, so another program's
    // new file is never truncated here. That case comes back as EEXIST and is sorted out below.
    fd = ::open((parent / host).c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  }
  if (fd < 0 && errno == EEXIST) return only_new ? error::kFileExists : error::kAccessDenied;
  if (fd < 0) return ErrorOfErrno(errno, error::kPathNotFound);
  // The write bits are taken away only after the open. Host permissions are checked at open time,
  // so the program creating a read-only file can still fill it through this handle. Other
  // attributes are not stored.
  if (attributes & attribute::kReadOnly) {
    struct stat st {};
    if (::fstat(fd, &st) == 0) ::fchmod(fd, st.st_mode & ~(S_IWUSR | S_IWGRP | S_IWOTH));
  }
  file = std::make_unique<HostFile>(fd, limit_);
  return 0;
}

uint16_t HostFolderDrive::Delete(const DrivePath& path) {
  fs::path entry;
  if (uint16_t err = ResolveEntry(path, entry)) return err;
  struct stat st {};
  // lstat looks at a link and not at its target: unlink removes just the link, so the target's
  // write bit does not matter and no room is given back.
  if (::lstat(entry.c_str(), &st) != 0) return error::kFileNotFound;
  if (S_ISDIR(st.st_mode) || (!S_ISLNK(st.st_mode) && !IsWritable(st))) return error::kAccessDenied;
  if (::unlink(entry.c_str()) != 0) return ErrorOfErrno(errno);
  if (S_ISREG(st.st_mode)) limit_->GiveBack(static_cast<uint64_t>(st.st_size));
  return 0;
}

uint16_t HostFolderDrive::Rename(const DrivePath& from, const DrivePath& to) {
  fs::path source;
  if (uint16_t err = ResolveEntry(from, source)) return err;
  if (to.empty()) return error::kAccessDenied;
  fs::path target_parent;
  if (uint16_t err = ResolveParent(to, target_parent)) return err;
  // The look-up ignores case, so renaming "readme.txt" to "README.TXT" finds the source itself and
  // is denied.
  if (!LookUp(target_parent, to.back()).empty()) return error::kAccessDenied;
  std::string host = NewName(to.back());
  if (host.empty()) return error::kAccessDenied;
  return RenameWithoutReplacing(source, target_parent / host);
}

uint16_t HostFolderDrive::GetAttributes(const DrivePath& path, uint8_t& attributes) {
  fs::path entry;
  if (uint16_t err = ResolveEntry(path, entry)) return err;
  struct stat st {};
  if (::stat(entry.c_str(), &st) != 0) return error::kFileNotFound;
  attributes = S_ISDIR(st.st_mode) ? attribute::kDirectory : attribute::kArchive;
  if (!IsWritable(st)) attributes |= attribute::kReadOnly;
  return 0;
}

uint16_t HostFolderDrive::SetAttributes(const DrivePath& path, uint8_t attributes) {
  if (attributes & (attribute::kVolume | attribute::kDirectory)) return error::kAccessDenied;
  fs::path entry;
  if (uint16_t err = ResolveEntry(path, entry)) return err;
  struct stat st {};
  if (::stat(entry.c_str(), &st) != 0) return error::kFileNotFound;
  if (S_ISDIR(st.st_mode)) return error::kAccessDenied;
  // Keeps the permission bits and drops the file type. Clearing read-only restores just the
  // owner's bit, the one IsWritable tests: 0664 becomes 0444 when set and 0644 when cleared again.
  mode_t mode = st.st_mode & 07777;
  // Only the read-only bit has a host form; hidden, system and archive are accepted and dropped.
  if (attributes & attribute::kReadOnly) {
    mode &= ~(S_IWUSR | S_IWGRP | S_IWOTH);
  } else {
    mode |= S_IWUSR;
  }
  return ::chmod(entry.c_str(), mode) == 0 ? 0 : error::kAccessDenied;
}

uint16_t HostFolderDrive::MakeDirectory(const DrivePath& path) {
  if (path.empty()) return error::kAccessDenied;
  fs::path parent;
  if (uint16_t err = ResolveParent(path, parent)) return err;
  if (!LookUp(parent, path.back()).empty()) return error::kAccessDenied;
  std::string host = NewName(path.back());
  if (host.empty()) return error::kPathNotFound;
  return ::mkdir((parent / host).c_str(), 0777) == 0 ? 0
                                                     : ErrorOfErrno(errno, error::kPathNotFound);
}

uint16_t HostFolderDrive::RemoveDirectory(const DrivePath& path) {
  if (path.empty()) return error::kAccessDenied;
  fs::path entry;
  uint16_t err = ResolveEntry(path, entry);
  // Whatever failed in resolving, a missing directory is reported as "path not found", even where
  // ResolveEntry says "file not found" for the last component.
  if (err) return error::kPathNotFound;
  std::error_code ec;
  // A link to a directory is refused although it can be entered, because is_directory follows
  // links and rmdir does not.
  if (fs::is_symlink(fs::symlink_status(entry, ec)) || !fs::is_directory(entry, ec))
    return error::kPathNotFound;
  if (!fs::is_empty(entry, ec)) return error::kAccessDenied;
  return ::rmdir(entry.c_str()) == 0 ? 0 : error::kAccessDenied;
}

uint16_t HostFolderDrive::FindDirectory(const DrivePath& path, DrivePath& host_names) {
  fs::path entry;
  // The names are appended during the walk, so after a failure the list may hold the part that was
  // found; it is meaningful only when the result is 0.
  host_names.clear();
  if (ResolveEntry(path, entry, &host_names) != 0) return error::kPathNotFound;
  std::error_code ec;
  if (!fs::is_directory(entry, ec)) return error::kPathNotFound;
  return 0;
}

uint16_t HostFolderDrive::List(const DrivePath& directory, std::vector<DirectoryEntry>& entries) {
  entries.clear();
  fs::path folder;
  std::error_code ec;
  if (ResolveEntry(directory, folder) != 0 || !fs::is_directory(folder, ec))
    return error::kPathNotFound;

  // Returns false when the entry cannot be examined, for instance because it vanished after the
  // directory was read. Such an entry is left out and the listing still succeeds.
  auto describe = [](const fs::path& at, std::string host, std::string dos, DirectoryEntry& out) {
    struct stat st {};
    if (::stat(at.c_str(), &st) != 0) return false;
    out.host_name = std::move(host);
    out.dos_name = std::move(dos);
    out.attributes = S_ISDIR(st.st_mode) ? attribute::kDirectory : attribute::kArchive;
    if (!IsWritable(st)) out.attributes |= attribute::kReadOnly;
    // DOS has 32 bits for a size, so a larger file is listed as 0xFFFFFFFF and not with its size
    // wrapped around.
    out.size =
        S_ISDIR(st.st_mode) ? 0 : static_cast<uint32_t>(std::min<uint64_t>(st.st_size, UINT32_MAX));
    DosTimeOf(st.st_mtime, out.time, out.date);
    return true;
  };

  // The root has no dot entries, which also means the parent described for ".." is never above the
  // drive's folder.
  if (!directory.empty()) {
    for (const char* dots : {".", ".."}) {
      DirectoryEntry entry;
      if (describe(dots[1] ? folder.parent_path() : folder, dots, dots, entry))
        entries.push_back(entry);
    }
  }
  // Host order is arbitrary; listing by name keeps find first/next stable between calls. Of two
  // names that differ only in case, the one already in upper case is the one DOS shows.
  std::map<std::string, std::string> by_dos_name;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string host = it->path().filename().string();
    std::optional<std::string> bytes = DosBytesOf(host);
    if (!bytes) continue;
    std::string dos = UpperCase(*bytes);
    if (!IsValidShortName(dos) || !Reachable(it->path())) continue;
    auto [slot, added] = by_dos_name.emplace(dos, host);
    const bool upper = *bytes == dos;
    // An upper-case host name always takes the slot. Between two others the one that sorts first
    // does, so the choice does not depend on host order: "Readme.txt" wins over "readme.txt", and
    // README.TXT over both.
    if (!added && (upper || (DosBytesOf(slot->second) != dos && host < slot->second)))
      slot->second = host;
  }
  for (auto& [dos, host] : by_dos_name) {
    DirectoryEntry entry;
    if (describe(folder / host, host, dos, entry)) entries.push_back(std::move(entry));
  }
  return 0;
}

uint16_t HostFolderDrive::Space(uint64_t& total_bytes, uint64_t& free_bytes) {
  struct statvfs vfs {};
  if (::statvfs(folder_.c_str(), &vfs) != 0) return error::kNotReady;
  total_bytes = static_cast<uint64_t>(vfs.f_blocks) * vfs.f_frsize;
  // Counts the blocks open to ordinary users, without those the file system reserves. A set limit
  // can only lower this figure, and the total stays that of the host.
  free_bytes = static_cast<uint64_t>(vfs.f_bavail) * vfs.f_frsize;
  if (limit_->free_bytes) free_bytes = std::min(free_bytes, *limit_->free_bytes);
  return 0;
}

}  // namespace pc::dos
