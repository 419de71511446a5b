// DOS path names through int 21h: every call that takes a path, with any bytes for the path, on a
// PC whose C: is a scratch folder three folders deep. Nothing may appear outside the drives'
// folders (so a way out of up to three levels is seen), and find lists only 8.3 names. Each line of
// the input is one call: its first byte picks the call, the rest is the path (rename: two paths
// separated by "|").

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "fuzz/pc_fuzzing.h"
#include "platform/bios/bios.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_calls.h"
#include "platform/frontend/headless/headless_front_end.h"
#include "platform/machine/machine.h"

namespace {

namespace dos = pc::dos;
namespace fs = std::filesystem;

void Call(dos::ProcessContext& context, char which, std::string_view path) {
  switch (static_cast<uint8_t>(which) % 12) {
    case 0:
      if (auto file = dos::Open(context, path, static_cast<uint8_t>(which) >> 4 & 2); file.ok())
        dos::Close(context, file.value);
      break;
    case 1:
      if (auto file = dos::Create(context, path); file.ok()) dos::Close(context, file.value);
      break;
    case 2:
      if (auto file = dos::CreateNew(context, path); file.ok()) dos::Close(context, file.value);
      break;
    case 3: dos::MakeDirectory(context, path); break;
    case 4: dos::RemoveDirectory(context, path); break;
    case 5: dos::ChangeDirectory(context, path); break;
    case 6: dos::Delete(context, path); break;
    case 7: {
      const size_t bar = path.find('|');
      dos::Rename(context, path.substr(0, bar),
                  bar == std::string_view::npos ? "" : path.substr(bar + 1));
      break;
    }
    case 8: {
      dos::Result<dos::FindRecord> found = dos::FindFirst(context, path, 0x16);
      for (int i = 0; i < 64 && found.ok(); ++i, found = dos::FindNext(context)) {
        if (found.value.name.empty() || found.value.name.size() > 12) std::abort();
      }
      break;
    }
    case 9: dos::GetAttributes(context, path); break;
    case 10: dos::SetAttributes(context, path, static_cast<uint8_t>(which) >> 4 & 0x07); break;
    default:
      dos::CurrentDirectory(context, static_cast<uint8_t>(path.empty() ? 0 : path[0]) % 6);
      break;
  }
}

class PathProgram : public dos::Program {
 public:
  explicit PathProgram(std::string_view& input) : input_(input) {}
  uint16_t MemoryParagraphs() const override { return 0x400; }
  int Run(dos::ProcessContext& context) override {
    // Critical errors fail the call instead of asking.
    const pc::FarPtr handler{static_cast<uint16_t>(context.psp + 0x200), 0};
    context.machine.Install(handler, [](pc::Registers& regs) { regs.set_al(3); });
    dos::SetVector(context, 0x24, handler);
    dos::SelectDrive(context, 2);
    dos::ChangeDirectory(context, "C:\\");
    for (std::string_view rest = input_; !rest.empty();) {
      const size_t end = std::min(rest.find('\n'), rest.size());
      const std::string_view line = rest.substr(0, end);
      rest.remove_prefix(std::min(rest.size(), end + 1));
      if (!line.empty()) Call(context, line[0], line.substr(1));
    }
    context.machine.Uninstall(handler);
    return 0;
  }

 private:
  std::string_view& input_;
};

// The drives' folders c and a lie in here, inside the scratch folder.
const std::string kDrives = "up/up";

// Whether the folder holds exactly the entries named.
bool Holds(const fs::path& folder, std::initializer_list<std::string_view> names) {
  size_t entries = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    ++entries;
    if (std::find(names.begin(), names.end(), entry.path().filename().string()) == names.end())
      return false;
  }
  return entries == names.size();
}

struct PathPc {
  fuzz::ScratchFolder folder{"dos-paths"};
  pc::HeadlessFrontEnd front_end;
  pc::Machine machine{front_end};
  pc::Bios bios{machine, {}};
  dos::ProgramTable programs;
  std::string_view input;
  std::unique_ptr<dos::Dos> kernel;

  PathPc() {
    programs.Add("FUZZ.EXE", [this] { return std::make_unique<PathProgram>(input); });
    dos::DosConfig config;
    const fs::path drives = folder.path() / kDrives;
    config.drives = {{'C', drives / "c"}, {'A', drives / "a", true}, {'D', drives / "missing"}};
    folder.Clear({kDrives + "/c", kDrives + "/a"});
    kernel = std::make_unique<dos::Dos>(machine, bios, programs, config);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static PathPc pc;
  pc.folder.Clear({kDrives + "/c", kDrives + "/a"});
  pc.folder.Write(kDrives + "/c/FUZZ.EXE", "MZ");
  pc.folder.Write(kDrives + "/a/READ.ME", "on the read-only drive");
  pc.input = fuzz::AsText(data, size);
  if (pc.kernel->RunRoot("C:\\FUZZ.EXE", "") != 0) std::abort();
  const fs::path& top = pc.folder.path();
  if (!Holds(top, {"up"}) || !Holds(top / "up", {"up"}) || !Holds(top / kDrives, {"c", "a"}))
    std::abort();
  return 0;
}
