// Build tool: writes the demo issue's disk folders from their readable sources, and checks that
// what ended up on them fits the floppies they stand for.
//
//   disk_builder build LAYOUT OUT   writes OUT/DISK1 and OUT/DISK2 afresh from the layout file
//   disk_builder check LAYOUT OUT   fails when a disk holds more than a 360 K floppy
//
// The layout (data/issue/disks.txt) says on which disk each file goes and how it is made.
// Anything wrong (a name DOS would not take, a missing source, a disk too full) stops the build
// with a message naming the line.

#include <iostream>
#include <string>
#include <vector>

#include "tools/issue_disks.h"

int main(int argc, char** argv) {
  using namespace lumenary::tools;
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 3 && (args[0] == "build" || args[0] == "check")) {
    auto files = ReadLayout(args[1], std::cerr);
    if (!files) return 1;
    const bool ok = args[0] == "build" ? WriteDisks(args[1], *files, args[2], {}, std::cerr)
                                       : CheckDiskSizes(args[2], true, std::cerr);
    return ok ? 0 : 1;
  }
  std::cerr << "usage: disk_builder build|check LAYOUT OUT\n";
  return 2;
}
