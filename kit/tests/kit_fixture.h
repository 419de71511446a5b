#pragma once
// A headless PC running one test program, KIT.EXE, whose body the test gives: kit code runs in a
// process of its own, as in a real program, while the test types, moves the mouse and reads the
// screen.

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include <unistd.h>

#include "platform/dos/program.h"
#include "platform/pc/headless_pc.h"

namespace kit {

class KitTest : public ::testing::Test {
 protected:
  using Body = std::function<int(pc::dos::ProcessContext&)>;

  void SetUp() override {
    // Unique per process: other test runs may use the same names at the same time.
    folder_ =
        std::filesystem::temp_directory_path() /
        ("kit-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
         "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ / "KIT.EXE") << "MZ";
    programs_.Add("KIT.EXE", [this] { return std::make_unique<BodyProgram>(body_); });
    config_.pc.dos.drives = {{'C', folder_, false}};
  }
  void TearDown() override {
    pc_.reset();
    std::filesystem::remove_all(folder_);
  }

  // Starts the body; it runs until it first waits for input or ends.
  pc::HeadlessPc& Run(Body body) {
    body_ = std::move(body);
    pc_ = std::make_unique<pc::HeadlessPc>(programs_, config_);
    pc_->Start("C:\\KIT.EXE");
    return *pc_;
  }

  pc::HeadlessPcConfig config_;

 private:
  class BodyProgram : public pc::dos::Program {
   public:
    explicit BodyProgram(Body& body) : body_(body) {}
    int Run(pc::dos::ProcessContext& context) override { return body_(context); }

   private:
    Body& body_;
  };

  std::filesystem::path folder_;
  pc::dos::ProgramTable programs_;
  Body body_;
  std::unique_ptr<pc::HeadlessPc> pc_;
};

}  // namespace kit
