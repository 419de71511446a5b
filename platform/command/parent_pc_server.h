#pragma once
// The hosted shell's way back into this PC. While the interpreter runs a shell, it listens on a
// Unix socket in a private folder of its own (mode 0700) whose path the shell's programs find in
// LUMENARY_PARENT_PC. A PC started there asks over it the keyboard-service functions its own BIOS
// does not know (a resident program's installation query). The interpreter answers from its idle
// work: the query runs through this machine's int 16h chain, at a moment DOS is idle, so whatever
// resident program hooked int 16h answers as it would a program of this PC.
//
// Nothing else can be asked: a peer of another user, a record of the wrong size or tag, or a
// function the BIOS implements itself (reading or storing keys) gets no answer and is dropped.

#include <memory>
#include <string>
#include <vector>

#include "platform/machine/machine.h"

namespace pc::command {

class ParentPcServer {
 public:
  // Connections whose question has not arrived yet; one more drops the oldest.
  static constexpr size_t kMaxPending = 4;

  // Nothing when no private folder or socket can be had (the shell then runs without it).
  static std::unique_ptr<ParentPcServer> Open(Machine& machine);
  // Closes every connection and removes the socket and its folder.
  ~ParentPcServer();
  ParentPcServer(const ParentPcServer&) = delete;
  ParentPcServer& operator=(const ParentPcServer&) = delete;

  const std::string& socket_path() const { return socket_path_; }

  // Takes new connections and answers the questions that have arrived; never blocks.
  void Serve();

 private:
  ParentPcServer(Machine& machine, std::string folder, std::string socket_path, int listen_fd);

  void Accept();
  // False while the connection's question has not arrived; true once it is answered or refused.
  bool Answer(int fd);
  void Drop(int fd);

  Machine& machine_;
  std::string folder_;
  std::string socket_path_;
  int listen_fd_;
  std::vector<int> pending_;
};

}  // namespace pc::command
