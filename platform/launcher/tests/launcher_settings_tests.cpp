/*
 * Checks how command-line arguments and environment variables become launcher settings, and which
 * text reports a bad one. Most tests go through Parse, which puts a map in place of the process
 * environment and hands the parser a lookup into it, so results do not depend on the user's real
 * variables. Tests that need the program's own switches or the options-anywhere mode call
 * ParseSettings directly, with that lookup or with none. The cases cover precedence, value
 * formats, where options end, home folder expansion and the usage text.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/launcher/launcher_settings.h"

namespace pc::launcher {
namespace {

// Global because EnvironmentLookup is a plain function pointer and cannot carry captured state. It
// keeps its contents until the next Parse or clear, so a direct ParseSettings call sees whatever
// was left here.
std::map<std::string, std::string> fake_environment;

// Tells an unset variable (nullopt) from one that is set to an empty text, as the parser's tests
// need both.
std::optional<std::string> FakeEnvironment(const char* name) {
  auto found = fake_environment.find(name);
  if (found == fake_environment.end()) return std::nullopt;
  return found->second;
}

// Replaces the whole fake environment on every call, so leaving out the second parameter means no
// variables at all, HOME included. The arguments do not include the program's name.
ParseResult Parse(std::vector<std::string> arguments,
                  std::map<std::string, std::string> environment = {}) {
  fake_environment = std::move(environment);
  return ParseSettings(arguments, FakeEnvironment);
}

TEST(LauncherSettings, OptionsComeBeforeTheProgramsOwnArguments) {
  // "--lpt1" takes its value from the next argument, spaces and all, while "--drive" has it after
  // "=". "/DC" is the first argument that is no option, and reading of options stops there.
  ParseResult result =
      Parse({"--mono", "--drive=D:/tmp/disk,ro", "--lpt1", "pipe:lp -d desk", "/DC", "--mono"});
  ASSERT_EQ(result.error, "");
  const LauncherSettings& s = result.settings;
  EXPECT_TRUE(s.monochrome);
  ASSERT_EQ(s.drives.size(), 1u);
  EXPECT_EQ(s.drives[0].letter, 'D');
  EXPECT_EQ(s.drives[0].folder, "/tmp/disk");
  EXPECT_TRUE(s.drives[0].read_only);
  ASSERT_TRUE(s.printers[0]);
  EXPECT_EQ(s.printers[0]->kind, PrinterSetting::Kind::kPipe);
  EXPECT_EQ(s.printers[0]->target, "lp -d desk");
  // "--mono" after the first program argument belongs to the program.
  EXPECT_EQ(s.program_arguments, (std::vector<std::string>{"/DC", "--mono"}));
}

TEST(LauncherSettings, EnvironmentGivesDefaultsThatOptionsOverride) {
  // LUMENARY_DRIVES holds several drives separated by ";", each in the form that --drive takes.
  ParseResult result =
      Parse({"--heap=64K", "--drive=c:/work"}, {{"LUMENARY_DRIVES", "C:/home/a;E:/media/cd,ro"},
                                                {"LUMENARY_HEAP", "2M"},
                                                {"LUMENARY_QUIET", "1"},
                                                {"LUMENARY_LPT2", "/tmp/out.prn"}});
  ASSERT_EQ(result.error, "");
  const LauncherSettings& s = result.settings;
  // 64K from the option is 65536 bytes and beats the environment's 2M.
  EXPECT_EQ(s.heap_bytes, 64u * 1024);
  EXPECT_TRUE(s.quiet);
  // Drives are replaced letter by letter and in any case: "c:/work" drops the environment's C: but
  // leaves E:. The new C: goes to the end, so E: is now first.
  ASSERT_EQ(s.drives.size(), 2u);
  EXPECT_EQ(s.drives[0].letter, 'E');
  EXPECT_TRUE(s.drives[0].read_only);
  EXPECT_EQ(s.drives[1].letter, 'C');
  EXPECT_EQ(s.drives[1].folder, "/work") << "the option replaces the environment's C:";
  // Index 1 is LPT2. Its value has neither "file:" nor "pipe:" in front, and a bare path counts as
  // a file.
  ASSERT_TRUE(s.printers[1]);
  EXPECT_EQ(s.printers[1]->kind, PrinterSetting::Kind::kFile);
}

TEST(LauncherSettings, BadOptionsAreReported) {
  struct Case {
    std::vector<std::string> arguments;
    std::map<std::string, std::string> environment;
    std::string named;  // the error names what was wrong
  };
  // Messages name the option or the variable the value came from, then quote the value. Some
  // values look almost right: "--heap=10" is a number but is refused, a pipe command of one space
  // counts as missing, and "DOS" fails because prompt names are in lower case.
  const Case cases[] = {
      {{"--frobnicate"}, {}, "unknown option: --frobnicate"},
      {{"--drive=1:/x"}, {}, "'1:/x'"},
      {{"--drive=D:"}, {}, "'D:'"},
      {{"--heap=12Q"}, {}, "--heap: '12Q'"},
      {{"--heap=10"}, {}, "'10'"},
      {{"--esc-delay=-3"}, {}, "'-3'"},
      {{"--bell=loud"}, {}, "'loud'"},
      {{"--floppies=3"}, {}, "--floppies: '3'"},
      {{}, {{"LUMENARY_FLOPPIES", "two"}}, "LUMENARY_FLOPPIES: 'two'"},
      {{"--prefix-key=zzz"}, {}, "--prefix-key: 'zzz'"},
      {{"--prefix-key", "^1"}, {}, "'^1'"},
      {{"--lpt1=pipe:"}, {}, "--lpt1: 'pipe:'"},
      {{"--lpt2=file:"}, {}, "--lpt2: 'file:'"},
      {{"--lpt3=pipe: "}, {}, "'pipe: '"},
      {{}, {{"LUMENARY_HEAP", "lots"}}, "LUMENARY_HEAP: 'lots'"},
      {{}, {{"LUMENARY_PREFIX_KEY", "zzz"}}, "LUMENARY_PREFIX_KEY: 'zzz'"},
      {{}, {{"LUMENARY_LPT1", "pipe:"}}, "LUMENARY_LPT1: 'pipe:'"},
      {{}, {{"LUMENARY_BELL", "loud"}}, "LUMENARY_BELL: 'loud'"},
      {{"--prompt=bash"}, {}, "--prompt: 'bash'"},
      {{}, {{"LUMENARY_PROMPT", "DOS"}}, "LUMENARY_PROMPT: 'DOS'"},
      {{"--mono=colour"}, {}, "--mono: 'colour'"},
      {{}, {{"LUMENARY_QUIET", "loud"}}, "LUMENARY_QUIET: 'loud'"},
      {{}, {{"LUMENARY_TRUECOLOR", "maybe"}}, "LUMENARY_TRUECOLOR: 'maybe'"},
      {{}, {{"LUMENARY_ASCII", "2"}}, "LUMENARY_ASCII: '2'"},
  };
  for (const Case& c : cases) {
    std::string error = Parse(c.arguments, c.environment).error;
    // Looks for a part of the message, so the wording around it can change without breaking the
    // cases. An empty error fails too, as it contains none of them.
    EXPECT_NE(error.find(c.named), std::string::npos) << error;
  }
}

// Launcher options all start with "--" and the PC's programs take DOS switches ("/DC"): a single
// dash where options are read is a mistake ("viewer -x notes.txt"), said as one instead of being
// taken for a program or a file; "-h" asks for help, as it does of most tools.
TEST(LauncherSettings, ASingleDashIsAnUnknownOptionAndDashHIsHelp) {
  for (bool anywhere : {false, true}) {
    SCOPED_TRACE(anywhere ? "options anywhere" : "options first");
    // ParseSettings is called directly below, so variables left by an earlier Parse in the same
    // process have to go first.
    fake_environment.clear();
    EXPECT_EQ(ParseSettings({"-x", "notes.txt"}, FakeEnvironment, {}, anywhere).error,
              "unknown option: -x (launcher options start with --)");
    ParseResult help = ParseSettings({"-h"}, FakeEnvironment, {}, anywhere);
    EXPECT_EQ(help.error, "");
    EXPECT_TRUE(help.settings.help);
    // After "--", and as a program's own argument, a dash is the program's.
    ParseResult ended = ParseSettings({"--", "-x"}, FakeEnvironment, {}, anywhere);
    EXPECT_EQ(ended.error, "");
    // The "--" itself is dropped and does not reach the program.
    EXPECT_EQ(ended.settings.program_arguments, std::vector<std::string>{"-x"});
  }
  // Here "/DC" has already ended the options, so "-x" passes through without a "--".
  ParseResult own = Parse({"/DC", "-x"});
  EXPECT_EQ(own.error, "");
  EXPECT_EQ(own.settings.program_arguments, (std::vector<std::string>{"/DC", "-x"}));
}

TEST(LauncherSettings, SwitchesAreOnOrOffByTheirValue) {
  struct Case {
    std::vector<std::string> arguments;
    std::map<std::string, std::string> environment;
    bool on;
  };
  // The last two cases set the option against the variable in both directions: an option can
  // switch off what the environment turned on, and the reverse.
  const Case cases[] = {
      {{"--mono"}, {}, true},
      {{}, {{"LUMENARY_MONO", "1"}}, true},
      {{}, {{"LUMENARY_MONO", "yes"}}, true},
      {{}, {{"LUMENARY_MONO", "off"}}, false},
      {{}, {{"LUMENARY_MONO", "false"}}, false},
      {{}, {{"LUMENARY_MONO", "0"}}, false},
      {{"--mono=no"}, {}, false},
      {{"--mono=0"}, {{"LUMENARY_MONO", "1"}}, false},
      {{"--mono"}, {{"LUMENARY_MONO", "off"}}, true},
  };
  for (const Case& c : cases) {
    ParseResult result = Parse(c.arguments, c.environment);
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(result.settings.monochrome, c.on)
        << (c.arguments.empty() ? c.environment.begin()->second : c.arguments[0]);
  }
  // The terminal's switches are read with the others, so that an option wins over them.
  const ParseResult terminal =
      Parse({"--ascii=off"}, {{"LUMENARY_TRUECOLOR", "on"}, {"LUMENARY_ASCII", "1"}});
  ASSERT_EQ(terminal.error, "");
  // The variable is called LUMENARY_TRUECOLOR, but the setting it fills is vga_palette, which the
  // option --vga-palette also sets.
  EXPECT_TRUE(terminal.settings.vga_palette);
  EXPECT_FALSE(terminal.settings.ascii);
  EXPECT_FALSE(Parse({}, {{"LUMENARY_QUIET", "off"}}).settings.quiet);
}

TEST(LauncherSettings, FloppyDrivesFromTheEnvironmentOrAnOption) {
  // Stays unset instead of becoming 1 or 2, so that the launcher can tell that nobody chose.
  EXPECT_EQ(Parse({}).settings.floppy_drives, std::nullopt);
  EXPECT_EQ(Parse({}, {{"LUMENARY_FLOPPIES", "2"}}).settings.floppy_drives, 2);
  EXPECT_EQ(Parse({"--floppies", "1"}, {{"LUMENARY_FLOPPIES", "2"}}).settings.floppy_drives, 1);
}

TEST(LauncherSettings, ThePromptFromTheEnvironmentOrAnOption) {
  EXPECT_EQ(Parse({}).settings.prompt, std::nullopt);
  EXPECT_EQ(Parse({}, {{"LUMENARY_PROMPT", "shell"}}).settings.prompt, "shell");
  EXPECT_EQ(Parse({"--prompt", "dos"}, {{"LUMENARY_PROMPT", "shell"}}).settings.prompt, "dos");
}

TEST(LauncherSettings, AnIssueFromTheEnvironmentOrAnOption) {
  EXPECT_EQ(Parse({}).settings.issue, std::nullopt);
  EXPECT_EQ(Parse({}, {{"LUMENARY_ISSUE", "/srv/issue13"}}).settings.issue, "/srv/issue13");
  const ParseResult given =
      Parse({"--issue", "/tmp/mine", "A:\\VIEWER.EXE"}, {{"LUMENARY_ISSUE", "/srv/issue13"}});
  // "/tmp/mine" is used up as the value of --issue, so the DOS path after it is the first program
  // argument and ends the options.
  EXPECT_EQ(given.settings.issue, "/tmp/mine");
  EXPECT_EQ(given.settings.program_arguments, std::vector<std::string>{"A:\\VIEWER.EXE"});
  EXPECT_NE(Parse({"--issue="}).error.find("--issue: ''"), std::string::npos);
}

TEST(LauncherSettings, AHomeFolderTildeIsExpandedInEveryHostPath) {
  // The shell passes "~" after "=" through unexpanded.
  const ParseResult result =
      Parse({"--folder=~/.local/share/lumenary/c/LMN12", "--issue=~", "--drive=D:~/disk,ro",
             "--lpt1=file:~/out.prn", "--lpt2=pipe:~/print"},
            {{"HOME", "/home/reader"}, {"LUMENARY_DRIVES", "E:~/cd"}});
  ASSERT_EQ(result.error, "");
  const LauncherSettings& s = result.settings;
  EXPECT_EQ(s.folder, "/home/reader/.local/share/lumenary/c/LMN12");
  EXPECT_EQ(s.issue, "/home/reader");
  // The environment's E: comes first and the option's D: is added after it. The tilde follows the
  // drive's colon here, and ",ro" is still split off before the path is expanded.
  ASSERT_EQ(s.drives.size(), 2u);
  EXPECT_EQ(s.drives[0].folder, "/home/reader/cd");
  EXPECT_EQ(s.drives[1].folder, "/home/reader/disk");
  EXPECT_TRUE(s.drives[1].read_only);
  // A printer's target is expanded for a file but kept as typed for a pipe.
  EXPECT_EQ(s.printers[0]->target, "/home/reader/out.prn");
  EXPECT_EQ(s.printers[1]->target, "~/print") << "a command line is the shell's to expand";
  // Only a tilde that begins the path stands for the home folder, which comes from HOME through
  // the same lookup; one further in is part of a name.
  EXPECT_EQ(Parse({"--folder=./~x/y"}, {{"HOME", "/home/reader"}}).settings.folder, "./~x/y");
  // Without a home folder the path is refused rather than made as a folder called "~".
  EXPECT_NE(Parse({"--folder=~/LMN12"}).error.find("~/LMN12"), std::string::npos);
}

TEST(LauncherSettings, AProgramsOwnSwitchesAreTakenOnlyForThatProgram) {
  // A null lookup is accepted and means no environment. The program's switches are listed without
  // their dashes and come back in program_flags in the same form.
  ParseResult viewer =
      ParseSettings({"--entry", "--mono", "FILE.TXT", "--entry"}, nullptr, {"entry"});
  ASSERT_EQ(viewer.error, "");
  EXPECT_EQ(viewer.settings.program_flags, std::vector<std::string>{"entry"});
  EXPECT_TRUE(viewer.settings.monochrome);
  // The second "--entry" comes after FILE.TXT and so goes to the program, which is why
  // program_flags holds the name once.
  EXPECT_EQ(viewer.settings.program_arguments, (std::vector<std::string>{"FILE.TXT", "--entry"}));
  // A program that takes options anywhere: after its file too, and "--" still ends them.
  ParseResult anywhere =
      ParseSettings({"FILE.TXT", "--entry", "--heap", "2M", "--", "--x"}, nullptr, {"entry"}, true);
  ASSERT_EQ(anywhere.error, "");
  EXPECT_EQ(anywhere.settings.program_flags, std::vector<std::string>{"entry"});
  EXPECT_EQ(anywhere.settings.heap_bytes, 2u * 1024 * 1024);
  // What is left once the switch, "--heap" with its value 2M, and the "--" are taken out, in the
  // order given. "--x" would be an unknown option without the "--" before it.
  EXPECT_EQ(anywhere.settings.program_arguments, (std::vector<std::string>{"FILE.TXT", "--x"}));
  // With options allowed anywhere, an unknown one is refused even after the file, instead of being
  // passed on as an argument.
  EXPECT_NE(ParseSettings({"FILE.TXT", "--nosuch"}, nullptr, {"entry"}, true).error, "");
  EXPECT_NE(ParseSettings({"--entry=1"}, nullptr, {"entry"}).error, "");  // a switch takes no value
  EXPECT_NE(Parse({"--entry"}).error, "");  // another program's is unknown
  // The run of spaces is part of the check: a program's switch must be padded so that its help
  // text starts at this column.
  EXPECT_NE(UsageText("viewer", "FILE", {{"entry", "ask for texts"}})
                .find("  --entry              ask for texts\n"),
            std::string::npos);
}

TEST(LauncherSettings, PrefixKeysAndPrintersThatAreGood) {
  // The variable is set but empty, which must neither cause an error nor displace the option's ^A.
  ParseResult result = Parse({"--prefix-key=^A", "--lpt1=file:out.prn", "--lpt2=pipe:lp"},
                             {{"LUMENARY_PREFIX_KEY", ""}});
  ASSERT_EQ(result.error, "");
  EXPECT_EQ(result.settings.prefix_key, "^A");
  EXPECT_EQ(result.settings.printers[0]->target, "out.prn");
  EXPECT_EQ(result.settings.printers[1]->kind, PrinterSetting::Kind::kPipe);
  EXPECT_EQ(Parse({}, {{"LUMENARY_PREFIX_KEY", ""}}).settings.prefix_key, "")
      << "empty: no prefix key";
}

TEST(LauncherSettings, HelpAndVersion) {
  // Both only set a flag in the result; parsing does not print or end the process, so that is left
  // to the caller.
  EXPECT_TRUE(Parse({"--help"}).settings.help);
  EXPECT_TRUE(Parse({"--version"}).settings.version);
  EXPECT_NE(UsageText("callzone", "[/DC]").find("usage: callzone [launcher options] [/DC]"),
            std::string::npos);
}

}  // namespace
}  // namespace pc::launcher
