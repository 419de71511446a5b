/*
 * Checks an issue for mistakes and writes each one as a line that begins with the place to
 * correct. CheckLayout looks at the layout's entries alone, so it can run before any disk is
 * written; CheckIssue reads the finished disk folders and compares them with the catalogue and the
 * menu. Both pass a Report through their checks, carry on after a problem so that one run shows as
 * many as it can, and return the number found, 0 meaning none.
 */
#include "tools/issue_checks.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "issue/item_launch.h"
#include "issue/menu_description.h"

namespace lumenary::tools {

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
  // Binary mode keeps the CRs that CheckArticle looks for. A file that cannot be opened reads as
  // an empty text, without an error.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Counts the problems and writes them, each under the name of the place it is about.
class Report {
 public:
  explicit Report(std::ostream& errors) : errors_(errors) {}
  void Add(const std::string& where, const std::string& what) {
    errors_ << where << ": " << what << "\n";
    ++count_;
  }
  int count() const { return count_; }

 private:
  std::ostream& errors_;
  int count_ = 0;
};

// Where a disk file came from, for messages: its source file, or the layout's line.
std::string SourceOf(const IssueSource& source, int disk, const std::string& name) {
  // Messages should point at what a person edits, not at the built copy. Files of the kinds
  // "program" and "shipped" are traced to their layout line, other kinds to the source path, taken
  // relative to the layout's folder. A file the layout does not list is named by its place, such
  // as DISK1/MENU.TXT.
  for (const DiskFile& file : source.files) {
    if (file.disk != disk || file.name != name) continue;
    if (file.kind == "program" || file.kind == "shipped")
      return source.layout.string() + ":" + std::to_string(file.line);
    return (source.layout.parent_path() / file.argument).string();
  }
  return "DISK" + std::to_string(disk) + "/" + name;
}

bool OnDisk(const IssueSource& source, int disk, const std::string& name) {
  // This asks the layout, not the folder on the host, and the name has to match in letter case.
  return std::any_of(source.files.begin(), source.files.end(),
                     [&](const DiskFile& file) { return file.disk == disk && file.name == name; });
}

// An article as the viewer shows it: DOS text, plain ASCII, no wider than the reading window.
void CheckArticle(const IssueSource& source, const fs::path& out, const std::string& name,
                  Report& report) {
  const std::string where = SourceOf(source, 1, name);
  const std::string text = ReadFile(DiskFolder(out, 1) / name);
  std::istringstream lines(text);
  int number = 0;
  bool bare_line_feed = false;
  // getline takes off the LF, so a proper DOS line still ends in CR here; that CR is removed
  // before the columns are counted.
  for (std::string line; std::getline(lines, line);) {
    ++number;
    const std::string at = where + ":" + std::to_string(number);
    if (line.empty() || line.back() != '\r') {
      // Once is enough: a file copied with LF lines has them all so.
      if (!lines.eof() && !bare_line_feed) {
        report.Add(
            at,
            "the line ends with a bare LF; DOS text ends lines with CR LF (use `text`, not `copy`)");
      }
      bare_line_feed = true;
    } else {
      line.pop_back();
    }
    size_t column = 0;
    for (char c : line) {
      const auto byte = static_cast<unsigned char>(c);
      if (c == '\t') {
        // A tab moves to the next multiple of 8: from column 3 to 8, and from 8 to 16. It is
        // handled before the range test, which would refuse it as a byte below 20h.
        column = (column / 8 + 1) * 8;
        continue;
      }
      if (byte < 0x20 || byte > 0x7E) {
        std::ostringstream what;
        // The cast to int makes the stream write a number instead of a character, and std::dec
        // puts the base back before the column, which is counted from 1.
        what << "byte " << std::hex << std::uppercase << static_cast<int>(byte) << "h in column "
             << std::dec << column + 1 << ": write articles in plain ASCII";
        report.Add(at, what.str());
        // One message a line is enough for text in another encoding. The width test below then
        // sees the columns before this byte.
        break;
      }
      ++column;
    }
    if (column > kArticleColumns) {
      report.Add(at, "the line is " + std::to_string(column) +
                         " columns wide; the viewer's window shows " +
                         std::to_string(kArticleColumns));
    }
  }
}

// The viewer opens a Noticeboard section at the first line that holds its title (the first 30
// characters, any case): that line has to be the section's heading, the title alone.
void CheckNotice(const IssueSource& source, const fs::path& out, const std::string& title,
                 Report& report) {
  // Upper case on both sides makes the search ignore letter case. A title of 34 characters is
  // searched for by its first 30, but the heading found is compared with all 34.
  const std::string wanted = Upper(title.substr(0, 30));
  std::istringstream lines(ReadFile(DiskFolder(out, 1) / std::string(issue::kNoticeboardFile)));
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (Upper(line).find(wanted) == std::string::npos) continue;
    const size_t first = line.find_first_not_of(" \t");
    // Blanks around the heading are dropped, so a centred or indented one still counts as the
    // title alone.
    const std::string heading = line.substr(first, line.find_last_not_of(" \t") + 1 - first);
    // With the title "Letters", an earlier line "See Letters below" is the first to hold it and is
    // reported, because the section would open there.
    if (Upper(heading) != Upper(title)) {
      report.Add(
          SourceOf(source, 1, std::string(issue::kNoticeboardFile)) + ":" + std::to_string(number),
          "the section \"" + title +
              "\" would open here, the first line that names it; name it first in its heading");
    }
    // Later lines do not matter, since the viewer stops at the first; returning also keeps the "no
    // heading" message for texts without a match.
    return;
  }
  report.Add(SourceOf(source, 1, std::string(issue::kNoticeboardFile)),
             "no heading for the Noticeboard section \"" + title + "\" of MENU.TXT");
}

// Follows each menu item to what it needs on the disks. It reads the built MENU.TXT, so the disks
// have to be written first.
void CheckMenu(const IssueSource& source, const fs::path& out, Report& report) {
  const std::string where = SourceOf(source, 1, "MENU.TXT");
  const issue::MenuDescriptionResult menu =
      issue::ParseMenuDescription(ReadFile(DiskFolder(out, 1) / "MENU.TXT"));
  if (!menu.error.empty()) {
    // "MENU.TXT line 6: why" becomes "<source>:6: why", as every other message names its place.
    const std::string prefix = "MENU.TXT line ";
    const size_t colon = menu.error.find(": ");
    if (menu.error.rfind(prefix, 0) == 0 && colon != std::string::npos) {
      report.Add(where + ":" + menu.error.substr(prefix.size(), colon - prefix.size()),
                 menu.error.substr(colon + 2));
    } else {
      report.Add(where, menu.error);
    }
    // A menu that did not parse has no items to rely on, so the checks below are left out.
    return;
  }
  for (const issue::MenuGroup& group : menu.description.groups) {
    for (const issue::MenuItem& item : group.items) {
      const std::string item_name = "the item \"" + item.title + "\"";
      switch (item.kind) {
        case issue::ItemKind::kArticle:
          // Articles have to be on disk 1; a copy on disk 2 does not satisfy this. The content is
          // read just when the layout has the file, so a missing one gives a single message.
          if (!OnDisk(source, 1, item.command))
            report.Add(where, item_name + " reads " + item.command + ", which is not on disk 1");
          else CheckArticle(source, out, item.command, report);
          break;
        case issue::ItemKind::kNotice:
          if (!OnDisk(source, 1, std::string(issue::kNoticeboardFile))) {
            report.Add(
                where,
                item_name + " is a Noticeboard section, and there is no NOTICE.TXT on disk 1");
          } else if (item.command != "Noticeboard") {
            // An item whose command is "Noticeboard" itself names no section, so there is no
            // heading to look for.
            CheckNotice(source, out, item.command, report);
          }
          break;
        case issue::ItemKind::kProgram: {
          // The command may carry arguments, and its first word is the file: "GAME.EXE /S" is
          // looked up as GAME.EXE. A name with a drive or a backslash points outside the issue's
          // disks and is not looked up.
          const std::string program = item.command.substr(0, item.command.find_first_of(" \t"));
          if (program.find(':') != std::string::npos || program.find('\\') != std::string::npos)
            break;  // Z:\COMMAND.COM
          if (!OnDisk(source, 1, program) && !OnDisk(source, 2, program)) {
            report.Add(where, item_name + " starts " + program + ", which is on neither disk");
          }
          break;
        }
        case issue::ItemKind::kInstall:
          if (!OnDisk(source, 1, "INSTALL.EXE"))
            report.Add(where, item_name + " needs INSTALL.EXE on disk 1");
          break;
      }
    }
  }
  // The notices are held to the same rules as an article, even when no menu item leads to them.
  if (OnDisk(source, 1, std::string(issue::kNoticeboardFile)))
    CheckArticle(source, out, std::string(issue::kNoticeboardFile), report);
}

void CheckCatalogue(const IssueSource& source,
                    const std::vector<issue::tools::CatalogueProgram>& programs,
                    const fs::path& out, Report& report) {
  const std::string where = source.catalogue.string();
  // The installer never lists the first two programs: the menu and the installer themselves.
  const char* const hidden[] = {"MENU.EXE", "INSTALL.EXE"};
  for (size_t i = 0; i < 2; ++i) {
    // The size is tested first so that a catalogue with fewer than two programs is reported and
    // not read past its end. The names have to match exactly, in upper case.
    if (programs.size() <= i || programs[i].main_file.name != hidden[i]) {
      report.Add(where, std::string("program ") + std::to_string(i + 1) + " has to be " +
                            hidden[i] + ": the installer lists the programs from the third on");
    }
  }
  std::map<int, std::set<std::string>> catalogued;
  for (const issue::tools::CatalogueProgram& program : programs) {
    // The main file and the associated ones are treated alike, and all are expected on the
    // program's one disk.
    std::vector<issue::tools::CatalogueFile> files = {program.main_file};
    files.insert(files.end(), program.associated_files.begin(), program.associated_files.end());
    for (const issue::tools::CatalogueFile& file : files) {
      // The name is noted before the file is looked for, so a missing file is not reported a
      // second time below as left out of the catalogue.
      catalogued[program.disk].insert(file.name);
      const fs::path on_disk = DiskFolder(out, program.disk) / file.name;
      std::error_code error;
      // With an error code a missing file becomes a message here; the other form of file_size
      // would throw and end the checks.
      const auto size = fs::file_size(on_disk, error);
      if (error) {
        report.Add(where, "\"" + program.title + "\": " + file.name + " is not on disk " +
                              std::to_string(program.disk));
      } else if (size != static_cast<uintmax_t>(file.size)) {
        report.Add(where, "\"" + program.title + "\": " + file.name + " is " +
                              std::to_string(file.size) + " bytes in the catalogue and " +
                              std::to_string(size) + " on disk " + std::to_string(program.disk));
      }
    }
  }
  // Installing the whole issue copies the catalogue's files; one left out would be missing there.
  for (const DiskFile& file : source.files) {
    // This goes the other way, from the layout to the catalogue, and compares by disk as well: a
    // file catalogued for disk 1 but laid out on disk 2 is reported.
    if (!catalogued[file.disk].count(file.name)) {
      report.Add(source.layout.string() + ":" + std::to_string(file.line),
                 file.name + " is on disk " + std::to_string(file.disk) +
                     " but in no program of the catalogue");
    }
  }
}

}  // namespace

int CheckLayout(const IssueSource& source, std::ostream& errors) {
  Report report(errors);
  for (const DiskFile& file : source.files) {
    const std::string where = source.layout.string() + ":" + std::to_string(file.line);
    // Tested before the kind, so that MENU.EXE gets this message whatever kind its line gives.
    if (file.name == "MENU.EXE") {
      report.Add(where, "MENU.EXE is written from " + source.catalogue.filename().string() +
                            "; leave it out");
    } else if (file.kind == "program" && !source.known_programs.count(file.name)) {
      std::string known;
      for (const std::string& name : source.known_programs) {
        // MENU.EXE is left out of the suggestions, because naming it in the layout is refused just
        // above.
        if (name != "MENU.EXE") known += (known.empty() ? "" : ", ") + name;
      }
      report.Add(where,
                 "the PC has no program " + file.name + "; an issue's programs are " + known);
    }
  }
  if (!OnDisk(source, 1, "MENU.TXT"))
    report.Add(source.layout.string(), "MENU.TXT, the menu, has to be on disk 1");
  return report.count();
}

int CheckIssue(const IssueSource& source,
               const std::vector<issue::tools::CatalogueProgram>& programs, const fs::path& out,
               std::ostream& errors) {
  Report report(errors);
  CheckCatalogue(source, programs, out, report);
  CheckMenu(source, out, report);
  // An issue of one's own may well fit one disk; only the floppies' sizes bind it.
  return report.count() + (CheckDiskSizes(out, false, errors) ? 0 : 1);
}

}  // namespace lumenary::tools
