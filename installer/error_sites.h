#pragma once
// The installer's run-time errors (the report itself is shared/runtime_error.h): its own error
// numbers beside DOS's, and the fixed place of each operation that can fail.

#include <cstdint>
#include <variant>

#include "platform/machine/far_ptr.h"
#include "shared/runtime_error.h"

namespace installer {

inline constexpr uint16_t kShortRead = 100;    // a read delivered fewer bytes than demanded
inline constexpr uint16_t kDiskFull = 101;     // a write took fewer bytes than it was given
inline constexpr uint16_t kOutOfMemory = 203;  // no free block is large enough

// Where each failing operation stands in the program: the location the report names. Fixed
// addresses, one per call site, so that a report tells which operation failed.
namespace site {
inline constexpr pc::FarPtr kOpenCatalogue{0x0001, 0x0012};
inline constexpr pc::FarPtr kSeekCatalogue{0x0001, 0x0034};
inline constexpr pc::FarPtr kReadCatalogue{0x0001, 0x0056};
inline constexpr pc::FarPtr kCatalogueMemory{0x0001, 0x0078};
inline constexpr pc::FarPtr kCloseCatalogue{0x0001, 0x009A};
inline constexpr pc::FarPtr kParseCatalogue{0x0001, 0x00BC};
inline constexpr pc::FarPtr kCopyMemory{0x0002, 0x0012};
inline constexpr pc::FarPtr kOpenSource{0x0002, 0x0034};
inline constexpr pc::FarPtr kCreateDestination{0x0002, 0x0056};
inline constexpr pc::FarPtr kReadSource{0x0002, 0x0078};
inline constexpr pc::FarPtr kWriteDestination{0x0002, 0x009A};
inline constexpr pc::FarPtr kCloseSource{0x0002, 0x00BC};
inline constexpr pc::FarPtr kCloseDestination{0x0002, 0x00DE};
inline constexpr pc::FarPtr kRefusedName{0x0002, 0x0100};
}  // namespace site

using shared::EndWithRuntimeError;
using shared::RuntimeError;

// Either what an operation produced or the run-time error it failed with.
template <class T>
using Outcome = std::variant<T, RuntimeError>;

}  // namespace installer
