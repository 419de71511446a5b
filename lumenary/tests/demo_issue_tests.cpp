// The demo issue as it was built: what the installer, the menu and the viewer will find on the
// two disks. The disks are read where the build wrote them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "installer/catalogue.h"

namespace {

namespace fs = std::filesystem;

const fs::path kDisks = LUMENARY_BUILT_ISSUE;
const fs::path kIssueSource = LUMENARY_ISSUE_SOURCE;

// Binary mode keeps the CRs that the article test looks for. A file that cannot be opened reads as
// an empty string, the same as an empty file.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Reads four bytes, lowest first, by starting at the highest: 10 02 00 00 gives 210h. An offset
// past the end makes at() throw, which fails the test instead of reading stray memory.
uint32_t Number32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i)
    value = value << 8 | static_cast<uint8_t>(bytes.at(at + static_cast<size_t>(i)));
  return value;
}

// The catalogue as the installer reads it from the tail of MENU.EXE.
std::optional<installer::Catalogue> BuiltCatalogue() {
  const std::string menu = ReadFile(kDisks / "DISK1" / "MENU.EXE");
  // A shorter file has no room for the numbers read below, and the unsigned size - 4 would wrap
  // round for one under four bytes.
  if (menu.size() < 24) return std::nullopt;
  // The last four bytes give the header's offset, and the number 16 bytes into the header gives
  // the offset of the data, both counted from the start of the file. With 1000 at the end and 600
  // at 1016, the catalogue is parsed from byte 600 to the end of the file.
  const uint32_t header = Number32(menu, menu.size() - 4);
  const uint32_t data = Number32(menu, header + 16);
  // Keeps the unsigned length passed to the parser from wrapping round.
  if (data > menu.size()) return std::nullopt;
  const auto* bytes = reinterpret_cast<const uint8_t*>(menu.data());
  return installer::ParseCatalogue({bytes + data, menu.size() - data});
}

std::string Upper(std::string text) {
  // toupper is undefined for negative values other than EOF, hence the cast to unsigned char
  // first.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // getline takes off the LF only; dropping the CR as well makes DOS and Unix text give the same
    // lines.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The fields of MENU.TXT's item lines of one kind: "kind command | title | description".
std::vector<std::vector<std::string>> MenuItems(const std::string& kind) {
  std::vector<std::vector<std::string>> items;
  for (const std::string& line : Lines(ReadFile(kDisks / "DISK1" / "MENU.TXT"))) {
    // The blank after the kind is part of the match, so a longer word that begins with the same
    // letters is not taken for it.
    if (line.rfind(kind + " ", 0) != 0) continue;
    std::vector<std::string> fields;
    std::istringstream in(line.substr(kind.size() + 1));
    for (std::string field; std::getline(in, field, '|');) {
      // For a field of nothing but blanks the first erase empties it; the second then finds npos,
      // and npos + 1 is 0, so it erases nothing more.
      field.erase(0, field.find_first_not_of(' '));
      field.erase(field.find_last_not_of(' ') + 1);
      fields.push_back(field);
    }
    items.push_back(fields);
  }
  return items;
}

TEST(DemoIssue, EveryCataloguedFileIsOnItsDiskWithItsSize) {
  auto catalogue = BuiltCatalogue();
  ASSERT_TRUE(catalogue);
  // Also keeps the two fixed entries below within the catalogue.
  ASSERT_GE(catalogue->ProgramCount(), 3);
  EXPECT_EQ(catalogue->Entry(1).name, "MENU.EXE");
  EXPECT_EQ(catalogue->Entry(2).name, "INSTALL.EXE");
  // Indexed by disk number, 1 or 2, with slot 0 unused; the assertion on entry.disk keeps the
  // index in range.
  std::set<std::string> catalogued[3];
  for (int i = 1; i <= catalogue->ProgramCount(); ++i) {
    const installer::ProgramEntry& entry = catalogue->Entry(i);
    ASSERT_TRUE(entry.disk == 1 || entry.disk == 2) << entry.name;
    const fs::path disk = kDisks / ("DISK" + std::to_string(entry.disk));
    // The program's own file goes at the head of its associated files, so one loop checks them all
    // alike.
    std::vector<installer::AssociatedFile> files = {{entry.name, entry.size}};
    files.insert(files.end(), entry.associated_files.begin(), entry.associated_files.end());
    for (const installer::AssociatedFile& file : files) {
      SCOPED_TRACE(catalogue->Title(i) + ": " + file.name);
      ASSERT_TRUE(fs::is_regular_file(disk / file.name));
      EXPECT_EQ(fs::file_size(disk / file.name), static_cast<uintmax_t>(file.size));
      catalogued[entry.disk].insert(file.name);
    }
  }
  // Installing the whole issue copies every file of both disks, so the copy runs as the original.
  for (int disk = 1; disk <= 2; ++disk) {
    // The loop above goes from the catalogue to the disks; this one goes back and catches a file
    // that no entry names.
    for (const auto& file : fs::directory_iterator(kDisks / ("DISK" + std::to_string(disk)))) {
      EXPECT_TRUE(catalogued[disk].count(file.path().filename().string())) << file.path();
    }
  }
}

// The installer lists the titles the catalogue source gives, whole and in the source's order.
TEST(DemoIssue, CatalogueTitlesAreTheSourcesOwn) {
  std::vector<std::string> titles;
  for (const std::string& line : Lines(ReadFile(kIssueSource / "catalogue.txt"))) {
    // "program " is eight characters long, so substr(8) starts at the title.
    if (line.rfind("program ", 0) == 0) titles.push_back(line.substr(8));
  }
  auto catalogue = BuiltCatalogue();
  ASSERT_TRUE(catalogue);
  // Has to stop the test when the counts differ, because titles[i - 1] below is not range checked.
  // Entries count from 1, titles from 0.
  ASSERT_EQ(static_cast<size_t>(catalogue->ProgramCount()), titles.size());
  for (int i = 1; i <= catalogue->ProgramCount(); ++i)
    EXPECT_EQ(catalogue->Title(i), titles[i - 1]);
}

TEST(DemoIssue, DiskTwoHoldsWhatTheInstallerLooksForWhenItAsksForIt) {
  auto catalogue = BuiltCatalogue();
  ASSERT_TRUE(catalogue);
  std::optional<std::string> first_on_disk_2;
  for (int i = 1; i <= catalogue->ProgramCount() && !first_on_disk_2; ++i) {
    if (catalogue->Entry(i).disk == 2) first_on_disk_2 = catalogue->Entry(i).name;
  }
  ASSERT_TRUE(first_on_disk_2) << "a two-disk issue has programs on disk 2";
  EXPECT_TRUE(fs::exists(kDisks / "DISK2" / *first_on_disk_2));
  // The file can tell the disks apart only if disk 1 has no copy of it.
  EXPECT_FALSE(fs::exists(kDisks / "DISK1" / *first_on_disk_2));
  EXPECT_FALSE(fs::exists(kDisks / "DISK2" / "MENU.EXE")) << "disk 1 is told by MENU.EXE";
}

TEST(DemoIssue, ArticlesAreDosTextThatFitsTheViewersWindow) {
  std::vector<std::string> texts = {"NOTICE.TXT"};
  for (const auto& item : MenuItems("article")) texts.push_back(item.at(0));
  ASSERT_GE(texts.size(), 5u);
  for (const std::string& name : texts) {
    SCOPED_TRACE(name);
    const std::string text = ReadFile(kDisks / "DISK1" / name);
    // Searches the raw text, because Lines drops the CRs. The test for at > 0 covers an LF as the
    // very first byte.
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
      ASSERT_TRUE(at > 0 && text[at - 1] == '\r') << "a bare LF at byte " << at;
    }
    for (const std::string& line : Lines(text)) {
      EXPECT_LE(line.size(), 61u) << line;
      // This refuses tabs too, and bytes from 80h up whether char is signed (negative) or not
      // (above 7Eh).
      EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](char c) {
        return c >= 0x20 && c < 0x7F;
      })) << line;
    }
  }
}

TEST(DemoIssue, MenuItemsNameFilesOnTheDisks) {
  for (const auto& item : MenuItems("article")) {
    ASSERT_EQ(item.size(), 3u);
    EXPECT_TRUE(fs::exists(kDisks / "DISK1" / item[0])) << item[0];
    EXPECT_GT(Lines(ReadFile(kDisks / "DISK1" / item[0])).size(), 50u)
        << "a few screens: " << item[0];
  }
  for (const auto& item : MenuItems("program")) {
    // The first field may carry arguments after the file name: only the part before the first
    // blank is kept, or all of it when there is none.
    const std::string file = item.at(0).substr(0, item[0].find(' '));
    if (file.find(':') != std::string::npos)
      continue;  // on a drive of the PC's own (Z:\COMMAND.COM)
    EXPECT_TRUE(fs::exists(kDisks / "DISK1" / file) || fs::exists(kDisks / "DISK2" / file)) << file;
  }
}

// The viewer opens a section at the first line that holds its title (the first 30 characters,
// any case): that has to be the section's own heading.
TEST(DemoIssue, EachNoticeboardSectionIsFoundAtItsHeading) {
  const std::vector<std::string> lines = Lines(ReadFile(kDisks / "DISK1" / "NOTICE.TXT"));
  const auto sections = MenuItems("notice");
  ASSERT_GE(sections.size(), 4u);
  for (const auto& section : sections) {
    const std::string& title = section.at(0);
    if (title == "Noticeboard") continue;
    const std::string wanted = Upper(title.substr(0, 30));
    auto found = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
      return Upper(line).find(wanted) != std::string::npos;
    });
    ASSERT_NE(found, lines.end()) << title;
    // The whole line must equal the title in capitals, so an earlier sentence that merely mentions
    // the title would be found first and fail here.
    EXPECT_EQ(*found, Upper(title)) << "the first match of " << title << " is its heading";
  }
}

}  // namespace
