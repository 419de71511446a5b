/*
 * Checks the texts made from a program's flag bytes, for single bits, combined bits and none.
 */
#include "installer/program_facts.h"

#include <gtest/gtest.h>

namespace installer {
namespace {

TEST(ProgramFacts, GraphicsFromTheFlags) {
  EXPECT_EQ(GraphicsText(0x00), "Text");
  EXPECT_EQ(GraphicsText(0x0F), "CGA/EGA/VGA/Herc");
  EXPECT_EQ(GraphicsText(0x04), "VGA");
  // 0x09 is 0x01 and 0x08 together, so the names between them drop out.
  EXPECT_EQ(GraphicsText(0x09), "CGA/Herc");
  EXPECT_EQ(GraphicsText(0x10), "");  // none of the four adapter bits
}

TEST(ProgramFacts, InputAndOutputFromTheFlags) {
  EXPECT_EQ(InputText(0x11), "Mouse");
  EXPECT_EQ(OutputText(0x11), "Printer");
  EXPECT_EQ(InputText(0x00), "Keyboard");
  EXPECT_EQ(OutputText(0x00), "N/A");
  // Each bit alone: 0x01 brings no mouse and 0x10 no printer.
  EXPECT_EQ(InputText(0x01), "Keyboard");
  EXPECT_EQ(OutputText(0x10), "N/A");
}

}  // namespace
}  // namespace installer
