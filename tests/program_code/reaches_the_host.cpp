// Program code that tries to reach the host directly. Compiled with the program-code rules, each
// of these lines must be a compile error; the build test expects this file not to compile.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>

int main() {
#if defined(USE_FOPEN)
  std::FILE* file = fopen("/etc/passwd", "r");
  (void)file;
#elif defined(USE_TIME)
  return static_cast<int>(time(nullptr));
#elif defined(USE_GETENV)
  return getenv("HOME") != nullptr;
#elif defined(USE_EXIT)
  exit(3);
#elif defined(USE_COUT)
  std::cout << "hello";
#endif
  return 0;
}
