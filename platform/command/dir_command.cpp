// DIR [drive:][path][name] [/W] [/P]: the volume line, the directory's full path, one line per
// entry (name, extension, size or <DIR>, date and time of the last write), the count of entries
// with the bytes they hold and the bytes free on the disk; /W five names to a line, /P a pause
// after each screenful.

#include <cstdio>
#include <string>
#include <vector>

#include "platform/command/command_words.h"
#include "platform/command/dos_path_text.h"
#include "platform/command/internal_commands.h"
#include "platform/dos/dos_calls.h"

namespace pc::command {

namespace {

constexpr int kWideColumns = 5;

// What DIR lists for a typed name: "A:" is every file in A:'s current directory, a directory
// every file in it, a name without an extension every extension of it.
std::string SearchPattern(dos::ProcessContext& context, const std::string& given) {
  if (given.empty()) return "*.*";
  char last = given.back();
  if (last == ':' || last == '\\') return given + "*.*";
  if (!HasWildcards(given)) {
    dos::Result<uint8_t> attributes = dos::GetAttributes(context, given);
    if (attributes.ok() && (attributes.value & dos::attribute::kDirectory)) return given + "\\*.*";
  }
  if (SplitPath(given).name.find('.') == std::string::npos) return given + ".*";
  return given;
}

std::string EntryLine(const dos::FindRecord& entry) {
  std::string name = entry.name, extension;
  if (size_t dot = name.find('.'); dot != std::string::npos && name != "." && name != "..") {
    extension = name.substr(dot + 1);
    name = name.substr(0, dot);
  }
  char size[16];
  if (entry.attributes & dos::attribute::kDirectory)
    std::snprintf(size, sizeof size, " %-9s", "<DIR>");
  else std::snprintf(size, sizeof size, "%10lu", static_cast<unsigned long>(entry.size));
  unsigned hour = entry.time >> 11, minute = (entry.time >> 5) & 0x3F;
  unsigned year = ((entry.date >> 9) + 80) % 100, month = (entry.date >> 5) & 0x0F,
           day = entry.date & 0x1F;
  char line[64];
  std::snprintf(line, sizeof line, "%-8s %-3s%s %02u-%02u-%02u  %2u:%02u%c", name.c_str(),
                extension.c_str(), size, month, day, year, hour % 12 == 0 ? 12 : hour % 12, minute,
                hour < 12 ? 'a' : 'p');
  return line;
}

std::string WideName(const dos::FindRecord& entry) {
  std::string name =
      (entry.attributes & dos::attribute::kDirectory) ? "[" + entry.name + "]" : entry.name;
  name.resize(16, ' ');
  return name;
}

// A full row of five names would fill the screen's 80 columns and the line end would then leave
// an empty row under it.
std::string WithoutTrailingBlanks(std::string line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

}  // namespace

void Dir(PromptSession& session, std::string_view tail) {
  dos::ProcessContext& context = session.context;
  Parameters parameters = SplitParameters(tail);
  if (!WordCountFits(session, parameters, 0, 1)) return;
  for (const std::string& letter : parameters.switches) {
    if (letter != "W" && letter != "P") return SayLine(session, "Invalid switch - /" + letter);
  }
  std::string pattern = SearchPattern(context, parameters.words.empty() ? "" : parameters.words[0]);
  std::string folder = FullPath(context, SplitPath(pattern).folder);
  uint8_t drive = static_cast<uint8_t>(folder[0] - 'A' + 1);
  dos::Result<dos::DiskSpace> space = dos::FreeSpace(context, drive);
  if (!space.ok()) return SayLine(session, message::kInvalidDrive);

  PagedLines listing(session, parameters.Has("P"));
  listing.Line(std::string(" Volume in drive ") + folder[0] + " has no label");
  listing.Line(" Directory of " + folder);
  listing.Line("");
  uint32_t count = 0, bytes = 0;
  std::string wide_line;
  for (dos::Result<dos::FindRecord> entry =
           dos::FindFirst(context, pattern, dos::attribute::kDirectory);
       entry.ok(); entry = dos::FindNext(context)) {
    ++count;
    if (!(entry.value.attributes & dos::attribute::kDirectory)) bytes += entry.value.size;
    if (!parameters.Has("W")) {
      listing.Line(EntryLine(entry.value));
      continue;
    }
    wide_line += WideName(entry.value);
    if (count % kWideColumns == 0) {
      listing.Line(WithoutTrailingBlanks(wide_line));
      wide_line.clear();
    }
  }
  if (!wide_line.empty()) listing.Line(WithoutTrailingBlanks(wide_line));
  if (count == 0) return SayLine(session, message::kFileNotFound);
  char summary[80];
  std::snprintf(summary, sizeof summary, "%9lu file(s)%11lu bytes",
                static_cast<unsigned long>(count), static_cast<unsigned long>(bytes));
  listing.Line(summary);
  std::snprintf(summary, sizeof summary, "%28lu bytes free",
                static_cast<unsigned long>(space.value.free_bytes()));
  listing.Line(summary);
}

}  // namespace pc::command
