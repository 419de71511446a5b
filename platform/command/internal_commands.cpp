/*
 * Holds the table of command names the prompt knows, the lookup over it, and the word count check
 * that commands share. A typed name is put in upper case and compared with the entries in turn;
 * the entry found gives the function to run with the tail, or a null one that the caller has to
 * handle itself. The table is constant and lasts as long as the program, so nothing here changes
 * state.
 */
#include "platform/command/internal_commands.h"

#include "platform/command/command_words.h"

namespace pc::command {

namespace {

// Names stand in upper case because the lookup raises only the typed one. A second name such as
// CHDIR repeats the function of the first and has an empty help text, so the explanation is given
// once.
constexpr InternalCommandEntry kCommands[] = {
    {"CALL", nullptr, "runs a batch file from within another one and comes back"},
    {"CD", ChangeDirectory, "shows or changes the current directory (also CHDIR)"},
    {"CHDIR", ChangeDirectory, ""},
    {"CLS", ClearScreen, "clears the screen"},
    {"COPY", Copy, "copies files: COPY A:\\*.TXT C:\\LMN12"},
    {"DATE", DateCommand, "shows or sets the PC's date"},
    {"DEL", Delete, "deletes files (also ERASE)"},
    {"DIR", Dir, "lists the files of a directory: /W wide, /P a page at a time"},
    {"ECHO", Echo, "shows a message; ECHO OFF and ECHO ON: batch lines echoed or not"},
    {"ERASE", Delete, ""},
    {"EXIT", nullptr, "leaves this prompt"},
    {"GOTO", nullptr, "in a batch file, goes on at a :LABEL line"},
    {"HELP", nullptr, "lists these commands"},
    {"HOST", nullptr, "your own shell in the host folder of this directory; exit comes back"},
    {"IF", nullptr, "in a batch file: IF [NOT] EXIST name, ERRORLEVEL n or a==b, a command"},
    {"MD", MakeDirectory, "makes a directory (also MKDIR)"},
    {"MKDIR", MakeDirectory, ""},
    {"PATH", Path, "shows or sets where programs are looked for"},
    {"PAUSE", Pause, "waits for a key"},
    {"PROMPT", Prompt, "sets the prompt ($P the directory, $G >, $D the date, $T the time)"},
    {"RD", RemoveDirectory, "removes an empty directory (also RMDIR)"},
    {"REM", Remark, "a remark in a batch file"},
    {"REN", Rename, "renames files (also RENAME)"},
    {"RENAME", Rename, ""},
    {"RMDIR", RemoveDirectory, ""},
    {"SET", Set, "shows or sets the environment's variables"},
    {"SHIFT", nullptr, "in a batch file, moves %1-%9 one place down"},
    {"TIME", TimeCommand, "shows or sets the PC's time"},
    {"TYPE", Type, "shows a text file"},
    {"VER", Version, "shows the DOS version"},
    {"VOL", Volume, "shows a disk's volume label"},
};

}  // namespace

std::span<const InternalCommandEntry> InternalCommands() { return kCommands; }

// Only a whole name matches: DIR is found, DI gives null. The entry returned can still have a null
// `run`.
const InternalCommandEntry* FindInternalCommand(std::string_view name) {
  std::string upper = DosUpperCase(name);
  for (const InternalCommandEntry& entry : InternalCommands()) {
    if (entry.name == upper) return &entry;
  }
  return nullptr;
}

// Says one message at most, so on false the caller has nothing to add. With least 1 and most 2, no
// words means a missing parameter and three words too many.
bool WordCountFits(PromptSession& session, const Parameters& parameters, size_t least,
                   size_t most) {
  if (parameters.words.size() < least) SayLine(session, message::kParameterMissing);
  else if (parameters.words.size() > most) SayLine(session, message::kTooManyParameters);
  else return true;
  return false;
}

}  // namespace pc::command
