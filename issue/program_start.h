#pragma once
// Finding and starting a program of the issue, as the menu and the substitute shell both do: a
// program file that is not on its disk is looked for on the other floppy drive when the issue's
// disks are in two drives, and asked for (put the disk in, press a key) when they share one; a
// program then runs in its own folder, so that it finds the files it keeps beside itself.

#include <functional>
#include <optional>
#include <string>

#include "issue/shell_service.h"
#include "platform/dos/dos_calls.h"

namespace issue {

// Shows `request` ("Put the disk with CALLZONE.EXE in drive A: ...") and waits for a key: false
// when the user gave up (Esc).
using DiskRequest = std::function<bool(const std::string& request)>;

// Where `program` is to be started from, or nothing when the user gave up waiting for its disk.
// A file that is nowhere comes back as it was given, for EXEC to report.
std::optional<std::string> LocateProgram(pc::dos::ProcessContext& context,
                                         const ShellSettings& settings, const std::string& program,
                                         const DiskRequest& ask);

// EXEC with the program's drive and directory current, both put back afterwards.
pc::dos::Result<uint8_t> RunInOwnFolder(pc::dos::ProcessContext& context,
                                        const std::string& program, const std::string& tail);

// The command interpreter that "DOS prompt" items start (Z:\COMMAND.COM).
bool IsCommandInterpreter(const std::string& program);

// Whether the program that has just ended stays in memory (it ended with DOS's keep-resident call).
bool StayedResident(pc::dos::ProcessContext& context);

// Watches one run of a program: made before the EXEC and asked after it. The issue's own
// programs find the shell and, ending on their own with exit code 0, leave their last screen for
// the shell to draw over (the viewer's "One moment - going back to menu..", the installer's last
// screen). Any other text left standing is there to be read: a message written just before the
// end, DOS's "Abort, Retry, Fail?" answered with Abort, the screen callzone keeps with /DC.
class RunWatch {
 public:
  explicit RunWatch(const ShellService& service);
  // Whether the program that ended with exit code 0 left text standing to be read: not its last
  // screen for the shell (it found the shell and ended on its own), nor a screen it cleared.
  bool LeftTextToRead(pc::dos::ProcessContext& context) const;
  // Whether the program found the shell and ended on its own (not at a Ctrl-C, nor by DOS after
  // Abort): the screen it left is then its last one as it meant it, whatever its exit code.
  bool LinkedAndEndedOnItsOwn(pc::dos::ProcessContext& context) const;

 private:
  const ShellService& service_;
  int links_;
};

// EXEC of the command interpreter, the DOS prompt: where the caller is (its drive and directory are
// put back afterwards, whatever the user changed at the prompt), and with the shell's service out
// of its vector meanwhile, so that what the user starts at the prompt runs as from DOS.
pc::dos::Result<uint8_t> RunDosPrompt(pc::dos::ProcessContext& context, ShellService& service,
                                      const std::string& program, const std::string& tail);

}  // namespace issue
