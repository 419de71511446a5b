// The installer's catalogue reader over any bytes: the data stretch at the tail of MENU.EXE.
// Whatever the bytes, the tables stay within their slots and capacities.

#include <cstdlib>

#include "fuzz/pc_fuzzing.h"
#include "installer/catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using installer::Catalogue;
  std::optional<Catalogue> catalogue = installer::ParseCatalogue({data, size});
  if (!catalogue) return 0;
  if (catalogue->ProgramCount() > Catalogue::kSlots) std::abort();
  for (int index = 1; index <= catalogue->ProgramCount(); ++index) {
    const installer::ProgramEntry& entry = catalogue->Entry(index);
    if (catalogue->Title(index).size() > Catalogue::kTitleCapacity) std::abort();
    if (entry.name.size() > Catalogue::kNameCapacity) std::abort();
    installer::IsPlainFileName(entry.name);
    for (const installer::AssociatedFile& file : entry.associated_files) {
      if (file.name.size() > Catalogue::kNameCapacity) std::abort();
      installer::IsPlainFileName(file.name);
    }
  }
  return 0;
}
