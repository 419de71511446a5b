#pragma once
// A DOS drive as the kernel sees it. Paths reach a drive already split into components relative
// to its root, with "." and ".." resolved, so a drive never sees a way out of itself. Failures are
// DOS error codes (0 = success), never exceptions. Whether the drive is ready and whether it may
// be written are asked by the kernel before it touches the drive, because those failures are
// critical errors that the kernel raises itself.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pc::dos {

// Components relative to the drive's root, as the program wrote them (any letter case).
using DrivePath = std::vector<std::string>;

struct DirectoryEntry {
  std::string host_name;  // the name on the host, as it is stored there
  std::string dos_name;   // 8.3 in upper case, "NAME.EXT"; "." and ".." for those entries
  uint8_t attributes = 0;
  uint32_t size = 0;
  uint16_t time = 0;
  uint16_t date = 0;
};

// One open file on a drive. Closing is destruction.
class DriveFile {
 public:
  virtual ~DriveFile() = default;
  virtual uint16_t Read(std::span<uint8_t> into, uint32_t& count) = 0;
  virtual uint16_t Write(std::span<const uint8_t> from, uint32_t& count) = 0;
  // Positions and sizes are 64-bit: a host file may be larger than DOS's 32-bit calls can
  // reach; the kernel decides what fits.
  virtual uint16_t Position(uint64_t& position) = 0;
  virtual uint16_t SetPosition(uint64_t position) = 0;
  virtual uint16_t Size(uint64_t& size) = 0;
  // Makes the current position the end of the file.
  virtual uint16_t Truncate() = 0;
  // Date and time of the last write, in DOS's packed form (as a directory entry holds them).
  virtual uint16_t GetStamp(uint16_t& time, uint16_t& date) = 0;
  virtual uint16_t SetStamp(uint16_t time, uint16_t date) = 0;
};

class Drive {
 public:
  virtual ~Drive() = default;

  virtual bool IsReady() const = 0;
  virtual bool read_only() const = 0;

  // Opening never fails because the drive is read-only: as on a write-protected diskette, only
  // the first write does (the kernel checks that).
  virtual uint16_t Open(const DrivePath& path, bool for_writing,
                        std::unique_ptr<DriveFile>& file) = 0;
  // Creates or truncates; a new name is stored in upper case. With `only_new` an existing entry
  // is left alone and the result is "file exists", decided by the host in one step so that two
  // PCs on one folder can never both create the same file.
  virtual uint16_t Create(const DrivePath& path, uint8_t attributes, bool only_new,
                          std::unique_ptr<DriveFile>& file) = 0;
  virtual uint16_t Delete(const DrivePath& path) = 0;
  virtual uint16_t Rename(const DrivePath& from, const DrivePath& to) = 0;
  virtual uint16_t GetAttributes(const DrivePath& path, uint8_t& attributes) = 0;
  virtual uint16_t SetAttributes(const DrivePath& path, uint8_t attributes) = 0;
  virtual uint16_t MakeDirectory(const DrivePath& path) = 0;
  virtual uint16_t RemoveDirectory(const DrivePath& path) = 0;
  // Resolves a directory to the names it has on the host (for the current directory).
  virtual uint16_t FindDirectory(const DrivePath& path, DrivePath& host_names) = 0;
  // The entries of a directory that DOS can show (valid 8.3 names), in a stable order, "." and
  // ".." first in a subdirectory.
  virtual uint16_t List(const DrivePath& directory, std::vector<DirectoryEntry>& entries) = 0;
  virtual uint16_t Space(uint64_t& total_bytes, uint64_t& free_bytes) = 0;
  // Makes the disk hold no more than `free_bytes` beyond what it holds now (nullopt: as much as
  // the host has), so a test can fill it: writes that grow files use the room up and then end
  // short; deleting and truncating give it back.
  virtual void LimitFreeSpace(std::optional<uint64_t> free_bytes) = 0;
};

}  // namespace pc::dos
