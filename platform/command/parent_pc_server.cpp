/*
 * Listens on a socket in a private folder and answers keyboard-service questions by running int
 * 16h in this PC. Open() makes the folder and the socket, or cleans up and gives null; the object
 * then owns both until its destructor removes them. Serve() takes in new connections, then tries
 * each pending one once without waiting on its socket; a connection gets one answer at most and is
 * closed. Descriptors in use are also registered with the front end to wake the machine.
 */
#include "platform/command/parent_pc_server.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/bios/bios.h"
#include "platform/command/keyboard_query_record.h"

namespace pc::command {
namespace {

constexpr uint8_t kKeyboardService = 0x16;
constexpr int kBacklog = 4;
constexpr int kAcceptsPerServe = 8;

// The user id comes from the kernel, not from the message; a failed query counts as another user.
bool SameUser(int fd) {
  ucred peer{};
  socklen_t length = sizeof peer;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == ::geteuid();
}

}  // namespace

std::unique_ptr<ParentPcServer> ParentPcServer::Open(Machine& machine) {
  std::error_code error;
  std::string pattern =
      (std::filesystem::temp_directory_path(error) / "lumenary-pc-XXXXXX").string();
  if (error) pattern = "/tmp/lumenary-pc-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) return nullptr;  // mkdtemp makes it 0700
  std::string folder = pattern;
  std::string path = folder + "/pc.sock";
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // A path too long for the address leaves fd at -1 and shares the clean-up below with the other
  // failures.
  int fd = path.size() < sizeof address.sun_path
               ? ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)
               : -1;
  if (fd >= 0) {
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, kBacklog) != 0) {
      ::close(fd);
      fd = -1;
    }
  }
  if (fd < 0) {
    std::filesystem::remove_all(folder, error);
    return nullptr;
  }
  return std::unique_ptr<ParentPcServer>(new ParentPcServer(machine, folder, path, fd));
}

ParentPcServer::ParentPcServer(Machine& machine, std::string folder, std::string socket_path,
                               int listen_fd)
    : machine_(machine),
      folder_(std::move(folder)),
      socket_path_(std::move(socket_path)),
      listen_fd_(listen_fd) {
  // A question that arrives ends the machine's sleep, so the answer does not wait for a tick.
  machine_.front_end().AddWakeDescriptor(listen_fd_);
}

ParentPcServer::~ParentPcServer() {
  while (!pending_.empty()) Drop(pending_.front());
  machine_.front_end().RemoveWakeDescriptor(listen_fd_);
  ::close(listen_fd_);
  std::error_code error;
  std::filesystem::remove_all(folder_, error);
}

void ParentPcServer::Serve() {
  Accept();
  // The loop runs over a copy because Drop() erases from pending_.
  for (int fd : std::vector<int>(pending_)) {
    if (Answer(fd)) Drop(fd);
  }
}

void ParentPcServer::Accept() {
  for (int i = 0; i < kAcceptsPerServe; ++i) {
    int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) return;
    if (!SameUser(fd)) {
      ::close(fd);
      continue;
    }
    // At the limit, the connection pending longest gives way to the new one.
    if (pending_.size() >= kMaxPending) Drop(pending_.front());
    pending_.push_back(fd);
    machine_.front_end().AddWakeDescriptor(fd);
  }
}

// True means the connection is finished with, answered or not; false keeps it, as its question has
// not come yet.
bool ParentPcServer::Answer(int fd) {
  // One byte more than a record: a longer message shows as too long instead of being cut to fit.
  uint8_t bytes[kKeyboardQuerySize + 1];
  ssize_t count = ::recv(fd, bytes, sizeof bytes, MSG_DONTWAIT);
  if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return false;
  if (count <= 0) return true;
  std::optional<Registers> question = DecodeKeyboardQuery({bytes, static_cast<size_t>(count)});
  // A function that IsKeyboardFunction() accepts is not run; the asker sees the connection close
  // without an answer.
  if (!question || IsKeyboardFunction(question->ah())) return true;
  Registers answer = *question;
  machine_.Int(kKeyboardService, answer);
  KeyboardQueryRecord record = EncodeKeyboardQuery(answer);
  ::send(fd, record.data(), record.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
  return true;
}

// The descriptor is taken by value, since callers pass pending_.front(), which the erase removes.
// It leaves the wake list before the close, after which its number can be given to another file.
void ParentPcServer::Drop(int fd) {
  machine_.front_end().RemoveWakeDescriptor(fd);
  ::close(fd);
  std::erase(pending_, fd);
}

}  // namespace pc::command
