// What a package of the project holds: the Debian package cpack makes (listed with dpkg-deb), the
// manual pages made from the READMEs' tables, and the bash completion.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/tmux_session.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using lumenary::e2e::RunProgram;

const fs::path kBuild = LUMENARY_BUILD_DIR;
// The full list of installed commands. The package test compares it with /usr/bin as a set, so a
// command added to or dropped from the package has to change here too, and each one needs a manual
// page and a completion file.
const std::vector<std::string> kCommands = {"lumenary", "lumenary-callzone", "lumenary-make-issue",
                                            "lumenary-quickjot", "lumenary-viewer"};

// Quotes for sh without escaping anything, so the text may not contain a single quote itself.
std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// An empty folder for each test, to hold the package and its unpacked copy away from the build
// folder.
class TemporaryFolder : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = lumenary::testing::MakeTempFolder("lumenary_package"); }
  void TearDown() override {
    std::error_code ignored;
    if (!folder_.empty()) fs::remove_all(folder_, ignored);
  }
  fs::path folder_;
};

using DebianPackage = TemporaryFolder;

TEST_F(DebianPackage, HoldsTheProgramsTheirDataManualPagesAndCompletion) {
  int status = -1;
  // Runs in the build folder, where cpack finds its configuration, while -B sends the package to
  // the temporary folder.
  std::string output =
      RunProgram({"sh", "-c",
                  "cd " + Quoted(kBuild.string()) + " && cpack -G DEB -B " +
                      Quoted(folder_.string()) + " -D CPACK_DEBIAN_COMPRESSION_TYPE=zstd 2>&1"},
                 &status);
  ASSERT_EQ(status, 0) << output;
  std::vector<fs::path> packages;
  for (const auto& entry : fs::directory_iterator(folder_)) {
    // cpack can leave its working folder beside the package, so only .deb files count.
    if (entry.path().extension() == ".deb") packages.push_back(entry.path());
  }
  ASSERT_EQ(packages.size(), 1u) << output;
  const std::string package = packages.front().string();

  const std::string listing = RunProgram({"dpkg-deb", "-c", package}, &status);
  ASSERT_EQ(status, 0);
  std::set<std::string> paths, commands;
  std::istringstream lines(listing);
  for (std::string line; std::getline(lines, line);) {
    // The listing looks like that of tar -tv, with the path as the last word, so this works for
    // paths without spaces.
    const std::string path = line.substr(line.rfind(' ') + 1);
    paths.insert(path);
    // The prefix is 10 characters long, and the size test drops the entry of the folder itself:
    // "./usr/bin/lumenary" gives "lumenary", "./usr/bin/" gives nothing.
    if (path.rfind("./usr/bin/", 0) == 0 && path.size() > 10) commands.insert(path.substr(10));
  }
  EXPECT_EQ(commands, std::set<std::string>(kCommands.begin(), kCommands.end())) << listing;
  for (const std::string& command : kCommands) {
    EXPECT_TRUE(paths.count("./usr/share/man/man1/" + command + ".1.gz")) << command;
    EXPECT_TRUE(paths.count("./usr/share/bash-completion/completions/" + command)) << command;
  }
  for (const char* data :
       {"issue/DISK1/MENU.EXE", "issue/DISK1/MENU.TXT", "issue/DISK2/CALLZONE.EXE",
        "callzone/AREACOD1.DAT", "system/COMMAND.COM", "system/VIEWER.EXE"}) {
    EXPECT_TRUE(paths.count(std::string("./usr/share/lumenary/") + data)) << data;
  }
  EXPECT_TRUE(paths.count("./usr/share/doc/lumenary/example-issue/disks.txt"));

  // Unpacked anywhere, the commands are stripped and run.
  RunProgram({"dpkg-deb", "-x", package, (folder_ / "unpacked").string()}, &status);
  ASSERT_EQ(status, 0);
  for (const std::string& command : kCommands) {
    const std::string program = (folder_ / "unpacked" / "usr" / "bin" / command).string();
    // -W keeps each section on one line with its name in full, so the search can't miss a
    // shortened name.
    const std::string sections = RunProgram({"readelf", "-S", "-W", program}, &status);
    EXPECT_EQ(sections.find(".debug_info"), std::string::npos) << command << " is not stripped";
    const std::string help = RunProgram({program, "--help"}, &status);
    EXPECT_EQ(status, 0) << command;
    // rfind with position 0 tests only the start of the text. Two openings are accepted: the
    // command's name with a colon, or a usage line.
    EXPECT_TRUE(help.rfind(command + ":", 0) == 0 || help.rfind("usage: " + command, 0) == 0)
        << help;
  }

  const std::string depends = RunProgram({"dpkg-deb", "-f", package, "Depends"}, &status);
  // Matches the whole package name between separators, so a longer name such as libvterm01 would
  // not pass.
  EXPECT_TRUE(std::regex_search(depends, std::regex("(^|, )libvterm0( |,|$)"))) << depends;
  EXPECT_NE(depends.find("libstdc++6"), std::string::npos) << depends;
}

// Every page renders without a warning from groff, and the launcher options that --help lists
// are all in the pages of the programs that take them (the README's table and --help agree).
TEST(ManualPages, RenderCleanlyAndNameEveryOptionOfHelp) {
  int status = -1;
  const std::string help = RunProgram({LUMENARY_EXECUTABLE, "--help"}, &status);
  ASSERT_EQ(status, 0);
  std::set<std::string> options;
  // "=" is not in the set, so "--issue=DIR" yields "--issue"; the set then keeps one of each name.
  const std::regex option("--[a-z0-9-]+");
  for (auto it = std::sregex_iterator(help.begin(), help.end(), option);
       it != std::sregex_iterator(); ++it) {
    options.insert(it->str());
  }
  // Guards the loops below: if the help text changed so that no option was found, they would have
  // nothing to look for and would pass.
  ASSERT_GT(options.size(), 10u) << help;
  for (const std::string& command : kCommands) {
    SCOPED_TRACE(command);
    const fs::path page = kBuild / "man" / (command + ".1");
    // -z drops the formatted page and -ww turns on every warning, so whatever is printed is a
    // complaint.
    const std::string warnings = RunProgram(
        {"sh", "-c", "groff -man -Tutf8 -ww -z " + Quoted(page.string()) + " 2>&1"}, &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(warnings, "");
    if (command == "lumenary-make-issue") continue;  // a host tool, without the launcher
    // Makes text that can be searched: ASCII output keeps hyphens as "-", -P-cbu leaves out escape
    // sequences and overstriking, and the 200-column line keeps options from being split.
    const std::string text = RunProgram(
        {"sh", "-c",
         "groff -man -Tascii -P-cbu -rLL=200n " + Quoted(page.string()) + " 2>/dev/null"},
        &status);
    for (const std::string& name : options) {
      // --entry belongs to these two commands only; the completion cases below expect the same.
      if (name == "--entry" && command != "lumenary" && command != "lumenary-viewer") continue;
      EXPECT_NE(text.find(name), std::string::npos) << name;
    }
  }
}

// The completion, as bash calls it for a command line with the cursor at its end.
TEST(BashCompletion, OptionsTheirValuesAndTheIssuesPrograms) {
  struct Case {
    std::string line;
    std::string replies;  // what bash puts in place of the text after the last = or :
  };
  const std::string issue = LUMENARY_BUILT_ISSUE;
  // Bash treats "=" and ":" as word breaks, so a value's reply is the value alone: "--bell=f"
  // gives "first", not "--bell=first". An empty word lists all the programs of the issue.
  const Case cases[] = {
      {"lumenary --flo", "--floppies="},
      {"lumenary --bell=f", "first"},
      {"lumenary --floppies=", "1 2"},
      {"lumenary --lpt2=p", "pipe:"},
      {"lumenary --issue=" + issue + " c", "callzone"},
      {"lumenary --issue=" + issue + " ", "callzone install quickjot viewer"},
      {"lumenary-viewer --en", "--entry"},
      {"lumenary-callzone --en", ""},
      {"lumenary-quickjot --mo", "--mono"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    int status = -1;
    // compopt fails outside a real completion, so an empty function stands in for it. The
    // completion gets only COMP_LINE and COMP_POINT, here the line's length, and has to return 0
    // or the && chain stops. Sorting makes the order fixed.
    const std::string script =
        ". " + Quoted(kBuild.string() + "/completion/lumenary") +
        " && compopt() { :; } && COMP_LINE=" + Quoted(c.line) +
        " && COMP_POINT=${#COMP_LINE} && _lumenary && printf '%s\\n' \"${COMPREPLY[@]}\" | sort";
    std::string replies = RunProgram({"bash", "-c", script}, &status);
    ASSERT_EQ(status, 0) << replies;
    // Joins the lines with spaces: "1\n2\n" becomes "1 2". With no replies printf still prints one
    // empty line, which ends up as "".
    std::replace(replies.begin(), replies.end(), '\n', ' ');
    while (!replies.empty() && replies.back() == ' ') replies.pop_back();
    EXPECT_EQ(replies, c.replies);
  }
}

}  // namespace
