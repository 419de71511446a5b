/*
 * Puts one keyboard-service question to the parent PC over a Unix socket and copies the answer
 * into the caller's registers. AskParentPc() checks where the socket lies, connects, sends one
 * record, waits and decodes the reply; a step that fails ends the attempt with false. The
 * registers are written in the last step only, so a failed attempt leaves them as they were.
 */
#include "platform/command/parent_pc_client.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "platform/command/keyboard_query_record.h"

namespace pc::command {
namespace {

// The parent's folder is its own, made by mkdtemp: ours, a real directory, closed to others.
bool InPrivateFolder(const std::string& socket_path) {
  std::filesystem::path folder = std::filesystem::path(socket_path).parent_path();
  struct stat info {};
  // lstat does not follow a symbolic link, so a link in place of the folder fails the directory
  // test.
  if (folder.empty() || ::lstat(folder.c_str(), &info) != 0) return false;
  if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() || (info.st_mode & 077) != 0)
    return false;
  return ::lstat(socket_path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode) &&
         info.st_uid == ::geteuid();
}

// Owns one descriptor and closes it on each way out of AskParentPc(); a copy would close it twice.
class Socket {
 public:
  explicit Socket(int fd) : fd_(fd) {}
  ~Socket() {
    if (fd_ >= 0) ::close(fd_);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

bool AskParentPc(const std::string& socket_path, Registers& regs, int timeout_ms) {
  sockaddr_un address{};
  // The path needs room for its ending zero, which the memcpy takes along.
  if (socket_path.size() >= sizeof address.sun_path || !InPrivateFolder(socket_path)) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, socket_path.c_str(), socket_path.size() + 1);
  Socket socket(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0));
  if (socket.fd() < 0) return false;
  if (::connect(socket.fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    return false;
  KeyboardQueryRecord question = EncodeKeyboardQuery(regs);
  if (::send(socket.fd(), question.data(), question.size(), MSG_NOSIGNAL) !=
      static_cast<ssize_t>(question.size())) {
    return false;
  }
  pollfd ready{socket.fd(), POLLIN, 0};
  // Zero is a timeout and a negative result an error; both count as no answer.
  if (::poll(&ready, 1, timeout_ms) <= 0 || (ready.revents & POLLIN) == 0) return false;
  // With one byte to spare, an overlong reply arrives as 25 bytes and is refused for its size.
  uint8_t bytes[kKeyboardQuerySize + 1];
  ssize_t count = ::recv(socket.fd(), bytes, sizeof bytes, MSG_DONTWAIT);
  if (count <= 0) return false;
  std::optional<Registers> answer = DecodeKeyboardQuery({bytes, static_cast<size_t>(count)});
  if (!answer) return false;
  TakeAnswer(*answer, regs);
  return true;
}

std::function<void(Registers&)> ParentPcKeyboard(std::string socket_path, int timeout_ms) {
  return [socket_path = std::move(socket_path), timeout_ms](Registers& regs) {
    AskParentPc(socket_path, regs, timeout_ms);
  };
}

}  // namespace pc::command
