// The run-time error report the installer and the viewer end with: its text, and the program
// ended with the error number as its exit code.

#include "shared/runtime_error.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/dos/tests/dos_test_fixture.h"

namespace shared {
namespace {

TEST(RuntimeErrorReport, NumberAndLocation) {
  EXPECT_EQ(RuntimeErrorReport({2, {0x0002, 0x0034}}), "Runtime error 002 at 0002:0034.\r\n");
  EXPECT_EQ(RuntimeErrorReport({203, {0x0001, 0x00BC}}), "Runtime error 203 at 0001:00BC.\r\n");
}

class EndWithRuntimeErrorTest : public pc::dos::DosTest {};

TEST_F(EndWithRuntimeErrorTest, ReportsOnStandardOutputAndExitsWithTheNumber) {
  bool went_on = false;
  int exit_code = Run([&](pc::dos::ProcessContext& context) {
    EndWithRuntimeError(context, {5, {0x0000, 0x0C2E}});
    went_on = true;
    return 0;
  });
  EXPECT_EQ(exit_code, 5);
  EXPECT_FALSE(went_on);
  EXPECT_NE(Screen().find("Runtime error 005 at 0000:0C2E."), std::string::npos) << Screen();
}

}  // namespace
}  // namespace shared
