// viewer_bench [MiB] [folder] [count rounds]: the reader on a generated article of CR LF lines
// (1 GiB by default) in a headless PC. It measures the first screen, the end of the file (counting
// every line, again in fresh PCs for more rounds, each beside wc -l: 3 by default), a
// find of a text that occurs only near the end (as it is and ignoring case, through the text-entry
// prompts), going to a line near the end after the count, the CPU of a page down and the peak
// memory, and runs wc -l, grep -F -c and LC_ALL=C grep -ciF on the same file for the ratios; then
// the end of a 5 GiB file of one line (sparse), beside cat reading it once.

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/pc/headless_pc.h"
#include "viewer/viewer_program.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kNeedle = "Zebra crossing at the far end";

double Seconds(const std::function<void()>& work) {
  auto start = Clock::now();
  work();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// CPU time of this process, or (RUSAGE_CHILDREN) of the child processes waited for: the host tools.
double CpuSeconds(int who = RUSAGE_SELF) {
  rusage usage{};
  getrusage(who, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

long PeakKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Lines of 40 to 100 characters; the needle stands in one line in the last 1% of the file.
int64_t MakeArticle(const fs::path& path, int64_t bytes) {
  std::ofstream out(path, std::ios::binary);
  std::string chunk;
  int64_t written = 0, lines = 0;
  bool needle_placed = false;
  const char* words =
      "the quick brown fox jumps over the lazy dog while the reader pages on and on ";
  while (written < bytes) {
    chunk.clear();
    while (chunk.size() < (1 << 20)) {
      char number[24];
      std::snprintf(number, sizeof number, "%010lld ", static_cast<long long>(lines + 1));
      chunk += number;
      if (!needle_placed && written + static_cast<int64_t>(chunk.size()) > bytes - bytes / 200) {
        chunk += kNeedle;
        needle_placed = true;
      }
      chunk.append(words, 30 + static_cast<size_t>(lines * 7919 % 60));
      chunk += "\r\n";
      ++lines;
    }
    out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    written += static_cast<int64_t>(chunk.size());
  }
  return lines;
}

double Tool(const std::string& command) {
  return Seconds([&] {
    if (std::system((command + " > /dev/null").c_str()) != 0)
      std::fprintf(stderr, "failed: %s\n", command.c_str());
  });
}

}  // namespace

int main(int argc, char** argv) {
  int64_t mib = argc > 1 ? std::atoll(argv[1]) : 1024;
  int count_rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
  fs::path folder =
      fs::path(argc > 2 ? argv[2] : fs::temp_directory_path().string()) / "viewer-bench";
  fs::create_directories(folder);
  fs::path article = folder / "BIG.TXT";
  std::printf("making %lld MiB of CR LF lines in %s ...\n", static_cast<long long>(mib),
              article.c_str());
  int64_t lines = MakeArticle(article, mib << 20);
  std::ofstream(folder / "VIEWER.EXE") << "MZ";
  const std::string file = article.string();
  Tool("cat '" + file + "'");  // into the host's page cache for every reader alike

  long rss_before = PeakKiB();
  pc::dos::ProgramTable programs;
  viewer::AddViewer(programs, {.text_entry = true});
  pc::HeadlessPcConfig config;
  config.pc.dos.drives = {{'C', folder, false}};
  config.pc.dos.current_drive = 'C';
  pc::HeadlessPc pc(programs, config);

  double first_screen = Seconds([&] { pc.Start("C:\\VIEWER.EXE", " BIG.TXT"); });

  double cpu = CpuSeconds();
  const int kPages = 2000;
  for (int i = 0; i < kPages; ++i) pc.Press("PgDn");
  double page_down_cpu = (CpuSeconds() - cpu) / kPages;

  double end = Seconds([&] { pc.Press("Ctrl+PgDn"); });
  double wc = Tool("wc -l '" + file + "'");
  auto find = [&](const std::string& text, const std::string& options) {
    pc.Press("Ctrl+PgUp");
    pc.Press("Ctrl+Q");
    pc.Press("Ctrl+F");
    pc.Type(text + "\r");
    pc.Type(options);
    return Seconds([&] { pc.Type("\r"); });
  };
  double search = find(kNeedle, "");
  std::string found_line = pc.Text(6, 14, 40);
  double grep = Tool("grep -F -c '" + std::string(kNeedle) + "' '" + file + "'");
  std::string lower = "zebra CROSSING at the far end";
  double search_nocase = find(lower, "U");
  double grep_nocase = Tool("LC_ALL=C grep -ciF '" + lower + "' '" + file + "'");

  pc.Press("Ctrl+J");
  pc.Press("Ctrl+L");
  std::string target = std::to_string(lines - 1000);
  pc.Type(target);
  double go_to_line = Seconds([&] { pc.Type("\r"); });
  std::string line_shown = pc.Text(6, 14, 10);

  long rss_peak = PeakKiB();
  pc.Press("Esc");

  // More rounds of the count, each in a fresh PC (the reader counts a file once) beside its own
  // wc -l: the ratio of each round, and their median; in time, and in CPU time, which the other
  // work on a shared machine disturbs less. After the peak memory, which one PC shows.
  std::vector<double> count_ratios{end / wc}, cpu_ratios;
  for (int round = 1; round < count_rounds; ++round) {
    pc::HeadlessPc again(programs, config);
    again.Start("C:\\VIEWER.EXE", " BIG.TXT");
    const double cpu_before = CpuSeconds(), children_before = CpuSeconds(RUSAGE_CHILDREN);
    double seconds = Seconds([&] { again.Press("Ctrl+PgDn"); });
    const double count_cpu = CpuSeconds() - cpu_before;
    count_ratios.push_back(seconds / Tool("wc -l '" + file + "'"));
    cpu_ratios.push_back(count_cpu / (CpuSeconds(RUSAGE_CHILDREN) - children_before));
    again.Press("Esc");
  }

  // One line of 5 GiB (a sparse file: zero bytes, no break): the end shows the line's start, so
  // the reader steps back over all of it, after counting it the first time.
  fs::path long_line = folder / "LONG.TXT";
  { std::ofstream create(long_line); }
  fs::resize_file(long_line, uintmax_t{5} << 30);
  Tool("cat '" + long_line.string() + "'");
  double cat_long = Tool("cat '" + long_line.string() + "'");
  double long_end = 0, long_back = 0;
  {
    pc::HeadlessPc long_pc(programs, config);
    long_pc.Start("C:\\VIEWER.EXE", " LONG.TXT");
    long_end = Seconds([&] { long_pc.Press("Ctrl+PgDn"); });
    long_pc.Press("Ctrl+PgUp");
    long_back = Seconds([&] { long_pc.Press("Ctrl+PgDn"); });
    long_pc.Press("Esc");
  }

  std::printf("article: %lld lines, %lld bytes\n", static_cast<long long>(lines),
              static_cast<long long>(fs::file_size(article)));
  std::printf("first screen                 %9.1f ms   (goal 20 ms)\n", first_screen * 1e3);
  std::printf("end of file (count)          %9.3f s    wc -l %.3f s      ratio %.2f  (goal 1.0)\n",
              end, wc, end / wc);
  auto rounds = [](const char* what, std::vector<double> ratios) {
    if (ratios.empty()) return;
    std::string each;
    for (double ratio : ratios) each += " " + std::to_string(ratio).substr(0, 4);
    std::sort(ratios.begin(), ratios.end());
    std::printf("end of file, %zu rounds, %s: ratios%s, median %.2f  (goal 1.0)\n", ratios.size(),
                what, each.c_str(), ratios[ratios.size() / 2]);
  };
  rounds("time", count_ratios);
  rounds("CPU time beside wc's", cpu_ratios);
  std::printf("find near the end            %9.3f s    grep -F %.3f s    ratio %.2f  (goal 0.6)\n",
              search, grep, search / grep);
  std::printf("find ignoring case           %9.3f s    grep -ciF %.3f s  ratio %.2f  (goal 1.0)\n",
              search_nocase, grep_nocase, search_nocase / grep_nocase);
  std::printf("go to line %s after count  %9.2f ms   (goal 20 ms)\n", target.c_str(),
              go_to_line * 1e3);
  std::printf("page down CPU                %9.3f ms   (goal 0.3 ms)\n", page_down_cpu * 1e3);
  std::printf(
      "peak memory                  %9.1f MiB  (%.1f MiB before the PC started; goal 8 MiB)\n",
      static_cast<double>(rss_peak) / 1024.0, static_cast<double>(rss_before) / 1024.0);
  std::printf("5 GiB line: end (count, back) %6.3f s    cat %.3f s        ratio %.2f\n", long_end,
              cat_long, long_end / cat_long);
  std::printf(
      "5 GiB line: end again (back) %6.3f s    cat %.3f s        ratio %.2f  (goal 1.0: reading it once)\n",
      long_back, cat_long, long_back / cat_long);
  std::printf("found: \"%s\"  line shown: \"%s\"\n", found_line.c_str(), line_shown.c_str());
  fs::remove_all(folder);
  return 0;
}
