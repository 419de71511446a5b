/*
 * Packs ten registers behind a tag into a fixed-size record and unpacks them again, with one list
 * of fields driving the encoding, the decoding and the copying back, so that the three agree on
 * the order.
 */
#include "platform/command/keyboard_query_record.h"

#include <algorithm>

namespace pc::command {
namespace {

constexpr std::array<uint8_t, 4> kTag = {'L', 'P', 'K', '1'};

// The fields in the order they travel, little-endian.
constexpr uint16_t Registers::*kFields[] = {
    &Registers::ax, &Registers::bx, &Registers::cx, &Registers::dx, &Registers::si,
    &Registers::di, &Registers::bp, &Registers::ds, &Registers::es, &Registers::flags};
static_assert(kTag.size() + 2 * std::size(kFields) == kKeyboardQuerySize);

}  // namespace

KeyboardQueryRecord EncodeKeyboardQuery(const Registers& regs) {
  KeyboardQueryRecord record{};
  std::copy(kTag.begin(), kTag.end(), record.begin());
  size_t at = kTag.size();
  for (uint16_t Registers::*field : kFields) {
    // Low byte first: AX = 1234h lands at offsets 4 and 5 as 34h, 12h.
    record[at++] = static_cast<uint8_t>(regs.*field);
    record[at++] = static_cast<uint8_t>(regs.*field >> 8);
  }
  return record;
}

std::optional<Registers> DecodeKeyboardQuery(std::span<const uint8_t> bytes) {
  // The size is checked first, so the tag is not compared past the end of a short message.
  if (bytes.size() != kKeyboardQuerySize || !std::equal(kTag.begin(), kTag.end(), bytes.begin())) {
    return std::nullopt;
  }
  Registers regs;
  size_t at = kTag.size();
  for (uint16_t Registers::*field : kFields) {
    regs.*field = static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
    at += 2;
  }
  return regs;
}

void TakeAnswer(const Registers& answer, Registers& regs) {
  for (uint16_t Registers::*field : kFields) regs.*field = answer.*field;
}

}  // namespace pc::command
