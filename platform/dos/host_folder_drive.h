#pragma once
// A drive over a host folder. Names are looked up without regard to letter case (an exact-case
// match wins when two host names differ only in case), a long name given by a program reaches a
// host entry by its exact name or by its 8.3 cut, and names the drive creates are stored in upper
// case as DOS writes them. Only entries with valid 8.3 names are listed. Nothing outside the folder
// is reachable: paths arrive without "..", and a symbolic link counts only when it points inside.

#include <filesystem>
#include <memory>

#include "platform/dos/drive.h"

namespace pc::dos {

struct SpaceLimit;

class HostFolderDrive : public Drive {
 public:
  HostFolderDrive(std::filesystem::path folder, bool read_only);
  ~HostFolderDrive() override;

  bool IsReady() const override;
  bool read_only() const override { return read_only_; }

  uint16_t Open(const DrivePath& path, bool for_writing, std::unique_ptr<DriveFile>& file) override;
  uint16_t Create(const DrivePath& path, uint8_t attributes, bool only_new,
                  std::unique_ptr<DriveFile>& file) override;
  uint16_t Delete(const DrivePath& path) override;
  uint16_t Rename(const DrivePath& from, const DrivePath& to) override;
  uint16_t GetAttributes(const DrivePath& path, uint8_t& attributes) override;
  uint16_t SetAttributes(const DrivePath& path, uint8_t attributes) override;
  uint16_t MakeDirectory(const DrivePath& path) override;
  uint16_t RemoveDirectory(const DrivePath& path) override;
  uint16_t FindDirectory(const DrivePath& path, DrivePath& host_names) override;
  uint16_t List(const DrivePath& directory, std::vector<DirectoryEntry>& entries) override;
  uint16_t Space(uint64_t& total_bytes, uint64_t& free_bytes) override;
  void LimitFreeSpace(std::optional<uint64_t> free_bytes) override;

 private:
  // The host entry for `name` in `directory`, or an empty string.
  std::string LookUp(const std::filesystem::path& directory, std::string_view name) const;
  bool Reachable(const std::filesystem::path& entry) const;
  // The host directory holding the last component (error 3 when it does not exist).
  uint16_t ResolveParent(const DrivePath& path, std::filesystem::path& parent,
                         DrivePath* host_names = nullptr) const;
  // The host entry itself (error 2 when the last component is missing, 3 when a parent is).
  uint16_t ResolveEntry(const DrivePath& path, std::filesystem::path& entry,
                        DrivePath* host_names = nullptr) const;
  // The host name a new entry gets, or an empty string for a name DOS cannot store.
  static std::string NewName(std::string_view name);

  std::filesystem::path folder_;
  bool read_only_;
  std::shared_ptr<SpaceLimit> limit_;
};

}  // namespace pc::dos
