// The disk builder as the build runs it: a layout in, two disk folders out, and the build stopped
// when a disk would not be a 360 K floppy.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

// Each test works in a directory tree of its own: Run writes the layout under source and starts
// the real tool as a child process, and Disk reads back what it left under out.
class DiskBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run at the same time out of each other's
    // trees.
    root_ = fs::temp_directory_path() /
            ("disk-builder-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "source");
    // LF and CR LF are mixed on purpose: a text conversion has to add a CR to two lines and must
    // not double the one already there. Binary mode keeps these bytes as written.
    std::ofstream(root_ / "source" / "ARTICLE.TXT", std::ios::binary) << "one\ntwo\r\nthree\n";
  }
  void TearDown() override { fs::remove_all(root_); }

  // Runs the tool's step (build or check) on `layout`; its exit status, messages in *errors.
  int Run(const std::string& step, const std::string& layout, std::string* errors = nullptr) {
    // The unnamed stream closes at the end of this statement, so the layout is on disk before the
    // tool starts. The out folder is not cleared, so a second Run meets the disks of the first.
    std::ofstream(root_ / "source" / "disks.txt") << layout;
    const fs::path messages = root_ / "messages";
    const std::string command = std::string("'") + LUMENARY_DISK_BUILDER + "' " + step + " '" +
                                (root_ / "source" / "disks.txt").string() + "' '" +
                                (root_ / "out").string() + "' 2>'" + messages.string() + "'";
    const int status = std::system(command.c_str());
    if (errors) {
      std::ifstream in(messages);
      *errors = std::string(std::istreambuf_iterator<char>(in), {});
    }
    // A tool ended by a signal gives -1, which matches neither 0 nor 1 and so fails the test.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // A file that is not there reads as an empty string.
  std::string Disk(int disk, const std::string& name) const {
    std::ifstream in(root_ / "out" / ("DISK" + std::to_string(disk)) / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path root_;
};

TEST_F(DiskBuilderTest, TextsGetCrLfProgramsTheirSizeAndOldFilesGo) {
  ASSERT_EQ(
      Run("build",
          "1 ARTICLE.TXT text ARTICLE.TXT\n2 COPY.TXT copy ARTICLE.TXT\n2 RUN.EXE program 4096\n"),
      0);
  EXPECT_EQ(Disk(1, "ARTICLE.TXT"), "one\r\ntwo\r\nthree\r\n");
  EXPECT_EQ(Disk(2, "COPY.TXT"), "one\ntwo\r\nthree\n") << "copied byte for byte";
  const std::string program = Disk(2, "RUN.EXE");
  EXPECT_EQ(program.size(), 4096u);
  EXPECT_EQ(program.substr(0, 2), "MZ");
  ASSERT_EQ(Run("build", "1 ARTICLE.TXT text ARTICLE.TXT\n"), 0);
  EXPECT_FALSE(fs::exists(root_ / "out" / "DISK2" / "RUN.EXE")) << "a disk is written afresh";
}

TEST_F(DiskBuilderTest, LayoutMistakesStopTheBuildNamingTheLine) {
  const char* const layouts[] = {
      "# comment\n1 article.txt text ARTICLE.TXT\n",  // not upper case
      "# comment\n1 TOOLONGNAME.TXT text ARTICLE.TXT\n",
      "# comment\n3 ARTICLE.TXT text ARTICLE.TXT\n",
      "# comment\n1 MISSING.TXT text MISSING.TXT\n",
      "1 A.TXT text ARTICLE.TXT\n1 A.TXT copy ARTICLE.TXT\n",
      "# comment\n1 A.EXE program 2\n",  // smaller than a program file's own start
  };
  for (const char* layout : layouts) {
    std::string errors;
    EXPECT_EQ(Run("build", layout, &errors), 1) << layout;
    EXPECT_NE(errors.find("disks.txt:2"), std::string::npos) << errors;
  }
}

TEST_F(DiskBuilderTest, TheCheckWantsTwoDisksThatEachFitAFloppy) {
  // A floppy's 354 clusters of 1024 bytes hold 362496 bytes. Two programs of 200000 need both
  // disks, while two of 100000 make 200000 and fit on one.
  struct Case {
    const char* layout;
    int status;
  } const cases[] = {
      {"1 A.EXE program 200000\n2 B.EXE program 200000\n", 0},
      {"1 A.EXE program 362497\n2 B.EXE program 1000\n", 1},    // one byte more than 354 clusters
      {"1 A.EXE program 100000\n2 B.EXE program 100000\n", 1},  // it would all fit on disk 1
  };
  for (const Case& c : cases) {
    // The build has to accept even the layouts that the check then refuses, since the check reads
    // the disks it wrote.
    ASSERT_EQ(Run("build", c.layout), 0) << c.layout;
    EXPECT_EQ(Run("check", c.layout), c.status) << c.layout;
  }
}

}  // namespace
