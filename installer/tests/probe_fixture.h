#pragma once
// The installer's file operations run as the body of a small probe program in a headless PC
// whose drive C: is a fresh host folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/pc/headless_pc.h"

namespace installer::testing {

using ProbeBody = std::function<int(pc::dos::ProcessContext&)>;

class ProbeTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs the body as C:\PROBE.EXE until it ends; the value is its exit code.
  int RunProbe(ProbeBody body);

  // Takes free memory in the probe until only `bytes` (whole paragraphs) are left.
  static void LeaveFreeMemory(pc::dos::ProcessContext& context, uint32_t bytes);

  void WriteFile(const std::string& name, const std::string& bytes) const;
  std::string ReadFile(const std::string& name) const;
  bool FileExists(const std::string& name) const;

  std::filesystem::path folder_;
  pc::HeadlessPcConfig config_;
  pc::dos::ProgramTable programs_;
  std::unique_ptr<pc::HeadlessPc> pc_;
};

}  // namespace installer::testing
