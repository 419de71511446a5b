/*
 * Turns the names programs give into the forms DOS compares: capitals by code page 437, a
 * blank-padded 11-byte field of 8 plus 3, and device numbers. Names are cut at their first dot,
 * and the validity, field, truncation and device functions all build on that cut. A search puts
 * both name and pattern through FcbName, then compares them byte by byte.
 */
#include <algorithm>
#include <cctype>

#include "platform/dos/kernel.h"
#include "platform/knowledge/code_page_437_capitals.h"

namespace pc::dos {

namespace {
bool IsNameCharacter(unsigned char c) {
  if (c >= 0x80) return true;
  if (std::isalnum(c)) return true;
  return std::string_view("!#$%&'()-@^_`{}~").find(static_cast<char>(c)) != std::string_view::npos;
}

// The views point into the caller's text, which must outlive them. "A.B.C" gives "A" and "B.C", so
// a second dot stays visible in the extension.
std::pair<std::string_view, std::string_view> SplitExtension(std::string_view name) {
  size_t dot = name.find('.');
  if (dot == std::string_view::npos) return {name, {}};
  return {name.substr(0, dot), name.substr(dot + 1)};
}
}  // namespace

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(Cp437Capital(static_cast<uint8_t>(c)));
  return upper;
}

bool IsValidShortName(std::string_view name) {
  auto [base, extension] = SplitExtension(name);
  if (base.empty() || base.size() > 8 || extension.size() > 3) return false;
  if (extension.find('.') != std::string_view::npos) return false;
  // "README." has an empty extension and would otherwise pass; the base is known not to be empty
  // here, so back() is defined.
  if (name.back() == '.') return false;
  auto valid = [](std::string_view part) {
    return std::all_of(part.begin(), part.end(),
                       [](char c) { return IsNameCharacter(static_cast<unsigned char>(c)); });
  };
  return valid(base) && valid(extension);
}

std::string FcbName(std::string_view name) {
  std::string fcb(11, ' ');
  // Cut at the first dot, these two would lose their base.
  if (name == "." || name == "..") {
    fcb.replace(0, name.size(), name);
    return fcb;
  }
  auto [base, extension] = SplitExtension(name);
  auto fill = [&](std::string_view part, size_t start, size_t width) {
    for (size_t i = 0; i < width && i < part.size(); ++i) {
      if (part[i] == '*') {
        for (size_t j = i; j < width; ++j) fcb[start + j] = '?';
        return;
      }
      fcb[start + i] = static_cast<char>(Cp437Capital(static_cast<uint8_t>(part[i])));
    }
  };
  fill(base, 0, 8);
  fill(extension, 8, 3);
  return fcb;
}

// Both strings need 11 bytes. A '?' also matches padding, while a blank matches only a blank.
bool MatchesFcbPattern(const std::string& fcb_name, const std::string& fcb_pattern) {
  for (size_t i = 0; i < 11; ++i) {
    if (fcb_pattern[i] != '?' && fcb_pattern[i] != fcb_name[i]) return false;
  }
  return true;
}

std::string TruncateToShortName(std::string_view name) {
  auto [base, extension] = SplitExtension(name);
  std::string cut(base.substr(0, 8));
  if (!extension.empty()) {
    cut += '.';
    // "archive.tar.gz" becomes "archive.tar"; case is kept.
    cut += extension.substr(0, std::min<size_t>(3, extension.find('.')));
  }
  return cut;
}

Device DeviceOfName(std::string_view last_component) {
  // The extension is ignored, so "con.txt" is the console.
  std::string base = UpperCase(SplitExtension(last_component).first);
  if (base == "CON") return Device::kCon;
  if (base == "NUL" || base == "AUX") return Device::kNul;
  if (base == "PRN" || base == "LPT1") return Device::kLpt1;
  if (base == "LPT2") return Device::kLpt2;
  if (base == "LPT3") return Device::kLpt3;
  return Device::kNone;
}

const char* DeviceName(Device device) {
  switch (device) {
    case Device::kCon: return "CON";
    case Device::kNul: return "NUL";
    // LPT1 shares this value, so it comes back as PRN.
    case Device::kLpt1: return "PRN";
    case Device::kLpt2: return "LPT2";
    case Device::kLpt3: return "LPT3";
    case Device::kNone: break;
  }
  return "";
}

}  // namespace pc::dos
