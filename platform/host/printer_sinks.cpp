#include "platform/host/printer_sinks.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>

namespace pc {

namespace {
bool WriteByte(int fd, uint8_t byte) {
  for (;;) {
    ssize_t written = ::write(fd, &byte, 1);
    if (written == 1) return true;
    if (written < 0 && errno == EINTR) continue;
    return false;
  }
}

// A write to a pipe whose reader has gone raises SIGPIPE, which would end the whole PC; the signal
// is held back around the write and taken away again if it was raised.
bool WriteByteToPipe(int fd, uint8_t byte) {
  sigset_t pipe_signal, previous;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_signal, &previous);
  bool ok = WriteByte(fd, byte);
  if (!ok && errno == EPIPE) {
    timespec no_wait{};
    sigtimedwait(&pipe_signal, nullptr, &no_wait);
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return ok;
}

std::string Folder(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}
}  // namespace

// --- FilePrinterSink
// ------------------------------------------------------------------------------

FilePrinterSink::~FilePrinterSink() {
  if (fd_ >= 0) ::close(fd_);
}

bool FilePrinterSink::Open() {
  if (fd_ >= 0) return true;
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  return fd_ >= 0;
}

bool FilePrinterSink::Write(uint8_t byte) {
  if (!Open() || !WriteByte(fd_, byte)) {
    failed_ = true;
    return false;
  }
  failed_ = false;
  return true;
}

bool FilePrinterSink::Ready() {
  if (failed_) return false;
  if (fd_ >= 0) return true;
  // Asking for the status does not create the file; it tells whether printing would work.
  if (::access(path_.c_str(), F_OK) == 0) return ::access(path_.c_str(), W_OK) == 0;
  return ::access(Folder(path_).c_str(), W_OK) == 0;
}

bool FilePrinterSink::Initialize() {
  bool delivered = !failed_;
  failed_ = false;
  return delivered && Ready();
}

// --- PipePrinterSink
// ------------------------------------------------------------------------------

PipePrinterSink::~PipePrinterSink() {
  EndJob();
}

bool PipePrinterSink::StartJob() {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return false;
  pid_t child = ::fork();
  if (child < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return false;
  }
  if (child == 0) {
    // The command's own messages (a spooler's "request id is ...") must not reach the PC's
    // terminal.
    int null_fd = ::open("/dev/null", O_WRONLY);
    ::dup2(fds[0], STDIN_FILENO);
    if (null_fd >= 0) {
      ::dup2(null_fd, STDOUT_FILENO);
      ::dup2(null_fd, STDERR_FILENO);
    }
    ::execl("/bin/sh", "sh", "-c", command_.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(fds[0]);
  pipe_fd_ = fds[1];
  child_ = child;
  return true;
}

void PipePrinterSink::EndJob() {
  if (pipe_fd_ >= 0) {
    ::close(pipe_fd_);
    pipe_fd_ = -1;
  }
  if (child_ > 0) {
    int status = 0;
    pid_t done;
    do {
      done = ::waitpid(child_, &status, 0);
    } while (done < 0 && errno == EINTR);
    if (done == child_ && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) failed_ = true;
    child_ = -1;
  }
}

bool PipePrinterSink::Write(uint8_t byte) {
  if (failed_) return false;
  if (pipe_fd_ < 0 && !StartJob()) {
    failed_ = true;
    return false;
  }
  if (!WriteByteToPipe(pipe_fd_, byte)) {
    EndJob();
    failed_ = true;
    return false;
  }
  last_byte_at_ = now_;
  return true;
}

bool PipePrinterSink::Initialize() {
  EndJob();
  bool delivered = !failed_;
  failed_ = false;
  return delivered;
}

void PipePrinterSink::Idle(uint64_t now_micros) {
  now_ = now_micros;
  if (child_ > 0) {
    // A command that has already ended took what it was given; whether it liked it shows now.
    int status = 0;
    if (::waitpid(child_, &status, WNOHANG) == child_) {
      child_ = -1;
      if (pipe_fd_ >= 0) {
        ::close(pipe_fd_);
        pipe_fd_ = -1;
      }
      if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0)) failed_ = true;
      return;
    }
  }
  if (pipe_fd_ >= 0 && now_micros - last_byte_at_ >= kJobIdleMicros) EndJob();
}

}  // namespace pc
