/*
 * Keeps program factories by file name; adding a name again replaces its factory, and looking up
 * an unknown name yields null.
 */
#include "platform/dos/program.h"

namespace pc::dos {

void ProgramTable::Add(std::string file_name, ProgramFactory factory) {
  programs_[std::move(file_name)] = std::move(factory);
}

const ProgramFactory* ProgramTable::Find(std::string_view file_name) const {
  auto found = programs_.find(file_name);
  return found == programs_.end() ? nullptr : &found->second;
}

}  // namespace pc::dos
