// lumenary-make-issue: an issue's two disks from a folder laid out like data/issue, with this
// project's programs as the issue's programs; `lumenary --issue=OUT` then runs it.
//
//   lumenary-make-issue DIR OUT
//
// DIR holds disks.txt (what goes on each disk), catalogue.txt (the installer's list of the
// issue's programs), MENU.TXT and the texts; the format is in doc/making-an-issue.md. OUT gets
// DISK1 and DISK2, with MENU.EXE written on disk 1 from the catalogue. Every problem found is
// reported with the file and line it is in; then nothing is usable and the exit status is 1.

#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "lumenary/issue_programs.h"
#include "platform/launcher/launcher.h"
#include "tools/catalogue_manifest.h"
#include "tools/issue_checks.h"

namespace fs = std::filesystem;
using namespace lumenary::tools;

namespace {

constexpr const char* kName = "lumenary-make-issue";

int Usage(std::ostream& out, int status) {
  out << "usage: " << kName << " DIR OUT\n"
      << "Makes an issue's disks, OUT/DISK1 and OUT/DISK2, from the folder DIR (disks.txt,\n"
      << "catalogue.txt, MENU.TXT and the texts); run it with: lumenary --issue=OUT\n";
  return status;
}

// OUT is written afresh, so it may only hold what an earlier run made there.
bool UsableOutput(const fs::path& out) {
  std::error_code error;
  if (!fs::exists(out, error)) return true;
  if (!fs::is_directory(out, error)) return false;
  for (const auto& entry : fs::directory_iterator(out, error)) {
    const std::string name = entry.path().filename().string();
    if ((name != "DISK1" && name != "DISK2") || !entry.is_directory()) return false;
    for (const auto& file : fs::directory_iterator(entry.path(), error)) {
      if (!file.is_regular_file()) return false;
    }
  }
  return !error;
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// MENU.EXE carries the catalogue and is its own first program, so its size there is that of the
// file that carries it: written once at any length, it has its final length (a size is always
// four bytes), and written again from that it records itself right.
std::vector<issue::tools::CatalogueProgram> WriteMenuProgram(const IssueSource& source,
                                                             const fs::path& out) {
  const fs::path menu = DiskFolder(out, 1) / "MENU.EXE";
  const std::string manifest = ReadText(source.catalogue);
  std::vector<issue::tools::CatalogueProgram> programs;
  std::ofstream(menu, std::ios::binary).flush();
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<std::string> warnings;
    programs = issue::tools::ParseManifest(manifest, source.catalogue.string(),
                                           {DiskFolder(out, 1), DiskFolder(out, 2)}, warnings);
    if (pass == 0) {
      for (const std::string& warning : warnings)
        std::cerr << kName << ": warning: " << warning << "\n";
    }
    const std::vector<uint8_t> file =
        issue::tools::ShellProgramFile(issue::tools::CatalogueData(programs));
    std::ofstream written(menu, std::ios::binary | std::ios::trunc);
    written.write(reinterpret_cast<const char*>(file.data()),
                  static_cast<std::streamsize>(file.size()));
    if (!written.flush()) throw issue::tools::ManifestError(menu.string() + ": cannot write");
  }
  return programs;
}

uint64_t DiskKilobytes(const fs::path& disk) {
  uint64_t clusters = 0;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(disk, error)) {
    clusters += (entry.file_size() + kClusterBytes - 1) / kClusterBytes;
  }
  return clusters * kClusterBytes / 1024;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0))
    return Usage(std::cout, 0);
  if (argc != 3) return Usage(std::cerr, 2);
  const fs::path folder = argv[1];
  const fs::path out = argv[2];
  if (!fs::is_directory(folder)) {
    std::cerr << kName << ": " << folder.string() << ": not a folder\n";
    return 1;
  }
  if (!UsableOutput(out)) {
    std::cerr << kName << ": " << out.string()
              << " holds other things than an issue's disks; name a new or empty folder\n";
    return 1;
  }

  IssueSource source;
  source.layout = folder / "disks.txt";
  source.catalogue = folder / "catalogue.txt";
  pc::dos::ProgramTable programs;
  lumenary::AddIssuePrograms(programs, {});
  for (const auto& [name, factory] : programs.all()) source.known_programs.insert(name);

  auto files = ReadLayout(source.layout, std::cerr);
  if (!files) return 1;
  source.files = std::move(*files);
  if (CheckLayout(source, std::cerr) > 0 ||
      !WriteDisks(source.layout, source.files, out, pc::launcher::ShippedData(""), std::cerr))
    return 1;
  std::vector<issue::tools::CatalogueProgram> catalogue;
  try {
    catalogue = WriteMenuProgram(source, out);
  } catch (const issue::tools::ManifestError& error) {
    std::cerr << error.what() << "\n";
    return 1;
  }
  if (const int problems = CheckIssue(source, catalogue, out, std::cerr); problems > 0) {
    std::cerr << kName << ": " << problems << (problems == 1 ? " problem" : " problems")
              << "; the disks in " << out.string() << " are not a usable issue\n";
    return 1;
  }
  std::cout << "The issue's disks are in " << out.string() << ": disk 1 holds "
            << DiskKilobytes(DiskFolder(out, 1)) << " K and disk 2 "
            << DiskKilobytes(DiskFolder(out, 2)) << " K of "
            << kClustersPerDisk * kClusterBytes / 1024 << " K.\n"
            << "Run it with: lumenary --issue=" << out.string() << "\n";
  return 0;
}
