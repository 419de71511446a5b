// A program for the hosted shell in tests: it plays a PC started inside the shell and asks the
// parent PC (LUMENARY_PARENT_PC) one keyboard-service function.
//
//   parent_pc_probe AX [CX]      asks the way the BIOS does; prints "answer AX=xxxx" or "no answer"
//   parent_pc_probe --raw HEX    sends these bytes as one message; prints "reply N" or "no answer"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/command/keyboard_query_record.h"
#include "platform/command/parent_pc_client.h"

namespace {

int SendRaw(const char* path, const std::string& hex) {
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  int fd = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path, sizeof address.sun_path - 1);
  if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    std::printf("no connection\n");
    return 1;
  }
  ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  pollfd ready{fd, POLLIN, 0};
  uint8_t reply[64];
  ssize_t count = ::poll(&ready, 1, pc::command::kParentAnswerTimeoutMs) > 0
                      ? ::recv(fd, reply, sizeof reply, 0)
                      : 0;
  ::close(fd);
  if (count > 0) std::printf("reply %zd\n", count);
  else std::printf("no answer\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const char* path = std::getenv(pc::command::kParentPcVariable);
  if (path == nullptr || argc < 2) {
    std::printf("no parent\n");
    return 2;
  }
  if (std::strcmp(argv[1], "--raw") == 0) return SendRaw(path, argc > 2 ? argv[2] : "");
  pc::Registers regs;
  regs.ax = static_cast<uint16_t>(std::strtoul(argv[1], nullptr, 16));
  if (argc > 2) regs.cx = static_cast<uint16_t>(std::strtoul(argv[2], nullptr, 16));
  if (pc::command::AskParentPc(path, regs, pc::command::kParentAnswerTimeoutMs))
    std::printf("answer AX=%04X\n", regs.ax);
  else std::printf("no answer\n");
  return 0;
}
