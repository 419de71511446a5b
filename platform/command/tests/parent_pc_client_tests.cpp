// The asking side of the link to a parent PC: it talks only to a socket in a private folder, and
// without an answer the caller's registers stay as they were.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/command/parent_pc_client.h"
#include "tests/support/temp_folder.h"

namespace pc::command {
namespace {

// A parent that listens but never answers.
class SilentParent : public testing::Test {
 protected:
  SilentParent() {
    folder_ = lumenary::testing::MakeTempFolder("parent-pc-test").string();
    path_ = folder_ + "/pc.sock";
    listen_fd_ = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path_.c_str(), sizeof address.sun_path - 1);
    bound_ = ::bind(listen_fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
             ::listen(listen_fd_, 4) == 0;
  }
  ~SilentParent() override {
    ::close(listen_fd_);
    std::filesystem::remove_all(folder_);
  }
  bool Connected() {
    int fd = ::accept(listen_fd_, nullptr, nullptr);
    if (fd < 0) return false;
    ::close(fd);
    return true;
  }

  std::string folder_, path_;
  int listen_fd_ = -1;
  bool bound_ = false;
};

TEST_F(SilentParent, NoAnswerLeavesTheRegistersAsTheyWere) {
  ASSERT_TRUE(bound_);
  Registers regs;
  regs.ax = 0x6900;
  regs.bx = 0x0007;
  EXPECT_FALSE(AskParentPc(path_, regs, 20));
  EXPECT_EQ(regs.ax, 0x6900);
  EXPECT_EQ(regs.bx, 0x0007);
  EXPECT_TRUE(Connected()) << "it did ask";
}

TEST_F(SilentParent, FolderOthersMayEnterIsNeverAsked) {
  ASSERT_TRUE(bound_);
  ::chmod(folder_.c_str(), 0755);
  Registers regs;
  regs.ax = 0x6900;
  EXPECT_FALSE(AskParentPc(path_, regs, 20));
  EXPECT_FALSE(Connected());
  EXPECT_FALSE(AskParentPc(folder_ + "/missing.sock", regs, 20));
  EXPECT_EQ(regs.ax, 0x6900);
}

}  // namespace
}  // namespace pc::command
