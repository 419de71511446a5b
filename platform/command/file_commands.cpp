// COPY, DEL (ERASE), REN (RENAME) and TYPE: files by name or by wildcard, through DOS's handle
// and find calls, with DOS's messages.

#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "platform/command/command_words.h"
#include "platform/command/dos_path_text.h"
#include "platform/command/internal_commands.h"
#include "platform/dos/dos_calls.h"

namespace pc::command {

namespace {

constexpr size_t kCopyPiece = 16 * 1024;
constexpr uint8_t kEndOfText =
    0x1A;  // Ctrl-Z ends a text for TYPE, and what COPY takes from a device
// Serves both REN failures: no file matched, or DOS refused the rename.
constexpr char kNoSuchFile[] = "Duplicate file name or file not found";

// A handle that is closed however the command ends (a ^C or an Abort abandons it).
class OpenFile {
 public:
  OpenFile(dos::ProcessContext& context, dos::Result<uint16_t> opened)
      : context_(context), handle_(opened.value), ok_(opened.ok()) {}
  ~OpenFile() {
    if (ok_) dos::Close(context_, handle_);
  }
  // A copy would close the same DOS handle a second time, perhaps after DOS had given that number
  // to another file.
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  bool ok() const { return ok_; }
  uint16_t handle() const { return handle_; }

 private:
  dos::ProcessContext& context_;
  uint16_t handle_;
  bool ok_;
};

// A name typed for a set of files: a directory, "A:" or "A:\" stand for every file in it.
std::string FilePattern(dos::ProcessContext& context, const std::string& given) {
  // Needs a name that is not empty. "A:" becomes "A:*.*" and a directory DOCS becomes "DOCS\*.*";
  // a plain file name comes back unchanged, as does one that already has wildcards.
  char last = given.back();
  if (last == ':' || last == '\\') return given + "*.*";
  if (!HasWildcards(given)) {
    dos::Result<uint8_t> attributes = dos::GetAttributes(context, given);
    if (attributes.ok() && (attributes.value & dos::attribute::kDirectory)) return given + "\\*.*";
  }
  return given;
}

bool IsDirectory(dos::ProcessContext& context, const std::string& path) {
  // An empty path stands for the current directory, which is how COPY with a single name gets its
  // destination.
  if (path.empty() || path.back() == ':' || path.back() == '\\') return true;
  dos::Result<uint8_t> attributes = dos::GetAttributes(context, path);
  return attributes.ok() && (attributes.value & dos::attribute::kDirectory);
}

// The files (not directories) a pattern finds, collected before anything changes them.
std::vector<dos::FindRecord> Matches(dos::ProcessContext& context, const std::string& pattern) {
  std::vector<dos::FindRecord> found;
  // FindNext carries on from search state held outside this loop, so the search runs to its end
  // first. Otherwise files that a command creates or renames could turn up as new matches.
  for (dos::Result<dos::FindRecord> entry = dos::FindFirst(context, pattern); entry.ok();
       entry = dos::FindNext(context)) {
    found.push_back(entry.value);
  }
  return found;
}

std::string InFolder(const std::string& folder, const std::string& name) {
  // After "B:" a backslash would mean the root instead of the drive's current directory, so "B:"
  // and A.TXT give "B:A.TXT", while "C:\DOC" gives "C:\DOC\A.TXT".
  if (folder.empty() || folder.back() == ':' || folder.back() == '\\') return folder + name;
  return folder + "\\" + name;
}

// CON, AUX and the printers as COPY's source: what is typed (or comes in) up to Ctrl-Z.
bool IsCharacterDevice(std::string_view name) {
  // "con:" and "CON" both match, but a device name with a path or an extension does not.
  std::string upper = DosUpperCase(name);
  if (!upper.empty() && upper.back() == ':') upper.pop_back();
  for (std::string_view device :
       {"CON", "AUX", "COM1", "COM2", "PRN", "LPT1", "LPT2", "LPT3", "NUL"}) {
    if (upper == device) return true;
  }
  return false;
}

enum class CopyOutcome { kCopied, kFailed, kDiskFull };

// Copies one file; with `append`, onto the end of what the target holds (files combined). From a
// device the copy ends at Ctrl-Z.
CopyOutcome CopyFile(dos::ProcessContext& context, const std::string& from, const std::string& to,
                     bool append) {
  const bool from_device = IsCharacterDevice(from);
  // The source is opened first: a source that can't be opened then fails before Create could empty
  // an existing target.
  OpenFile source(context, dos::Open(context, from));
  if (!source.ok()) return CopyOutcome::kFailed;
  OpenFile target(
      context, append ? dos::Open(context, to, dos::open_mode::kWrite) : dos::Create(context, to));
  if (!target.ok()) return CopyOutcome::kFailed;
  // An opened file starts at position 0, so without the seek the appended file would overwrite the
  // beginning of the target.
  if (append) dos::Seek(context, target.handle(), 0, dos::SeekFrom::kEnd);
  std::vector<uint8_t> piece(kCopyPiece);
  for (;;) {
    dos::Result<size_t> read = dos::Read(context, source.handle(), piece);
    if (!read.ok()) return CopyOutcome::kFailed;
    if (read.value == 0) break;
    size_t length = read.value;
    bool ended = false;
    if (from_device) {
      for (size_t i = 0; i < length && !ended; ++i) {
        if (piece[i] == kEndOfText) {
          // The mark itself is not copied: with Ctrl-Z at index 5, bytes 0 to 4 are written and
          // the loop ends after that write. In a disk file the same byte is plain data and is
          // copied.
          length = i;
          ended = true;
        }
      }
    }
    dos::Result<size_t> written =
        dos::Write(context, target.handle(), std::span(piece.data(), length));
    if (!written.ok()) return CopyOutcome::kFailed;
    // DOS reports a full disk as a successful write of fewer bytes than asked for, not as an
    // error.
    if (written.value < length) return CopyOutcome::kDiskFull;
    if (ended) break;
  }
  // A whole copy keeps the date and time of its source. This comes after the last write, because
  // writing would stamp the file anew. Combined files and device input have no single source stamp
  // to keep.
  if (!append && !from_device) {
    dos::Result<dos::FileStamp> stamp = dos::GetFileStamp(context, source.handle());
    if (stamp.ok()) dos::SetFileStamp(context, target.handle(), stamp.value);
  }
  return CopyOutcome::kCopied;
}

bool AskYesNo(PromptSession& session, std::string_view question) {
  for (;;) {
    Say(session, question);
    std::string answer = ReadAnswer(session);
    if (answer.empty()) continue;
    // Setting bit 0x20 turns a capital into its small letter, "Y" (0x59) into "y" (0x79). Only the
    // first letter counts, so "yes" will do; anything else, an empty answer included, asks again.
    char first = static_cast<char>(answer[0] | 0x20);
    if (first == 'y') return true;
    if (first == 'n') return false;
  }
}

}  // namespace

void Copy(PromptSession& session, std::string_view tail) {
  dos::ProcessContext& context = session.context;
  Parameters parameters = SplitParameters(tail);
  if (!WordCountFits(session, parameters, 1, 2)) return;
  const bool from_device = IsCharacterDevice(parameters.words[0]);
  const std::string pattern =
      from_device ? DosUpperCase(parameters.words[0]) : FilePattern(context, parameters.words[0]);
  // The folder part is put straight before each found name, since the search returns names without
  // their path.
  const std::string source_folder = from_device ? "" : SplitPath(pattern).folder;
  const std::string destination = parameters.words.size() > 1 ? parameters.words[1] : "";
  if (from_device && destination.empty())
    return SayLine(session, "File cannot be copied onto itself");
  const bool into_folder = IsDirectory(context, destination);
  // Tested on the expanded pattern, so copying a directory lists its files just as a typed
  // wildcard does.
  const bool show_names = HasWildcards(pattern);
  // A device can't be searched for, so it gets a made-up record holding just its name, without the
  // colon: "CON:" becomes "CON".
  std::vector<dos::FindRecord> sources =
      from_device ? std::vector<dos::FindRecord>{{pattern.substr(0, pattern.find(':'))}}
                  : Matches(context, pattern);
  // No return here: the loop then has nothing to do and the summary still reports 0 files.
  if (sources.empty()) SayLine(session, message::kFileNotFound);

  int copied = 0;
  bool combining = false;  // several files into one: the first is copied, the rest appended
  for (const dos::FindRecord& source : sources) {
    std::string from = source_folder + source.name;
    // The target is the source's name in a folder, a name built from the destination's wildcards,
    // or the destination as typed, which all sources then share.
    std::string to = into_folder ? InFolder(destination, source.name)
                     : HasWildcards(destination)
                         ? SplitPath(destination).folder +
                               ApplyWildcards(SplitPath(destination).name, source.name)
                         : destination;
    if (show_names) SayLine(session, DosUpperCase(from));
    // Full paths are compared because one file can be typed in several ways, such as A.TXT and
    // .\A.TXT. Copying it would have Create empty the file before it was read.
    if (FullPath(context, from) == FullPath(context, to)) {
      SayLine(session, "File cannot be copied onto itself");
      continue;
    }
    bool append = combining && !into_folder && !HasWildcards(destination);
    CopyOutcome outcome = CopyFile(context, from, to, append);
    if (outcome == CopyOutcome::kDiskFull) {
      // CopyFile has returned, so its handles are closed and the incomplete target can be deleted.
      // When files were being combined, this removes the parts already joined as well.
      dos::Delete(context, to);
      SayLine(session, "Insufficient disk space");
      break;
    }
    if (outcome == CopyOutcome::kFailed) {
      SayLine(session, "File creation error");
      break;
    }
    // Counts targets, not sources: three files combined into ALL.TXT are reported as 1 file
    // copied.
    if (!append) ++copied;
    combining = true;
  }
  char summary[40];
  std::snprintf(summary, sizeof summary, "%9d file(s) copied", copied);
  SayLine(session, summary);
}

void Delete(PromptSession& session, std::string_view tail) {
  dos::ProcessContext& context = session.context;
  Parameters parameters = SplitParameters(tail);
  if (!WordCountFits(session, parameters, 1, 1)) return;
  const std::string pattern = FilePattern(context, parameters.words[0]);
  const PathParts parts = SplitPath(pattern);
  // Tested after the expansion, so DEL DOCS on a directory asks the question just as DEL *.* does.
  if (MatchesEveryName(parts.name) &&
      !AskYesNo(session, "All files in directory will be deleted!\r\nAre you sure (Y/N)?")) {
    return;
  }
  std::vector<dos::FindRecord> files = Matches(context, pattern);
  if (files.empty()) return SayLine(session, message::kFileNotFound);
  for (const dos::FindRecord& file : files) {
    // A file that can't be deleted gets its message and the loop goes on with the rest.
    dos::Status deleted = dos::Delete(context, parts.folder + file.name);
    if (!deleted.ok()) SayLine(session, message::kAccessDenied);
  }
}

void Rename(PromptSession& session, std::string_view tail) {
  dos::ProcessContext& context = session.context;
  Parameters parameters = SplitParameters(tail);
  if (!WordCountFits(session, parameters, 2, 2)) return;
  const std::string& new_name = parameters.words[1];
  // The new name takes the folder of the old one, so a drive or path in it is refused.
  if (new_name.find_first_of(":\\") != std::string::npos)
    return SayLine(session, "Invalid parameter");
  const std::string folder = SplitPath(parameters.words[0]).folder;
  std::vector<dos::FindRecord> files = Matches(context, parameters.words[0]);
  if (files.empty()) return SayLine(session, kNoSuchFile);
  for (const dos::FindRecord& file : files) {
    // The wildcards are filled in for each file separately: REN *.TXT *.BAK makes A.BAK from A.TXT
    // and B.BAK from B.TXT.
    dos::Status renamed =
        dos::Rename(context, folder + file.name, folder + ApplyWildcards(new_name, file.name));
    if (!renamed.ok()) SayLine(session, kNoSuchFile);
  }
}

void Type(PromptSession& session, std::string_view tail) {
  dos::ProcessContext& context = session.context;
  Parameters parameters = SplitParameters(tail);
  if (!WordCountFits(session, parameters, 1, 1)) return;
  if (HasWildcards(parameters.words[0]))
    return SayLine(session, "Invalid filename or file not found");
  OpenFile file(context, dos::Open(context, parameters.words[0]));
  if (!file.ok()) return SayLine(session, message::kFileNotFound);
  std::vector<uint8_t> piece(kCopyPiece);
  for (;;) {
    dos::Result<size_t> read = dos::Read(context, file.handle(), piece);
    // A read error ends the output silently, the same way as the end of the file.
    if (!read.ok() || read.value == 0) return;
    std::span<const uint8_t> text(piece.data(), read.value);
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == kEndOfText) {
        // Shows what stands before the mark; the rest of the file is not read.
        dos::Write(context, dos::kStdout, text.first(i));
        return;
      }
    }
    dos::Write(context, dos::kStdout, text);
  }
}

}  // namespace pc::command
