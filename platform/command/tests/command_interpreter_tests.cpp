// The command interpreter in a headless PC: what the child writes is painted into video memory,
// keys typed in the machine reach the child, its exit status is the return code, and the
// interpreter waits for keys the DOS way.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/bios/bios_data_area.h"
#include "platform/command/tests/shell_fixture.h"
#include "platform/dos/dos_calls.h"
#include "platform/machine/machine.h"

namespace pc::command {
namespace {

namespace fs = std::filesystem;

using CommandInterpreterTest = ShellFixture;

TEST_F(CommandInterpreterTest, OneCommand_TextAtItsCellsAndColours) {
  StartInterpreter("/C printf 'plain\\n\\033[1;31mred\\033[0m \\033[44mblue\\033[0m\\n'");
  ASSERT_EQ(RunToEnd(), 0);
  EXPECT_EQ(pc_->Text(1, 1, 6), "plain ");
  EXPECT_EQ(pc_->Text(2, 1, 8), "red blue");
  EXPECT_EQ(pc_->Attribute(1, 1), 0x07);
  EXPECT_EQ(pc_->Attribute(2, 1), 0x0C);  // bold red is bright red
  EXPECT_EQ(pc_->Attribute(2, 4), 0x07);
  EXPECT_EQ(pc_->Attribute(2, 5), 0x17);  // default text on blue
  EXPECT_EQ(pc_->Cursor().row, 3);        // the screen stays as the child left it
  EXPECT_EQ(pc_->Cursor().column, 1);
}

TEST_F(CommandInterpreterTest, UnicodeOutput_ShowsCodePage437Glyphs) {
  StartInterpreter(
      "/C printf '\\342\\224\\214\\342\\224\\200\\303\\251\\342\\226\\221\\342\\202\\254'");
  ASSERT_EQ(RunToEnd(), 0);
  EXPECT_EQ(pc_->Text(1, 1, 5), "\xDA\xC4\x82\xB0?");
}

// A DOS command line is code page 437: its bytes from 80h up reach the host's shell as UTF-8.
TEST_F(CommandInterpreterTest, OneCommandFromCodePage437_ReachesTheShellAsUtf8) {
  StartInterpreter("/C printf %s '\x82\xC4' | od -An -tx1");
  ASSERT_EQ(RunToEnd(), 0);
  EXPECT_EQ(pc_->Text(1, 1, 16), " c3 a9 e2 94 80 ") << "\u00E9 and \u2500";
}

struct ScreenCase {
  const char* name;
  const char* command;
  int row;
  const char* text;  // expected at column 1 of `row`
  int empty_row;     // a row that must be blank (0: none)
};

class ScreenTest : public ShellFixture, public testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenTest, ChildScreen_PaintedAsTerminalShowsIt) {
  const ScreenCase& c = GetParam();
  StartInterpreter(std::string("/C ") + c.command);
  ASSERT_EQ(RunToEnd(), 0);
  EXPECT_EQ(pc_->Text(c.row, 1, static_cast<int>(std::string(c.text).size())), c.text);
  if (c.empty_row != 0) {
    EXPECT_EQ(pc_->Row(c.empty_row), std::string(80, ' '));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenTest,
    testing::Values(ScreenCase{"CursorMovement", "printf 'abc\\033[5;10Hxy\\033[2;3Hz'", 5,
                               "         xy", 3},
                    ScreenCase{"AlternateScreenShown",
                               "printf 'main\\n\\033[?1049h\\033[2J\\033[3;1Halt'", 3, "alt", 1},
                    ScreenCase{"AlternateScreenLeft",
                               "printf 'main\\033[?1049h\\033[2Jalt\\033[?1049l'", 1, "main", 2},
                    ScreenCase{"Scrolled", "seq 1 30", 1, "7 ", 25},
                    ScreenCase{"Cleared", "printf 'junk\\n\\033[H\\033[2Jclean'", 1, "clean", 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The shell starts below what the PC showed, with the attributes it showed: on a monochrome
// adapter too (reverse, underline, bright, blinking).
class MonochromeInterpreterTest : public ShellFixture {
 protected:
  MonochromeInterpreterTest() : ShellFixture(/*monochrome=*/true) {}
};

TEST_F(MonochromeInterpreterTest, ScreenBeforeTheShell_KeepsItsAttributes) {
  const uint8_t attributes[] = {0x70, 0x01, 0x0F, 0x07, 0x09, 0x87, 0x78};
  Memory& memory = pc_->machine().memory();
  for (int column = 0; column < 7; ++column) {
    FarPtr cell{0xB000, static_cast<uint16_t>((2 * 80 + column) * 2)};  // row 3
    memory.Write8(cell, static_cast<uint8_t>('A' + column));
    memory.Write8(cell + 1, attributes[column]);
  }
  StartInterpreter("/C true");
  ASSERT_EQ(RunToEnd(), 0);
  for (int column = 0; column < 7; ++column) {
    EXPECT_EQ(pc_->Character(3, column + 1), 'A' + column);
    EXPECT_EQ(pc_->Attribute(3, column + 1), attributes[column]) << column;
  }
}

TEST_F(CommandInterpreterTest, HiddenCursor_HiddenOnThePc) {
  StartInterpreter("/C printf '\\033[?25l\\033[4;7H'");
  ASSERT_EQ(RunToEnd(), 0);
  EXPECT_FALSE(pc_->Screen().cursor_visible);
  EXPECT_EQ(pc_->Cursor().row, 4);
  EXPECT_EQ(pc_->Cursor().column, 7);
}

struct StatusCase {
  const char* command;
  int code;
};

class ReturnCodeTest : public ShellFixture, public testing::WithParamInterface<StatusCase> {};

TEST_P(ReturnCodeTest, ChildExitStatus_IsReturnCode) {
  StartInterpreter(std::string("/C ") + GetParam().command);
  EXPECT_EQ(RunToEnd(), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(Statuses, ReturnCodeTest,
                         testing::Values(StatusCase{"true", 0}, StatusCase{"exit 3", 3},
                                         StatusCase{"exit 255", 255},
                                         StatusCase{"kill -TERM $$", 128 + 15},
                                         StatusCase{"no-such-command-here", 127}));

TEST_F(CommandInterpreterTest, TypedLine_ReachesChild) {
  StartInterpreter("/C read line; echo \"got:$line\"");
  pc_->Type("hello\r");
  ASSERT_EQ(RunToEnd(), 0);
  EXPECT_EQ(pc_->Text(1, 1, 5), "hello");  // the terminal's echo
  EXPECT_EQ(pc_->Text(2, 1, 9), "got:hello");
}

TEST_F(CommandInterpreterTest, ExtendedKeysAndCtrlC_ReachChildAsBytes) {
  // Keys typed before the terminal is raw would be taken by its line discipline (Ctrl-C as an
  // interrupt), so the child says when it is ready.
  StartInterpreter(
      "/C stty raw -echo; printf 'ready\\r\\n'; dd bs=1 count=7 2>/dev/null | od -An -tx1");
  ASSERT_TRUE(RunUntil([&] { return pc_->Text(1, 1, 5) == "ready"; }));
  pc_->Press("Up");
  pc_->Press("Ctrl+C");
  pc_->Press("F1");
  ASSERT_EQ(RunToEnd(), 0);
  EXPECT_EQ(pc_->Text(2, 1, 21), " 1b 5b 41 03 1b 4f 50");
}

// The shift keys held with Alt reach the child although they are up again before the key is read
// (the BIOS key word of Alt-N, Alt-Shift-N and Ctrl-Alt-N is the same).
TEST_F(CommandInterpreterTest, ShiftAndCtrlWithAlt_ReachChild) {
  StartInterpreter(
      "/C stty raw -echo; printf 'ready\\r\\n'; dd bs=1 count=6 2>/dev/null | od -An -tx1");
  ASSERT_TRUE(RunUntil([&] { return pc_->Text(1, 1, 5) == "ready"; }));
  pc_->Press("Alt+Shift+N");
  pc_->Press("Ctrl+Alt+N");
  pc_->Press("Alt+N");
  ASSERT_EQ(RunToEnd(), 0);
  EXPECT_EQ(pc_->Text(2, 1, 18), " 1b 4e 1b 0e 1b 6e");
}

TEST_F(CommandInterpreterTest, Mouse_ForwardedOnlyOnceChildAsks) {
  std::ofstream(folder_ / "mouse.sh")
      << "stty raw -echo; printf 'ready\\r\\n'; dd bs=1 count=1 2>/dev/null\n"
      << "printf '\\033[?1000h\\033[?1006h'; dd bs=1 count=10 2>/dev/null | od -An -c\n";
  StartInterpreter("/C sh mouse.sh");
  ASSERT_TRUE(RunUntil([&] { return pc_->Text(1, 1, 5) == "ready"; }));
  pc_->Mouse({5, 4}, 1);  // before the child asks: not reported
  pc_->Mouse({5, 4}, 0);
  pc_->Type("k");  // lets the child go on and ask for mouse reports
  ASSERT_TRUE(RunUntil([&] { return pc_->Text(2, 1, 1) == "k"; }));
  pc_->Mouse({3, 10}, 1);
  ASSERT_EQ(RunToEnd(), 0);
  // Only the press after the child asked, at column 10, row 3 as a terminal counts them.
  EXPECT_EQ(pc_->Text(2, 1, 41), "k 033   [   <   0   ;   1   0   ;   3   M");
}

TEST_F(CommandInterpreterTest, FloodingChild_KeysStillReachIt) {
  StartInterpreter("/C yes flood & read line; kill $!; printf '\\033[2J\\033[Hgot:%s' \"$line\"");
  pc_->Type("hi\r");
  ASSERT_EQ(RunToEnd(), 0);
  EXPECT_EQ(pc_->Text(1, 1, 6), "got:hi");
}

TEST_F(CommandInterpreterTest, WaitingForKeys_InDosIsOneAndIdleInterruptRuns) {
  Machine& machine = pc_->machine();
  FarPtr in_dos = pc_->pc().dos().in_dos_address();
  std::vector<uint8_t> in_dos_seen;
  FarPtr previous = machine.GetVector(0x28);
  FarPtr watcher{0xC800, 0x0000};  // option ROM space: nothing else lives there
  machine.Install(watcher, [&](Registers& regs) {
    in_dos_seen.push_back(machine.memory().Read8(in_dos));
    machine.Call(previous, regs);
  });
  machine.SetVector(0x28, watcher);

  StartInterpreter("/C read line");
  ASSERT_TRUE(RunUntil([&] { return in_dos_seen.size() >= 3; }));
  for (uint8_t value : in_dos_seen) EXPECT_EQ(value, 1);
  pc_->Type("\r");
  EXPECT_EQ(RunToEnd(), 0);
  EXPECT_EQ(machine.GetVector(0x28), watcher);  // the interpreter's own hook is gone again
}

// At rest the hosted shell's wait sleeps until something happens (the child's output or end, a
// key): each wake-up is one idle call of the wait, and five seconds of the PC's time with a silent
// child bring no more than a couple, not one per tick. What the child writes later still shows.
TEST_F(CommandInterpreterTest, ShellAtRest_WaitSleepsUntilTheChildWritesOrAKeyComes) {
  Machine& machine = pc_->machine();
  int idle_calls = 0;
  FarPtr previous = machine.GetVector(0x28);
  FarPtr watcher{0xC800, 0x0000};  // option ROM space: nothing else lives there
  machine.Install(watcher, [&](Registers& regs) {
    ++idle_calls;
    machine.Call(previous, regs);
  });
  machine.SetVector(0x28, watcher);

  StartInterpreter("/C printf ready; read line; printf ' got-%s' \"$line\"; read line");
  ASSERT_TRUE(RunUntil([&] { return pc_->Text(1, 1, 5) == "ready"; }));
  pc_->Wait(3000);  // well past the last output
  const int before = idle_calls;
  pc_->Wait(5000);
  EXPECT_LE(idle_calls - before, 3) << "5 s at rest: " << idle_calls - before << " wake-ups";

  pc_->Type("hi\r");
  EXPECT_TRUE(RunUntil([&] { return pc_->Text(2, 1, 7) == " got-hi"; })) << pc_->Row(2);
  pc_->Type("\r");
  EXPECT_EQ(RunToEnd(), 0);
}

// A resident program's idle hook that pops up over the shell once asked: it draws into video
// memory and stays open, issuing int 28h itself as a pop-up's key loop does, until the child's
// answer to the key has reached the terminal. The child answers only once the pop-up is open (it
// waits for a file the pop-up makes), so the answer always comes while the pop-up shows.
TEST_F(CommandInterpreterTest, PopUpFromIdleHook_NotPaintedOverWhileOpen) {
  Machine& machine = pc_->machine();
  FarPtr previous = machine.GetVector(0x28);
  FarPtr popup_hook{0xC800, 0x0010};
  bool pop_up = false;
  bool in_popup = false;
  bool answered_while_open = false;
  uint8_t cell_at_close = 0;
  FarPtr cell{0xB800, static_cast<uint16_t>((9 * 80 + 9) * 2)};  // row 10, column 10
  machine.Install(popup_hook, [&](Registers& regs) {
    machine.Call(previous, regs);
    if (!pop_up || in_popup) return;
    pop_up = false;
    in_popup = true;
    machine.memory().Write8(cell, 'P');
    std::ofstream(folder_ / "open");
    auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!answered_while_open && std::chrono::steady_clock::now() < give_up) {
      answered_while_open = fs::exists(folder_ / "answered");
      // Once the answer is there, a few more idle calls in which it could be painted.
      for (int i = 0; i < (answered_while_open ? 50 : 1); ++i) {
        Registers idle;
        machine.Int(0x28, idle);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
    cell_at_close = machine.memory().Read8(cell);
    in_popup = false;
  });
  machine.SetVector(0x28, popup_hook);

  StartInterpreter(
      "/C printf ready; read a; while [ ! -e open ]; do sleep 0.01; done;"
      " printf '\\033[10;10HY'; : >answered; read b");
  ASSERT_TRUE(RunUntil([&] { return pc_->Text(1, 1, 5) == "ready"; }));
  pc_->Type("\r");
  pop_up = true;  // with the next idle call, while the child waits for it
  ASSERT_TRUE(RunUntil([&] { return !pop_up && !in_popup && pc_->Character(10, 10) == 'Y'; }));
  EXPECT_TRUE(answered_while_open);
  EXPECT_EQ(cell_at_close, 'P');
  pc_->Type("\r");
  EXPECT_EQ(RunToEnd(), 0);
}

// A program that shows its command tail and ends with code 7, or stays resident when asked to.
class TailShowingProgram : public dos::Program {
 public:
  uint16_t MemoryParagraphs() const override { return 0x0200; }
  int Run(dos::ProcessContext& context) override {
    dos::ConsoleWrite(context, "program:" + context.command_tail + "\r\n");
    if (context.command_tail.find("stay") != std::string::npos)
      dos::KeepResident(context, 0, 0x0200);
    return 7;
  }
};

struct ProgramFirstCase {
  const char* name;
  const char* tail;
  const char* first_line;  // what row 1 shows
  bool shell_ran;
  int code;
};

class ProgramFirstTest : public ShellFixture,
                         public testing::WithParamInterface<ProgramFirstCase> {};

TEST_P(ProgramFirstTest, ProgramRunsThenTheShellWhenTheSwitchSaysSo) {
  const ProgramFirstCase& c = GetParam();
  std::ofstream(folder_ / "SHOWTAIL.COM").put('\0');
  programs_.Add("SHOWTAIL.COM", [] { return std::make_unique<TailShowingProgram>(); });
  fs::path shell = folder_ / "shell.sh";
  std::ofstream(shell) << "#!/bin/sh\nprintf 'shell ran'\nexit 4\n";
  fs::permissions(shell, fs::perms::owner_all);
  setenv("SHELL", shell.c_str(), 1);
  StartInterpreter(c.tail);
  EXPECT_EQ(RunToEnd(), c.code);
  EXPECT_EQ(pc_->Text(1, 1, static_cast<int>(std::string(c.first_line).size())), c.first_line);
  EXPECT_EQ(pc_->Text(2, 1, 9) == "shell ran", c.shell_ran) << pc_->Row(2);
}

INSTANTIATE_TEST_SUITE_P(
    Switches, ProgramFirstTest,
    testing::Values(
        ProgramFirstCase{"KeepGoesOn", "/K C:\\SHOWTAIL.COM a b", "program: a b ", true, 4},
        ProgramFirstCase{"ResidentOnlyEndsWithTheProgram", "/r C:\\SHOWTAIL.COM a", "program: a ",
                         false, 7},
        ProgramFirstCase{"ResidentGoesOn", "/R C:\\SHOWTAIL.COM stay", "program: stay ", true, 4},
        ProgramFirstCase{"MissingProgramThenShell", "/K C:\\NOSUCH.COM", "Bad command or file name",
                         true, 4},
        ProgramFirstCase{"MissingProgramEnds", "/R C:\\NOSUCH.COM", "Bad command or file name",
                         false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A PC started in the hosted shell asks this PC the keyboard-service functions its own BIOS does
// not know. Here a resident hook on int 16h answers 69AAh and counts the probe's store-key calls:
// only such queries may come through, never a key stored or read, nor a malformed record.
struct LinkCase {
  const char* name;
  const char* probe_arguments;
  const char* shown;
};

class ParentPcLinkTest : public ShellFixture, public testing::WithParamInterface<LinkCase> {};

TEST_P(ParentPcLinkTest, HostedPcGetsAnswersToKeyboardQueriesOnly) {
  const LinkCase& c = GetParam();
  Machine& machine = pc_->machine();
  FarPtr previous = machine.GetVector(0x16);
  FarPtr hook{0xC800, 0x0020};
  int stores = 0;
  machine.Install(hook, [&](Registers& regs) {
    if (regs.ax == 0x69AA) {
      regs.ax = 0x1234;
      return;
    }
    if (regs.ah() == 0x05 && regs.cx == 0x1E61) ++stores;  // the probe's key, not the interpreter's
    machine.Call(previous, regs);
  });
  machine.SetVector(0x16, hook);

  StartInterpreter(std::string("/C ") + PARENT_PC_PROBE + " " + c.probe_arguments);
  ASSERT_EQ(RunToEnd(), 0);
  EXPECT_EQ(pc_->Text(1, 1, static_cast<int>(std::string(c.shown).size()) + 1),
            std::string(c.shown) + " ");
  EXPECT_EQ(stores, 0);
  const Memory& memory = machine.memory();
  EXPECT_EQ(memory.Read16(bda::At(bda::kKeyBufferHead)),
            memory.Read16(bda::At(bda::kKeyBufferTail)))
      << "no key was stored";
}

INSTANTIATE_TEST_SUITE_P(
    Requests, ParentPcLinkTest,
    testing::Values(LinkCase{"QueryAnswered", "69AA", "answer AX=1234"},
                    LinkCase{"QueryNobodyKnowsComesBackUnchanged", "69BB", "answer AX=69BB"},
                    LinkCase{"StoreKeyRefused", "0500 1E61", "no answer"},
                    LinkCase{"ReadKeyRefused", "1000", "no answer"},
                    LinkCase{"WholeRecordAnswered",
                             "--raw 4C504B31AA69000000000000000000000000000000000000", "reply 24"},
                    LinkCase{"ShortRecordRefused", "--raw 4C504B31AA69", "no answer"},
                    LinkCase{"LongRecordRefused",
                             "--raw 4C504B31AA6900000000000000000000000000000000000000",
                             "no answer"},
                    LinkCase{"WrongTagRefused",
                             "--raw 4C504B32AA69000000000000000000000000000000000000",
                             "no answer"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandInterpreterTest, InteractiveShell_RunsTypedCommandsUntilExit) {
  StartInterpreter("");
  ASSERT_TRUE(RunUntil([&] { return pc_->Text(1, 1, 7) == "in-pc$ "; }));
  pc_->Type("echo $((6*7))\r");
  ASSERT_TRUE(RunUntil([&] { return pc_->Text(2, 1, 2) == "42"; }));
  pc_->Type("exit 5\r");
  EXPECT_EQ(RunToEnd(), 5);
}

// EXIT, the way DOS users leave a shell, ends every shell the interpreter hosts, in any case, as
// long as the shell itself is reading the line.
TEST_F(CommandInterpreterTest, ExitInAnyCase_EndsEveryHostedShell) {
  bool first = true;
  for (const char* shell : {"/bin/sh", "/bin/bash", "/bin/dash", "/usr/bin/zsh", "/usr/bin/fish"}) {
    if (!std::filesystem::exists(shell)) continue;
    SCOPED_TRACE(shell);
    setenv("SHELL", shell, 1);
    if (!first) pc_ = std::make_unique<HeadlessPc>(programs_, config_);  // a new PC for each shell
    first = false;
    StartInterpreter("");
    // The shell reads the line once it has shown its prompt and has the terminal's foreground.
    ASSERT_TRUE(RunUntil([&] {
      return pc_->Row(1).find_first_not_of(' ') != std::string::npos && ShellHasTheTerminal();
    }));
    pc_->Type("EXIT\r");
    EXPECT_EQ(RunToEnd(), 0);
  }
  setenv("SHELL", "/bin/sh", 1);
}

TEST_F(CommandInterpreterTest, ExitTypedToAProgramInTheShell_IsThatProgramsInput) {
  StartInterpreter("");
  ASSERT_TRUE(RunUntil([&] { return pc_->Text(1, 1, 7) == "in-pc$ "; }));
  ASSERT_TRUE(ShellHasTheTerminal());
  pc_->Type("cat\r");
  ASSERT_TRUE(RunUntil([&] { return !ShellHasTheTerminal(); })) << "cat has the terminal";
  pc_->Type("EXIT\r");
  ASSERT_TRUE(RunUntil([&] { return pc_->Text(3, 1, 4) == "EXIT"; })) << "cat echoes it";
  pc_->Press("Ctrl+D");
  pc_->Type("exit 4\r");
  EXPECT_EQ(RunToEnd(), 4);
}

// A program that prints a line, changes to a subdirectory and shells out, as a program's
// "shell to DOS" does.
class ShellingProgram : public dos::Program {
 public:
  int Run(dos::ProcessContext& context) override {
    dos::ConsoleWrite(context, "before\r\n");
    dos::ChangeDirectory(context, "WORK");
    return dos::Exec(context, "C:\\COMMAND.COM", "/C pwd -P").value;
  }
};

TEST_F(CommandInterpreterTest, ShellFromProgram_StartsInHostFolderBelowProgramsText) {
  std::filesystem::create_directory(folder_ / "Work");
  std::ofstream(folder_ / "SHELLER.COM").put('\0');
  programs_.Add("SHELLER.COM", [] { return std::make_unique<ShellingProgram>(); });
  pc_->Start("C:\\SHELLER.COM");
  ASSERT_EQ(RunToEnd(), 0);
  std::string expected = std::filesystem::canonical(folder_ / "Work").string();
  EXPECT_EQ(pc_->Text(1, 1, 7), "before ");
  EXPECT_EQ(pc_->Text(2, 1, static_cast<int>(expected.size())), expected);
}

}  // namespace
}  // namespace pc::command
