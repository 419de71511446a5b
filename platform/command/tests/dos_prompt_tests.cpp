// The DOS prompt in a headless PC: command lines typed at it and the screen lines each prints,
// the files they leave, and the keys of its line input.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/command/tests/dos_prompt_fixture.h"

namespace pc::command {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

struct FileSpec {
  const char* path;  // on C:
  const char* text;
};

// One row of the table below. `then` has a default, so just the cases that must answer a question
// after the command name it.
struct PromptCase {
  const char* name;
  std::vector<FileSpec> files;
  std::vector<std::string> before;  // lines typed first
  std::string line;
  Lines printed;
  std::string then = "";  // typed after the line's Enter
};

// Each case is a test of its own, so it gets a new PC and new folders, and no files or settings
// carry over from the case before.
class DosPromptLines : public DosPromptFixture, public testing::WithParamInterface<PromptCase> {};

TEST_P(DosPromptLines, PrintsWhatDosPrinted) {
  const PromptCase& c = GetParam();
  // Uses WriteFile's default time, which is why the listings below show 03-02-92 9:05a for files.
  for (const FileSpec& file : c.files) WriteFile(file.path, file.text);
  // Creating files in a folder changes the folder's own time, so the stamps wait until all files
  // are written. 17:30 on February 28 is what DIR shows as 02-28-92 5:30p.
  if (fs::exists(folder_ / "LMN12")) {
    Stamp("LMN12", 2, 28, 17, 30);
    Stamp("", 2, 28, 17, 30);  // ".." of C:\LMN12
  }
  // 40 * 32768 is 1310720, the free space the DIR cases expect; it replaces the figure set by the
  // fixture's constructor.
  pc_->pc().dos().SetFreeSpace('C', 40 * 32768);
  StartPrompt();
  // What these lines print does not count, because Printed clears the screen before it types the
  // line under test.
  for (const std::string& line : c.before) pc_->Type(line + "\r");
  EXPECT_EQ(Printed(c.line, c.then), c.printed) << c.line;
}

// The lengths matter: 5 bytes for "MZabc" and 10 for "Read me." with its line end, together the 15
// bytes in the DIR totals.
const FileSpec kIssueFolder[] = {{"LMN12/CALLZONE.EXE", "MZabc"},
                                 {"LMN12/README.TXT", "Read me.\r\n"}};

// DIR's file count takes in "." and "..", hence 4 for a folder with two files, and /W puts five
// names on a row. In BatchGotoAndErrorlevel COUNT ends with 3: the test for 4 fails, the test for
// 3 holds because ERRORLEVEL means "at least", and the jump to "three" finds ":THREE" whatever the
// case. A `line` may hold its own Enter, as in "DEL *.*\rN", where N answers the question.
// SetAndShow expects %GREETING% unchanged, since variables are replaced in batch files and not in
// lines typed at the prompt.
INSTANTIATE_TEST_SUITE_P(
    Table, DosPromptLines,
    testing::Values(
        PromptCase{
            "DirOfAFolder",
            {kIssueFolder[0], kIssueFolder[1]},
            {},
            "DIR \\LMN12",
            {" Volume in drive C has no label", " Directory of C:\\LMN12", "",
             ".            <DIR>     02-28-92   5:30p", "..           <DIR>     02-28-92   5:30p",
             "CALLZONE EXE         5 03-02-92   9:05a", "README   TXT        10 03-02-92   9:05a",
             "        4 file(s)         15 bytes", "                     1310720 bytes free"}},
        PromptCase{
            "DirWide",
            {kIssueFolder[0], kIssueFolder[1]},
            {"CD LMN12"},
            "DIR/W",
            {" Volume in drive C has no label", " Directory of C:\\LMN12", "",
             "[.]             [..]            CALLZONE.EXE    README.TXT",
             "        4 file(s)         15 bytes", "                     1310720 bytes free"}},
        PromptCase{
            "DirWideFullRows",
            {{"A1", ""}, {"A2", ""}, {"A3", ""}, {"A4", ""}, {"A5", ""}, {"A6", ""}},
            {},
            "DIR A* /W",
            {" Volume in drive C has no label", " Directory of C:\\", "",
             "A1              A2              A3              A4              A5", "A6",
             "        6 file(s)          0 bytes", "                     1310720 bytes free"}},
        PromptCase{"DirPatternWithoutExtension",
                   {kIssueFolder[0], kIssueFolder[1]},
                   {"CD \\LMN12"},
                   "DIR CALL*",
                   {" Volume in drive C has no label", " Directory of C:\\LMN12", "",
                    "CALLZONE EXE         5 03-02-92   9:05a", "        1 file(s)          5 bytes",
                    "                     1310720 bytes free"}},
        PromptCase{"DirNothingFound",
                   {},
                   {},
                   "DIR *.XYZ",
                   {" Volume in drive C has no label", " Directory of C:\\", "", "File not found"}},
        PromptCase{"CdInto", {kIssueFolder[0]}, {"CD LMN12"}, "CD", {"C:\\LMN12"}},
        PromptCase{"CdBackOut", {kIssueFolder[0]}, {"CD \\LMN12", "CD.."}, "CD", {"C:\\"}},
        PromptCase{"CdNowhere", {}, {}, "CD NOWHERE", {"Invalid directory"}},
        PromptCase{
            "PromptShowsTheDirectory", {kIssueFolder[0]}, {"CD \\LMN12"}, "ECHO here", {"here"}},
        PromptCase{"CopyWildcards",
                   {{"A.TXT", "a"}, {"B.TXT", "bb"}, {"LMN12/X", ""}},
                   {},
                   "COPY *.TXT LMN12",
                   {"A.TXT", "B.TXT", "        2 file(s) copied"}},
        PromptCase{
            "CopyOneFile", {{"A.TXT", "a"}}, {}, "COPY A.TXT C.TXT", {"        1 file(s) copied"}},
        PromptCase{"CopyOntoItself",
                   {{"A.TXT", "a"}},
                   {},
                   "COPY A.TXT",
                   {"File cannot be copied onto itself", "        0 file(s) copied"}},
        // DOS folds accented letters too: the same name in the other case is the same file.
        PromptCase{"CopyOntoItselfInTheOtherCase",
                   {{"CAF\u00c9.TXT", "a"}},
                   {},
                   "COPY CAF\x90.TXT caf\x82.txt",
                   {"File cannot be copied onto itself", "        0 file(s) copied"}},
        PromptCase{
            "CopyNothing", {}, {}, "COPY *.DOC A:", {"File not found", "        0 file(s) copied"}},
        PromptCase{"DeleteAsksFirst",
                   {{"A.TXT", "a"}},
                   {},
                   "DEL *.*\rN",
                   {"All files in directory will be deleted!", "Are you sure (Y/N)?N"}},
        PromptCase{"DeleteNothing", {}, {}, "DEL *.DOC", {"File not found"}},
        PromptCase{
            "RenameMissing", {}, {}, "REN X.TXT Y.TXT", {"Duplicate file name or file not found"}},
        PromptCase{"TypeAFile",
                   {{"NOTE.TXT", "one\r\ntwo\r\n\x1Ahidden"}},
                   {},
                   "TYPE NOTE.TXT",
                   {"one", "two"}},
        PromptCase{"TypeWithoutName", {}, {}, "TYPE", {"Required parameter missing"}},
        PromptCase{"MdWithoutName", {}, {}, "MD", {"Required parameter missing"}},
        PromptCase{"RdNotEmpty",
                   {{"SUB/F.TXT", "x"}},
                   {},
                   "RD SUB",
                   {"Invalid path, not directory,", "or directory not empty"}},
        PromptCase{
            "BatchWithArguments",
            {{"GO.BAT", "@ECHO OFF\r\nECHO first %1 second %2\r\nSAYS %2\r\nECHO %0 100%%\r\n"}},
            {},
            "GO one two",
            {"first one second two", "SAYS two", "GO 100%"}},
        PromptCase{
            "BatchGotoAndErrorlevel",
            {{"TEST.BAT",
              "@ECHO OFF\r\nCOUNT 3\r\nIF ERRORLEVEL 4 GOTO HIGH\r\nIF ERRORLEVEL 3 GOTO three\r\nECHO low\r\n"
              "GOTO END\r\n:HIGH\r\nECHO high\r\nGOTO END\r\n:THREE\r\nECHO three\r\n:END\r\n"}},
            {},
            "TEST",
            {"three"}},
        PromptCase{
            "BatchIfExistAndStrings",
            {{"T.BAT",
              "@ECHO OFF\r\nIF EXIST T.BAT ECHO there\r\nIF NOT EXIST NO.TXT ECHO missing\r\n"
              "IF %1==yes ECHO said yes\r\nIF NOT %1==no ECHO not no\r\nIF NOT EXIST A:\\NUL ECHO no disk\r\n"}},
            {},
            "T yes",
            {"there", "missing", "said yes", "not no"}},
        PromptCase{
            "BatchShiftAndCall",
            {{"OUTER.BAT", "@ECHO OFF\r\nSHIFT\r\nECHO now %1\r\nCALL INNER %1\r\nECHO back\r\n"},
             {"INNER.BAT", "@ECHO inner %1\r\n"}},
            {},
            "OUTER a b",
            {"now b", "inner b", "back"}},
        PromptCase{
            "BatchEchoesItsLines", {{"E.BAT", "ECHO hi\r\n"}}, {}, "E", {"", "C:\\>ECHO hi", "hi"}},
        PromptCase{"BatchMissingLabel",
                   {{"G.BAT", "@GOTO NOWHERE\r\n@ECHO after\r\n"}},
                   {},
                   "G",
                   {"Label not found"}},
        PromptCase{
            "RedirectionIntoAFile", {}, {"SAYS hello > OUT.TXT"}, "TYPE OUT.TXT", {"SAYS hello"}},
        PromptCase{"RedirectionAppends",
                   {},
                   {"ECHO one > L.TXT", "ECHO two >> L.TXT"},
                   "TYPE L.TXT",
                   {"one", "two"}},
        PromptCase{"RedirectionFromAFile",
                   {{"IN.TXT", "abc\r\n"}},
                   {},
                   "SAYS < IN.TXT",
                   {"SAYS", "IN:abc"}},
        PromptCase{"ProgramAlongPath",
                   {{"BIN/HELLO.BAT", "@ECHO hello from bin\r\n"}},
                   {"PATH C:\\BIN"},
                   "HELLO",
                   {"hello from bin"}},
        PromptCase{"BadCommand", {}, {}, "FROBNICATE", {"Bad command or file name"}},
        PromptCase{
            "NotAProgram", {{"README.TXT", "x"}}, {}, "README.TXT", {"Bad command or file name"}},
        PromptCase{"MissingDrive", {}, {}, "Q:", {"Invalid drive specification"}},
        PromptCase{"DirOfAMissingDrive", {}, {}, "DIR Q:", {"Invalid drive specification"}},
        PromptCase{"ReadOnlyDiskFail",
                   {{"A.TXT", "a"}},
                   {},
                   "COPY A.TXT A:\\",
                   {"", "Write protect error writing drive A", "Abort, Retry, Fail?F",
                    "File creation error", "        0 file(s) copied"},
                   "F"},
        PromptCase{"ReadOnlyDiskAbort",
                   {{"A.TXT", "a"}},
                   {},
                   "COPY A.TXT A:\\",
                   {"", "Write protect error writing drive A", "Abort, Retry, Fail?A"},
                   "A"},
        PromptCase{
            "SetAndShow", {}, {"SET GREETING=hello there"}, "ECHO %GREETING%", {"%GREETING%"}},
        PromptCase{"PathShown", {}, {"PATH c:\\bin;a:\\"}, "PATH", {"PATH=C:\\BIN;A:\\"}},
        PromptCase{"EchoState", {}, {}, "ECHO", {"ECHO is on"}},
        PromptCase{"Version", {}, {}, "VER", {"", "Lumenary DOS Version 5.00"}},
        PromptCase{"DateSet",
                   {},
                   {"DATE 12-25-92"},
                   "DATE",
                   {"Current date is Fri 12-25-1992", "Enter new date (mm-dd-yy):"},
                   "\r"},
        PromptCase{"DateAskedAgain",
                   {},
                   {},
                   "DATE 02-30-92",
                   {"Invalid date", "Enter new date (mm-dd-yy): 3-1-1992"},
                   "3-1-1992\r"},
        PromptCase{"TimeRefused", {}, {}, "TIME 25:00", {"Invalid time", "Enter new time:"}, "\r"},
        PromptCase{"Volume", {}, {}, "VOL", {"", " Volume in drive C has no label"}}),
    [](const testing::TestParamInfo<PromptCase>& info) { return std::string(info.param.name); });

// Starts the interpreter directly, because the CLS in StartPrompt would wipe the greeting this
// test reads.
TEST_F(DosPromptFixture, FirstLineNamesExitAndHost) {
  pc_->Start("C:\\COMMAND.COM");
  // Row returns the row without the trimming that ScreenRows does, so the comparison takes the 67
  // characters of the message and no more.
  EXPECT_EQ(pc_->Row(1).substr(0, 67),
            "Type EXIT to leave, HOST for your own shell, HELP for the commands.");
  EXPECT_EQ(pc_->Row(3).substr(0, 4), "C:\\>");
  // Columns count from 1: the four characters of the prompt fill columns 1 to 4 and the cursor
  // stands on the next.
  EXPECT_EQ(pc_->Cursor().column, 5);
}

// Checks the host files rather than the screen. The steps build on each other: the copies in LMN12
// are the source of the .BAK files, and these are what REN renames at the end.
TEST_F(DosPromptFixture, CopyAndDeleteChangeTheFiles) {
  WriteFile("A.TXT", "first");
  WriteFile("B.TXT", "second");
  WriteFile("LMN12/KEEP", "");
  StartPrompt();
  pc_->Type("COPY *.TXT \\LMN12\r");
  EXPECT_EQ(ReadFile("LMN12/A.TXT"), "first");
  EXPECT_EQ(ReadFile("LMN12/B.TXT"), "second");
  // The target names no folder, so the .BAK files land in the current directory, still the root of
  // C:.
  pc_->Type("COPY \\LMN12\\*.TXT *.BAK\r");
  EXPECT_EQ(ReadFile("A.BAK"), "first");
  // The CD must come before the DEL, which works on the current directory. Y and Enter answer its
  // question about deleting all files.
  pc_->Type("CD \\LMN12\rDEL *.*\rY\r");
  EXPECT_FALSE(fs::exists(folder_ / "LMN12" / "A.TXT"));
  // KEEP has no extension, yet *.* matches it, as DOS patterns do.
  EXPECT_FALSE(fs::exists(folder_ / "LMN12" / "KEEP"));
  // The file of the same name in the root shows that the deletion stayed inside LMN12.
  EXPECT_TRUE(fs::exists(folder_ / "A.TXT"));
  // Returns to the root first, since REN looks for *.BAK in the current directory.
  pc_->Type("CD \\\rREN *.BAK *.OLD\r");
  EXPECT_EQ(ReadFile("A.OLD"), "first");
  EXPECT_FALSE(fs::exists(folder_ / "A.BAK"));
}

// COPY CON: the lines typed, up to Ctrl-Z, become the file (a batch file written at the prompt).
TEST_F(DosPromptFixture, CopyFromTheConsoleUpToCtrlZ) {
  StartPrompt();
  pc_->Type("COPY CON HI.BAT\r@ECHO hello\r");
  // Ctrl+Z marks the end of the input, but the line still needs its Enter before COPY takes it.
  pc_->Press("Ctrl+Z");
  pc_->Type("\r");
  // Rows 0 to 2 hold the command, the typed line and the Ctrl+Z line, so the count is on row 3.
  EXPECT_EQ(ScreenRows()[3], "        1 file(s) copied");
  // Enter is typed as a bare carriage return, but the file gets a full CR LF line end and no
  // Ctrl-Z.
  EXPECT_EQ(ReadFile("HI.BAT"), "@ECHO hello\r\n");
  EXPECT_EQ(Printed("HI"), Lines{"hello"});
}

// HOST: the user's shell in the host folder of the current directory, and back to the prompt
// when it ends. The shell runs in real time while the PC's is virtual.
TEST_F(DosPromptFixture, HostRunsTheUsersShellInTheCurrentFolder) {
  fs::create_directories(folder_ / "SUB");
  const fs::path shell = folder_ / "shell.sh";
  // The script stands in for the user's shell: it prints the folder it was started in and ends at
  // once, which brings the DOS prompt back without further typing.
  std::ofstream(shell) << "#!/bin/sh\nprintf 'host:%s\\r\\n' \"$(pwd -P)\"\n";
  // Without the execute permission the script could not be started as a program.
  fs::permissions(shell, fs::perms::owner_all);
  setenv("SHELL", shell.c_str(), 1);
  StartPrompt();
  pc_->Type("CD SUB\rHOST\r");
  // `pwd -P` prints the path with symbolic links resolved, so the expected path is resolved too; a
  // temporary folder reached through a link would otherwise not match.
  const std::string shown = "host:" + fs::canonical(folder_ / "SUB").string();
  auto screen_has = [this](const std::string& text) {
    for (const std::string& row : ScreenRows()) {
      if (row.find(text) != std::string::npos) return true;
    }
    return false;
  };
  // The limit is in real time and ends the loop when the shell never answers, so the checks below
  // fail instead of the test hanging.
  auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // Waits for both the shell's output and the new prompt, as the output can appear before the
  // shell has ended.
  while (!(screen_has(shown) && ScreenRows()[5] == "C:\\SUB>") &&
         std::chrono::steady_clock::now() < give_up) {
    // Moves the PC on in its virtual time; the short sleep after it gives the host's shell real
    // time to run.
    pc_->Wait(10);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(screen_has(shown)) << pc_->Row(2);
  EXPECT_EQ(ScreenRows()[5], "C:\\SUB>") << "the DOS prompt again";
}

// COUNT leaves an errorlevel of 7 behind, so a zero exit code shows that EXIT does not pass that
// on. The lower-case spelling also checks that command names ignore case.
TEST_F(DosPromptFixture, ExitEndsTheInterpreterWithCodeZero) {
  StartPrompt();
  pc_->Type("COUNT 7\rexit\r");
  ASSERT_TRUE(pc_->finished());
  EXPECT_EQ(pc_->exit_code(), 0);
}

// The number goes the whole way: 42 becomes %1 in RUN.BAT, COUNT ends with it, and the interpreter
// started with /C hands it on as its own exit code.
TEST_F(DosPromptFixture, OneCommandEndsWithItsErrorlevel) {
  WriteFile("RUN.BAT", "@COUNT %1\r\n");
  pc_->Start("C:\\COMMAND.COM", "/C RUN 42");
  // Stops the test here if the interpreter is still running, when there is no exit code to
  // compare.
  ASSERT_TRUE(pc_->finished());
  EXPECT_EQ(pc_->exit_code(), 42);
}

// Reads the variable through a batch file, where %GREETING% is replaced before the line runs;
// typed at the prompt it would stay as it is.
TEST_F(DosPromptFixture, SetReachesTheProgramsStarted) {
  WriteFile("SHOW.BAT", "@ECHO %GREETING%\r\n");
  StartPrompt();
  EXPECT_EQ(Printed("SET GREETING=hi"), Lines{});
  EXPECT_EQ(Printed("SHOW"), Lines{"hi"});
  // SET with nothing after the equals sign removes the variable, so the batch line shrinks to a
  // bare ECHO, which reports its state.
  EXPECT_EQ(Printed("SET GREETING="), Lines{});
  EXPECT_EQ(Printed("SHOW"), Lines{"ECHO is on"});  // ECHO with nothing after it, as in DOS
}

TEST_F(DosPromptFixture, DriveChangeAndTheFloppy) {
  StartPrompt();
  EXPECT_EQ(Printed("A:"), Lines{});
  // Row 1 holds the typed line and row 2 the blank, so the new prompt is on row 3.
  EXPECT_EQ(pc_->Row(3).substr(0, 4), "A:\\>");
  Lines listing = Printed("DIR");
  // Guards the fixed positions below: volume, directory, a blank row, then the first file.
  ASSERT_GE(listing.size(), 4u);
  EXPECT_EQ(listing[1], " Directory of A:\\");
  // The constructor does not stamp NOTICE.TXT, so its date is that of the test run. Just the first
  // 23 characters, up to the size of 14 bytes, are compared; the rest is taken from the row
  // itself.
  EXPECT_EQ(listing[3], "NOTICE   TXT        14 " + listing[3].substr(23));
  EXPECT_EQ(listing.back(), "                           0 bytes free");
}

// Points A: at a host folder that does not exist, which the PC treats as a drive with no disk in
// it.
TEST_F(DosPromptFixture, EmptyDriveAsksAbortRetryFail) {
  StartPrompt();
  pc_->pc().dos().ChangeDisk('A', folder_ / "no-disk");
  pc_->Type("CLS\rDIR A:\r");
  std::vector<std::string> rows = ScreenRows();
  EXPECT_EQ(rows[2], "Not ready reading drive A");
  EXPECT_EQ(rows[3], "Abort, Retry, Fail?");
  // The question takes a single key without Enter, and the key is echoed right after the question
  // mark.
  pc_->Type("A");
  rows = ScreenRows();
  EXPECT_EQ(rows[3], "Abort, Retry, Fail?A");
  EXPECT_EQ(rows[5], "C:\\>");  // the prompt again, on the drive it was on
}

// DOS's question about an empty floppy drive is a wait for a disk until it is answered: a key it
// does not take leaves it so, a disk put in ends it at once.
TEST_F(DosPromptFixture, AnEmptyDriveIsADiskThePcWaitsFor) {
  StartPrompt();
  auto waiting = [this] { return pc_->front_end().waiting_for_disk(); };
  pc_->pc().dos().ChangeDisk('A', folder_ / "no-disk");
  pc_->Type("CLS\rDIR A:\r");
  ASSERT_EQ(ScreenRows()[3], "Abort, Retry, Fail?");
  EXPECT_EQ(waiting(), 'A');
  // The question accepts A, R or F, so x leaves both the question and the wait in place.
  pc_->Type("x");
  EXPECT_EQ(waiting(), 'A') << "asked again";
  // Putting a disk in ends the wait by itself, but DIR is still stopped at the question until R
  // tells it to try again.
  pc_->pc().dos().ChangeDisk('A', floppy_);
  EXPECT_EQ(waiting(), std::nullopt);
  pc_->Type("R");
  EXPECT_EQ(ScreenRows()[6], " Directory of A:\\");
  EXPECT_EQ(waiting(), std::nullopt);

  // Abort: the question is over, and the prompt waits for a command.
  pc_->pc().dos().ChangeDisk('A', folder_ / "no-disk");
  // Clears the screen again so that the row numbers count from this DIR and not from the retried
  // one.
  pc_->Type("CLS\rDIR A:\r");
  EXPECT_EQ(waiting(), 'A');
  pc_->Type("A");
  EXPECT_EQ(ScreenRows()[5], "C:\\>");
  EXPECT_EQ(waiting(), std::nullopt);
}

// A name the prompt looks for and does not find on the floppy is no request for a disk: the
// prompt goes on and waits for the next command.
TEST_F(DosPromptFixture, WhatThePromptDoesNotFindOnTheFloppyIsNoWaitForADisk) {
  StartPrompt();
  // The order matters: "A:" makes the floppy the current drive, so the names after it are looked
  // for there. The disk is in the drive, which sets this apart from the test above.
  for (const char* line : {"A:", "NOSUCH", "DIR NOSUCH.TXT", "TYPE NOSUCH.TXT", "CD NOSUCH"}) {
    pc_->Type(std::string(line) + "\r");
    EXPECT_EQ(pc_->front_end().waiting_for_disk(), std::nullopt) << line;
  }
}

// The line typed so far is dropped and not run: row 1 is blank and the new prompt follows on row
// 2, with no listing between.
TEST_F(DosPromptFixture, CtrlCGivesANewPrompt) {
  StartPrompt();
  pc_->Type("DIR");
  pc_->Press("Ctrl+C");
  std::vector<std::string> rows = ScreenRows();
  EXPECT_EQ(rows[0], "C:\\>DIR^C");
  EXPECT_EQ(rows[2], "C:\\>");
  // Shows that the interpreter still takes commands and that nothing of the dropped DIR is left in
  // front of the new line.
  pc_->Type("ECHO still here\r");
  EXPECT_EQ(ScreenRows()[3], "still here");
}

// Ctrl+Break is a different key from Ctrl+C but is echoed as ^C as well, and it too drops the
// line.
TEST_F(DosPromptFixture, CtrlBreakGivesANewPromptToo) {
  StartPrompt();
  pc_->Type("TYPE");
  pc_->Press("Ctrl+Break");
  std::vector<std::string> rows = ScreenRows();
  EXPECT_EQ(rows[0], "C:\\>TYPE^C");
  EXPECT_EQ(rows[2], "C:\\>");
}

TEST_F(DosPromptFixture, TimeSetsThePcsClock) {
  StartPrompt();
  // $T puts the time in the prompt and $G the ">", so after CLS the first row begins with the
  // clock. 1:45p is 13:45 on it.
  pc_->Type("TIME 1:45p\rPROMPT $T$G\rCLS\r");
  // Compares up to the second colon and leaves out the seconds, which move on while the test
  // types.
  EXPECT_EQ(ScreenRows()[0].substr(0, 6), "13:45:");
  // PROMPT with nothing after it goes back to the usual prompt, so the clock no longer stands at
  // the start of the line.
  pc_->Type("PROMPT\rDATE 3-2-92\rCLS\r");
  // The bare Enter answers the question for a new date and keeps the one just set; March 2, 1992
  // was a Monday.
  EXPECT_EQ(Printed("DATE", "\r"),
            (Lines{"Current date is Mon 03-02-1992", "Enter new date (mm-dd-yy):"}));
}

TEST_F(DosPromptFixture, HelpPausesSoItsFirstLinesCanBeRead) {
  StartPrompt();
  pc_->Type("CLS\rHELP\r");
  std::vector<std::string> rows = ScreenRows();
  EXPECT_EQ(rows[0], "C:\\>HELP");
  EXPECT_EQ(rows[1].substr(0, 8), "CALL    ");
  // The pause message takes the last of the 25 rows, so the first command, CALL, is still on the
  // screen below the typed line.
  EXPECT_EQ(rows[24], "Press any key to continue . . .");
  pc_->Type(" ");
  rows = ScreenRows();
  // The row VOL lands on is left open; rfind with position 0 matches just at the start of a row,
  // so a mention inside a description does not count.
  EXPECT_NE(std::find_if(rows.begin(), rows.end(),
                         [](const std::string& row) { return row.rfind("VOL ", 0) == 0; }),
            rows.end());
  EXPECT_EQ(rows[22].substr(0, 8), "Programs");
}

// Ctrl+C during PAUSE does not end the batch by itself but asks first. After Y the second line of
// the file must not run, so the prompt follows with no "after" on the screen.
TEST_F(DosPromptFixture, CtrlCInABatchAsksToEndIt) {
  WriteFile("WAIT.BAT", "@PAUSE\r\n@ECHO after\r\n");
  StartPrompt();
  pc_->Type("WAIT\r");
  EXPECT_EQ(ScreenRows()[1], "Press any key to continue . . .");
  pc_->Press("Ctrl+C");
  // ScreenRows cuts the blank after the question mark; it shows again once the Y stands behind it.
  EXPECT_EQ(ScreenRows()[2], "Terminate batch job (Y/N)?");
  pc_->Type("Y\r");
  std::vector<std::string> rows = ScreenRows();
  EXPECT_EQ(rows[2], "Terminate batch job (Y/N)? Y");
  EXPECT_EQ(rows[4], "C:\\>");
}

// Here Ctrl+C hits a program and not a command of the interpreter: KEY waits in a DOS character
// read, is ended there, and the batch that started it then asks the same question.
TEST_F(DosPromptFixture, CtrlCEndingABatchsProgramAsksToEndTheBatch) {
  WriteFile("RUN.BAT", "@KEY\r\n@ECHO after\r\n");
  StartPrompt();
  pc_->Type("RUN\r");
  pc_->Press("Ctrl+C");
  std::vector<std::string> rows = ScreenRows();
  EXPECT_EQ(rows[1], "^C");
  EXPECT_EQ(rows[2], "Terminate batch job (Y/N)?");
  pc_->Type("N\r");
  EXPECT_EQ(ScreenRows()[3], "after") << "N goes on with the next line";
}

// The line input's keys: F1 and F3 copy from the last line, Up and Down walk the lines typed,
// Esc wipes the line, Backspace and Left rub out.
struct KeyCase {
  const char* name;
  std::vector<std::string> keys;  // text, or a key name in brackets: "[F3]"
  std::string shown;              // the line as it stands after the keys
};

// Each key sequence starts from a new prompt, so the lines recalled are just those that
// EditTheLine types.
class LineInputKeys : public DosPromptFixture, public testing::WithParamInterface<KeyCase> {};

TEST_P(LineInputKeys, EditTheLine) {
  StartPrompt();
  // The closing CLS has two uses: it puts the line being edited on row 0 and is itself the newest
  // line in the history.
  pc_->Type("ECHO first\rECHO second\rCLS\r");
  // The lines typed: CLS (by StartPrompt), ECHO first, ECHO second, CLS, the last and the one
  // the template keys copy.
  for (const std::string& key : GetParam().keys) {
    // Takes off the brackets, so "[F3]" presses F3, while "CX" is typed as text. The size check
    // leaves a lone "[" or "[]" as text.
    if (key.size() > 2 && key.front() == '[') pc_->Press(key.substr(1, key.size() - 2));
    else pc_->Type(key);
  }
  EXPECT_EQ(ScreenRows()[0], "C:\\>" + GetParam().shown);
}

// The newest line is CLS. F1 twice gives "CL"; typing CX and then F3 gives "CXS", because the two
// typed characters stand for the first two of the old line. Up walks CLS, ECHO second, ECHO first
// and the CLS of StartPrompt, and a fifth Up stays there. In the last case DIRX loses its X to
// Backspace and its R to Left, and the D then makes "DID".
INSTANTIATE_TEST_SUITE_P(
    Keys, LineInputKeys,
    testing::Values(KeyCase{"F3CopiesTheLastLine", {"[F3]"}, "CLS"},
                    KeyCase{"F3CopiesTheRest", {"CX", "[F3]"}, "CXS"},
                    KeyCase{"F1CopiesOneCharacter", {"[F1]", "[F1]"}, "CL"},
                    KeyCase{"RightIsF1", {"[Right]"}, "C"},
                    KeyCase{"UpRecallsTheLinesBefore", {"[Up]", "[Up]"}, "ECHO second"},
                    KeyCase{"UpThreeTimes", {"[Up]", "[Up]", "[Up]"}, "ECHO first"},
                    KeyCase{"UpStopsAtTheOldest", {"[Up]", "[Up]", "[Up]", "[Up]", "[Up]"}, "CLS"},
                    KeyCase{
                        "DownGoesForwardAgain", {"[Up]", "[Up]", "[Up]", "[Down]"}, "ECHO second"},
                    KeyCase{"DownPastTheNewestIsEmpty", {"[Up]", "[Down]"}, ""},
                    KeyCase{"EscWipesTheLine", {"ECHO x", "[Esc]", "DIR"}, "DIR"},
                    KeyCase{"BackspaceRubsOut", {"DIRX", "[Backspace]", "[Left]", "D"}, "DID"}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// Goes one step further than the key table: a line brought back with F3 must also run on Enter
// like a typed one. The first command and its output take rows 0 and 1, and a blank row 2, so the
// recalled line is on row 3.
TEST_F(DosPromptFixture, RecalledLineRuns) {
  StartPrompt();
  pc_->Type("ECHO again\r");
  pc_->Press("F3");
  pc_->Type("\r");
  std::vector<std::string> rows = ScreenRows();
  EXPECT_EQ(rows[3], "C:\\>ECHO again");
  EXPECT_EQ(rows[4], "again");
}

}  // namespace
}  // namespace pc::command
