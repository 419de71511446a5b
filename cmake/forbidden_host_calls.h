// Force-included into program code. The programs run inside the PC and must reach files, time, the
// environment and the process only through its BIOS and DOS services. Each name below becomes a
// compile error when program code uses it; the standard headers are pulled in first so that their
// own declarations are untouched.
#pragma once
#ifdef __cplusplus
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <chrono>
#include <string>
#include <thread>
#include <fcntl.h>
#include <unistd.h>

#define LUMENARY_FORBIDDEN(name) host_call_forbidden_in_program_code_##name

#define fopen LUMENARY_FORBIDDEN(fopen)
#define freopen LUMENARY_FORBIDDEN(freopen)
#define fclose LUMENARY_FORBIDDEN(fclose)
#define fread LUMENARY_FORBIDDEN(fread)
#define fwrite LUMENARY_FORBIDDEN(fwrite)
#define fprintf LUMENARY_FORBIDDEN(fprintf)
#define printf LUMENARY_FORBIDDEN(printf)
#define puts LUMENARY_FORBIDDEN(puts)
#define getchar LUMENARY_FORBIDDEN(getchar)
#define open LUMENARY_FORBIDDEN(open)
#define read LUMENARY_FORBIDDEN(read)
#define write LUMENARY_FORBIDDEN(write)
#define close LUMENARY_FORBIDDEN(close)
#define unlink LUMENARY_FORBIDDEN(unlink)
#define remove LUMENARY_FORBIDDEN(remove)
#define rename LUMENARY_FORBIDDEN(rename)
#define mkdir LUMENARY_FORBIDDEN(mkdir)
#define rmdir LUMENARY_FORBIDDEN(rmdir)
#define chdir LUMENARY_FORBIDDEN(chdir)
#define getcwd LUMENARY_FORBIDDEN(getcwd)
#define opendir LUMENARY_FORBIDDEN(opendir)
#define time LUMENARY_FORBIDDEN(time)
#define clock LUMENARY_FORBIDDEN(clock)
#define localtime LUMENARY_FORBIDDEN(localtime)
#define gmtime LUMENARY_FORBIDDEN(gmtime)
#define gettimeofday LUMENARY_FORBIDDEN(gettimeofday)
#define clock_gettime LUMENARY_FORBIDDEN(clock_gettime)
#define sleep LUMENARY_FORBIDDEN(sleep)
#define usleep LUMENARY_FORBIDDEN(usleep)
#define getenv LUMENARY_FORBIDDEN(getenv)
#define setenv LUMENARY_FORBIDDEN(setenv)
#define system LUMENARY_FORBIDDEN(system)
#define popen LUMENARY_FORBIDDEN(popen)
#define fork LUMENARY_FORBIDDEN(fork)
#define exit LUMENARY_FORBIDDEN(exit)
#define abort LUMENARY_FORBIDDEN(abort)
#define cout LUMENARY_FORBIDDEN(cout)
#define cerr LUMENARY_FORBIDDEN(cerr)
#define cin LUMENARY_FORBIDDEN(cin)
#define ifstream LUMENARY_FORBIDDEN(ifstream)
#define ofstream LUMENARY_FORBIDDEN(ofstream)
#define fstream LUMENARY_FORBIDDEN(fstream)
#define system_clock LUMENARY_FORBIDDEN(system_clock)
#define steady_clock LUMENARY_FORBIDDEN(steady_clock)
#define sleep_for LUMENARY_FORBIDDEN(sleep_for)
#endif
