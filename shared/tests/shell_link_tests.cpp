// The shell link against a shell service in machine memory: what it accepts, what the first link
// writes into the shared block, and what every later link leaves alone.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "issue/shell_service.h"
#include "platform/dos/tests/dos_test_fixture.h"
#include "shared/shell_blocks.h"
#include "shared/shell_link.h"

namespace shared {
namespace {

namespace block = shared_block;
using pc::dos::ProcessContext;

class ShellLinkTest : public pc::dos::DosTest {
 protected:
  void StartShell(issue::ShellSettings settings = {}) {
    service.emplace(machine, issue::ShellService::kUpperMemoryArea, settings);
  }
  uint8_t Shared(uint16_t offset) {
    return machine.memory().Read8(service->shared_block() + offset);
  }
  void SetShared(uint16_t offset, uint8_t value) {
    machine.memory().Write8(service->shared_block() + offset, value);
  }
  std::array<uint8_t, block::kSize> SharedBlock() {
    std::array<uint8_t, block::kSize> bytes{};
    machine.memory().ReadBlock(service->shared_block(), bytes.data(), bytes.size());
    return bytes;
  }
  // Links once in a program of its own; the body then runs while the link is up.
  bool Link(int16_t mode, const std::function<void(ShellLink&)>& body = {}) {
    bool linked = false;
    Run([&](ProcessContext& context) {
      ShellLink link(context);
      linked = link.LinkToShell(mode);
      EXPECT_EQ(link.linked(), linked);
      if (linked && body) body(link);
      return 0;
    });
    return linked;
  }

  std::optional<issue::ShellService> service;
};

TEST_F(ShellLinkTest, VectorZeroIsNoShell) {
  machine.SetVector(kShellVector, {0, 0});
  // Calling through a zero vector would jump to 0000:0000, where no code is: a machine fault.
  EXPECT_FALSE(Link(0));
}

TEST_F(ShellLinkTest, OnlyTheExactSignatureIsTheShell) {
  for (std::string signature : {"QUILLBOX", "QuillBoy", "quillbox"}) {
    SCOPED_TRACE(signature);
    StartShell({.issue_number = 7});
    machine.memory().WriteBlock(service->signature_block(), signature.data(), 8);
    auto before = SharedBlock();
    EXPECT_FALSE(Link(0));
    EXPECT_EQ(service->calls(kShellSignatureBlockFunction), 1);
    EXPECT_EQ(service->calls(kShellSharedBlockFunction), 0) << "the shared block was asked for";
    EXPECT_EQ(SharedBlock(), before);
    service.reset();
  }
}

TEST_F(ShellLinkTest, FirstLinkInitialisesTheSharedBlock) {
  struct Case {
    int16_t mode;
    uint8_t byte2_before, byte2_after;
  };
  for (Case c : {Case{0, 0, 2}, Case{1, 0, 3}, Case{2, 0, 2}, Case{-1, 0, 2}, Case{0, 5, 5},
                 Case{1, 5, 5}}) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode << ", byte 2 " << int{c.byte2_before});
    StartShell({.issue_number = 9, .drive_mode = 2, .disk_swap = 1});
    SetShared(block::kFirstLinkMode, c.byte2_before);
    SetShared(block::kByte3, 0x55);
    SetShared(0, 0xAA);
    SetShared(5, 0xBB);
    ASSERT_TRUE(Link(c.mode));
    EXPECT_EQ(Shared(block::kFirstLinkMode), c.byte2_after);
    EXPECT_EQ(Shared(block::kByte3), 0);
    EXPECT_EQ(Shared(block::kByte4), 4);
    EXPECT_EQ(Shared(block::kFlags), 0x10);
    // The shell's own bytes and its settings stay as they were.
    EXPECT_EQ(Shared(0), 0xAA);
    EXPECT_EQ(Shared(5), 0xBB);
    EXPECT_EQ(Shared(block::kIssueNumber), 9);
    EXPECT_EQ(Shared(block::kDriveMode), 2);
    EXPECT_EQ(Shared(block::kDiskSwap), 1);
    service.reset();
  }
}

TEST_F(ShellLinkTest, LaterLinksLeaveTheSharedBlockAlone) {
  StartShell({.issue_number = 3});
  ASSERT_TRUE(Link(0));
  SetShared(block::kFlags, 0x10 | 0x81);
  SetShared(block::kByte3, 7);
  SetShared(block::kFirstLinkMode, 0);
  SetShared(block::kByte4, 1);
  auto before = SharedBlock();
  ASSERT_TRUE(Link(1));
  EXPECT_EQ(SharedBlock(), before);
  EXPECT_EQ(service->calls(kShellSharedBlockFunction), 2);
}

TEST_F(ShellLinkTest, ReadsTheBlocksThroughTheKeptAddresses) {
  StartShell({.issue_number = 200, .drive_mode = 3, .disk_swap = 1});
  service->SetItemTitle("Cars and the people who love them");
  ASSERT_TRUE(Link(0, [&](ShellLink& link) {
    EXPECT_EQ(link.ShellIssueNumber(), 200);
    EXPECT_EQ(link.ShellDriveMode(), 3);
    EXPECT_TRUE(link.ShellDiskSwap());
    EXPECT_TRUE(link.ShellLinked());
    EXPECT_EQ(link.ShellItemTitle(), "Cars and the people who love them");
    // The shell may change its blocks while the program runs; the link reads them afresh.
    SetShared(block::kIssueNumber, 12);
    service->SetItemTitle("");
    EXPECT_EQ(link.ShellIssueNumber(), 12);
    EXPECT_EQ(link.ShellItemTitle(), "");
  }));
}

TEST_F(ShellLinkTest, DiskSwapOnlyForExactlyOne) {
  StartShell();
  for (auto [value, swap] :
       {std::pair<uint8_t, bool>{0, false}, {1, true}, {2, false}, {0x81, false}, {0xFF, false}}) {
    SetShared(block::kDiskSwap, value);
    Link(0, [&](ShellLink& link) {
      EXPECT_EQ(link.ShellDiskSwap(), swap) << "byte 9 = " << int{value};
    });
  }
}

TEST_F(ShellLinkTest, ItemTitleEndsAtTheZeroAndKeeps255) {
  StartShell();
  // A title somewhere else in memory, longer than a string can hold, without a zero for a while.
  const pc::FarPtr long_title{0xD100, 0};
  machine.memory().Fill(long_title.Linear(), 'x', 400);
  machine.memory().WriteFar(service->signature_block() + signature_block::kTitleAddressOffset,
                            long_title);
  Link(0, [](ShellLink& link) { EXPECT_EQ(link.ShellItemTitle(), std::string(255, 'x')); });
  machine.memory().Write8(long_title, 0);
  Link(0, [](ShellLink& link) { EXPECT_EQ(link.ShellItemTitle(), ""); });
  machine.memory().WriteString(long_title, "Na\x8Cve \xE1 title");
  Link(0, [](ShellLink& link) { EXPECT_EQ(link.ShellItemTitle(), "Na\x8Cve \xE1 title"); });
}

}  // namespace
}  // namespace shared
