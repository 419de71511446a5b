// MENU.TXT, the issue shell's menu description, from any text: a description or an error, every
// field within its limit.

#include <cstdlib>

#include "fuzz/pc_fuzzing.h"
#include "issue/menu_description.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const issue::MenuDescriptionResult result = issue::ParseMenuDescription(fuzz::AsText(data, size));
  for (const issue::MenuGroup& group : result.description.groups) {
    if (group.name.size() > issue::kMenuTextLimit) std::abort();
    for (const issue::MenuItem& item : group.items) {
      for (const std::string* field : {&item.command, &item.title, &item.description}) {
        if (field->size() > issue::kMenuTextLimit) std::abort();
      }
    }
  }
  return 0;
}
