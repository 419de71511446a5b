#include "platform/host/printer_sinks.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <ctime>
#include <string>
#include <thread>

namespace pc {

namespace {
// A write to a pipe whose reader has gone raises SIGPIPE, which would end the whole PC; the signal
// is held back around the write and taken away again if it was raised.
ssize_t WriteToPipe(int fd, const char* bytes, size_t size) {
  sigset_t pipe_signal, previous;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_signal, &previous);
  ssize_t written;
  do {
    written = ::write(fd, bytes, size);
  } while (written < 0 && errno == EINTR);
  const int saved_errno = errno;
  if (written < 0 && errno == EPIPE) {
    timespec no_wait{};
    sigtimedwait(&pipe_signal, nullptr, &no_wait);
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  errno = saved_errno;
  return written;
}

bool EndedWell(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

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
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0644);
  return fd_ >= 0;
}

PrinterState FilePrinterSink::Write(uint8_t byte) {
  // After a failed write nothing is taken until the initialisation that reports the failure, so a
  // job that lost bytes is never reported as printed.
  if (failed_ || !Open()) {
    failed_ = true;
    return PrinterState::kFailed;
  }
  ssize_t written =
      WriteToPipe(fd_, reinterpret_cast<const char*>(&byte), 1);  // the file may be a named pipe
  if (written == 1) return PrinterState::kReady;
  if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return PrinterState::kBusy;
  failed_ = true;
  return PrinterState::kFailed;
}

PrinterState FilePrinterSink::State() {
  if (failed_) return PrinterState::kFailed;
  if (fd_ >= 0) return PrinterState::kReady;
  // Asking for the status does not create the file; it tells whether printing would work.
  bool writable = ::access(path_.c_str(), F_OK) == 0 ? ::access(path_.c_str(), W_OK) == 0
                                                     : ::access(Folder(path_).c_str(), W_OK) == 0;
  return writable ? PrinterState::kReady : PrinterState::kFailed;
}

bool FilePrinterSink::Initialize() {
  bool delivered = !failed_;
  failed_ = false;
  return delivered && State() != PrinterState::kFailed;
}

// --- PipePrinterSink
// ------------------------------------------------------------------------------

PipePrinterSink::~PipePrinterSink() {
  for (Job& job : jobs_) job.ending = true;
  // The commands take the rest and end on their own, for a while.
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kEndGraceMillis);
  for (Pump(); !jobs_.empty() && std::chrono::steady_clock::now() < deadline; Pump()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Then they are stopped, and waited for: none is left running without its PC.
  for (int signal_number : {SIGTERM, SIGKILL}) {
    for (Job& job : jobs_) {
      CloseJob(job);
      if (job.pid > 0) ::kill(-job.pid, signal_number);
    }
    const auto stop_deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    for (Pump(); !jobs_.empty() && std::chrono::steady_clock::now() < stop_deadline; Pump()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  for (Job& job : jobs_) {
    int status = 0;
    while (job.pid > 0 && ::waitpid(job.pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
}

size_t PipePrinterSink::HeldBytes() const {
  size_t held = 0;
  for (const Job& job : jobs_) held += job.held.size();
  return held;
}

PipePrinterSink::Job* PipePrinterSink::OpenJob() {
  if (jobs_.empty() || jobs_.back().ending || jobs_.back().fd < 0) return nullptr;
  return &jobs_.back();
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
    // Its own process group, so that stopping it at the end reaches what it started. The
    // command's own messages (a spooler's "request id is ...") must not reach the PC's terminal.
    ::setpgid(0, 0);
    int null_fd = ::open("/dev/null", O_WRONLY);
    ::dup2(fds[0], STDIN_FILENO);
    if (null_fd >= 0) {
      ::dup2(null_fd, STDOUT_FILENO);
      ::dup2(null_fd, STDERR_FILENO);
    }
    ::execl("/bin/sh", "sh", "-c", command_.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::setpgid(child, child);  // also here: whichever of the two runs first
  ::close(fds[0]);
  ::fcntl(fds[1], F_SETFL, ::fcntl(fds[1], F_GETFL) | O_NONBLOCK);
  jobs_.push_back(Job{child, fds[1], {}, false});
  return true;
}

void PipePrinterSink::Feed(Job& job) {
  while (job.fd >= 0 && !job.held.empty()) {
    ssize_t written = WriteToPipe(job.fd, job.held.data(), job.held.size());
    if (written > 0) {
      job.held.erase(0, static_cast<size_t>(written));
      continue;
    }
    if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    // The command stopped reading: what it did not take is lost.
    failed_ = true;
    job.held.clear();
    ::close(job.fd);
    job.fd = -1;
  }
  if (job.fd >= 0 && job.ending && job.held.empty()) {
    // A read end of its own on the pipe (which does not keep the command from seeing the end of
    // its input) tells, when the command ends, whether it read everything the pipe still holds.
    job.unread = ::open(("/proc/self/fd/" + std::to_string(job.fd)).c_str(),
                        O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ::close(job.fd);
    job.fd = -1;
  }
}

bool PipePrinterSink::TookEverything(const Job& job) {
  if (!job.held.empty()) return false;
  int in_pipe = 0;
  const int pipe_fd = job.fd >= 0 ? job.fd : job.unread;
  return pipe_fd < 0 || ::ioctl(pipe_fd, FIONREAD, &in_pipe) != 0 || in_pipe == 0;
}

void PipePrinterSink::CloseJob(Job& job) {
  for (int* fd : {&job.fd, &job.unread}) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
  job.held.clear();
}

void PipePrinterSink::Pump() {
  for (Job& job : jobs_) {
    Feed(job);
    int status = 0;
    if (job.pid > 0 && ::waitpid(job.pid, &status, WNOHANG) == job.pid) {
      job.pid = -1;
      if (!EndedWell(status) || !TookEverything(job)) failed_ = true;
      CloseJob(job);
    }
  }
  std::erase_if(jobs_, [](const Job& job) { return job.pid < 0 && job.fd < 0; });
}

void PipePrinterSink::EndOpenJob() {
  if (Job* job = OpenJob()) job->ending = true;
}

PrinterState PipePrinterSink::Write(uint8_t byte) {
  Job* job = OpenJob();
  if (job) Feed(*job);
  if (failed_) return PrinterState::kFailed;
  if (HeldBytes() >= kHeldBytes) {
    Pump();
    if (HeldBytes() >= kHeldBytes) return PrinterState::kBusy;
  }
  job = OpenJob();
  if (!job) {
    if (!StartJob()) {
      failed_ = true;
      return PrinterState::kFailed;
    }
    job = &jobs_.back();
  }
  job->held.push_back(static_cast<char>(byte));
  Feed(*job);
  last_byte_at_ = now_;
  return failed_ ? PrinterState::kFailed : PrinterState::kReady;
}

PrinterState PipePrinterSink::State() {
  Pump();
  if (failed_) return PrinterState::kFailed;
  return HeldBytes() >= kHeldBytes ? PrinterState::kBusy : PrinterState::kReady;
}

bool PipePrinterSink::Initialize() {
  EndOpenJob();
  Pump();
  bool delivered = !failed_;
  failed_ = false;
  return delivered;
}

void PipePrinterSink::Idle(uint64_t now_micros) {
  now_ = now_micros;
  if (OpenJob() && now_micros - last_byte_at_ >= kJobIdleMicros) EndOpenJob();
  Pump();
}

}  // namespace pc
