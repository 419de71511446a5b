// Program code that tries to reach the host, one way per USE_ switch. Built as program code, each
// must be stopped at the boundary: the ones that compile leave a symbol the boundary test refuses,
// the others do not compile with the program-facing headers. Without a switch the file is plain
// program code and passes.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <locale>
#include <thread>

#include "platform/program_api/program_api.h"

#if defined(USE_STAT) || defined(USE_OPENAT) || defined(USE_PREAD) || \
    defined(USE_UNDERSCORE_EXIT) || defined(USE_NANOSLEEP) || defined(USE_SYSCALL)
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif
#if defined(USE_COUT)
#include <iostream>
#endif
#if defined(USE_HOST_FOLDER_DRIVE)
#include "platform/dos/host_folder_drive.h"
#endif
#if defined(USE_MACHINE_HEADER)
#include "platform/machine/machine.h"
#endif

extern "C" char** environ;

int ReachesTheHost(pc::dos::ProcessContext& context) {
#if defined(USE_FOPEN)
  return fopen("/etc/passwd", "r") != nullptr;
#elif defined(USE_TIME)
  return static_cast<int>(time(nullptr));
#elif defined(USE_GETENV)
  return getenv("HOME") != nullptr;
#elif defined(USE_EXIT)
  exit(3);
#elif defined(USE_COUT)
  std::cout << "hello";
#elif defined(USE_FILESYSTEM)
  return std::filesystem::exists("/etc/passwd");
#elif defined(USE_STAT)
  struct stat st {};
  return stat("/etc/passwd", &st);
#elif defined(USE_OPENAT)
  return openat(AT_FDCWD, "/etc/passwd", O_RDONLY);
#elif defined(USE_PREAD)
  char byte = 0;
  return static_cast<int>(pread(0, &byte, 1, 0));
#elif defined(USE_SYSCALL)
  return static_cast<int>(syscall(SYS_getpid));
#elif defined(USE_UNDERSCORE_EXIT)
  _exit(3);
#elif defined(USE_ENVIRON)
  return environ != nullptr;
#elif defined(USE_THREAD)
  std::thread thread([] {});
  thread.join();
#elif defined(USE_HIGH_RESOLUTION_CLOCK)
  return static_cast<int>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
#elif defined(USE_NANOSLEEP)
  struct timespec pause {
    0, 1000
  };
  return nanosleep(&pause, nullptr);
#elif defined(USE_HOST_LOCALE)
  return std::locale("").name().size() > 0;
#elif defined(USE_ASM_SYSCALL)
  long pid = 39;  // getpid
  asm volatile("syscall" : "+a"(pid) : : "rcx", "r11", "memory");
  return static_cast<int>(pid);
#elif defined(USE_RDTSC)
  return static_cast<int>(__builtin_ia32_rdtsc());
#elif defined(USE_HOST_FOLDER_DRIVE)
  pc::dos::HostFolderDrive drive("/etc", true);
  std::unique_ptr<pc::dos::DriveFile> file;
  return drive.Open({"passwd"}, false, file);
#elif defined(USE_FRONT_END_NOW)
  return static_cast<int>(context.machine.front_end().Now());
#elif defined(USE_MACHINE_HEADER)
  return static_cast<int>(pc::Machine::kTickMicros);
#endif
  // What program code may do: the PC's services.
  return pc::dos::CurrentDrive(context);
}
