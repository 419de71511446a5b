#pragma once
// The two blocks the issue shell shares with the programs it starts, as both sides lay them out.
// The programs reach them by far address through the shell's service on interrupt 60h; they read
// the signature block and read and write single bytes of the shared block.

#include <cstdint>
#include <string_view>

namespace shared {

inline constexpr uint8_t kShellVector = 0x60;

// Functions of the shell service (AH); the answer is a far address in ES:BX.
inline constexpr uint8_t kShellSharedBlockFunction = 0;
inline constexpr uint8_t kShellSignatureBlockFunction = 2;

// The signature block: eight letters, nine bytes the programs never read, then the far address
// (offset, segment) of the zero-terminated item title.
namespace signature_block {
inline constexpr std::string_view kSignature = "QuillBox";
inline constexpr uint16_t kSignatureOffset = 0;
inline constexpr uint16_t kTitleAddressOffset = 17;
inline constexpr uint16_t kSize = 21;
}  // namespace signature_block

// The shared block: bytes 0, 1 and 5 are the shell's own.
namespace shared_block {
inline constexpr uint16_t kFirstLinkMode = 2;  // 0 until the first link sets it to 2 (3 in mode 1)
inline constexpr uint16_t kByte3 = 3;          // 0 after the first link
inline constexpr uint16_t kByte4 = 4;          // 4 after the first link
inline constexpr uint16_t kFlags = 6;          // bit 4: a program has linked to this shell
inline constexpr uint16_t kIssueNumber = 7;
inline constexpr uint16_t kDriveMode = 8;  // 2: disk 1 and disk 2 in two floppy drives
inline constexpr uint16_t kDiskSwap = 9;   // 1: check which disk is inserted before reading
inline constexpr uint16_t kSize = 10;

inline constexpr uint8_t kLinkedFlag = 0x10;
inline constexpr uint8_t kTwoDriveMode = 2;
inline constexpr uint8_t kDiskSwapOn = 1;
}  // namespace shared_block

}  // namespace shared
