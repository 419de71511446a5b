#pragma once
// Packing a screen plane with the run-length scheme of packed screens (shared/packed_screen.h), on
// the host at build time. Inside the PC, ShowPackedScreen unpacks straight into video memory.

#include <cstdint>
#include <span>
#include <vector>

namespace shared::tools {

// Runs of three or more equal values become repeat packets (up to 129 values each); everything
// else goes into literal packets of up to 128 values.
std::vector<uint8_t> PackPlane(std::span<const uint8_t> plane);

}  // namespace shared::tools
