// Unpacking packed screens into video memory, and the build-time packer's pictures coming back
// cell for cell.

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "platform/frontend/headless/headless_front_end.h"
#include "platform/machine/machine.h"
#include "shared/packed_screen.h"
#include "shared/tests/test_picture.h"
#include "tools/screen_packing.h"
#include "tools/screen_source.h"

namespace shared {
namespace {

// Linear address of segment B800h: the segment times 16.
constexpr uint32_t kVideo = 0xB8000;
constexpr int kCells = 2000;

// Gives each test a fresh machine whose video memory has known contents, so that a test can tell
// written cells from untouched ones, on the screen and after it.
class PackedScreenTest : public ::testing::Test {
 protected:
  PackedScreenTest() : machine(front_end) {
    // Every cell 'x' in 2Eh, and the page after the screen marked, so that stray writes show.
    for (int cell = 0; cell < 4096; ++cell) {
      machine.memory().Write8(kVideo + cell * 2, 'x');
      machine.memory().Write8(kVideo + cell * 2 + 1, 0x2E);
    }
  }
  uint8_t Char(int cell) { return machine.memory().Read8(kVideo + cell * 2); }
  uint8_t Attr(int cell) { return machine.memory().Read8(kVideo + cell * 2 + 1); }
  // Rows and columns keep their defaults of 25 and 80. The picture only points into the two
  // vectors, which outlive the call.
  void Show(const std::vector<uint8_t>& attributes, const std::vector<uint8_t>& characters) {
    ShowPackedScreen(machine, {.attribute_length = static_cast<uint16_t>(attributes.size()),
                               .character_length = static_cast<uint16_t>(characters.size()),
                               .attribute_stream = attributes.data(),
                               .character_stream = characters.data()});
  }
  // How many cells from `first` on hold `value` in the plane (0 characters, 1 attributes).
  int RunOf(int plane, int first, uint8_t value) {
    // The scan ends with the prepared area, so a plane that was never written gives 4096 from cell
    // 0.
    int cell = first;
    while (cell < 4096 && machine.memory().Read8(kVideo + cell * 2 + plane) == value) ++cell;
    return cell - first;
  }

  // Declared before the machine because members are built in this order and the machine's
  // constructor takes the front end.
  pc::HeadlessFrontEnd front_end;
  pc::Machine machine;
};

TEST_F(PackedScreenTest, RepeatPackets) {
  // 81h is -127 and repeats 128 times, D7h is -41 and repeats 42 times. Together they fill cells 0
  // to 169, which makes cell 170 the first untouched one.
  Show({0x81, 0x01, 0xD7, 0x01}, {0x80, 0x41});
  EXPECT_EQ(RunOf(1, 0, 0x01), 128 + 42);
  EXPECT_EQ(RunOf(0, 0, 0x41), 129) << "80h repeats 129 times, it is not a no-op";
  EXPECT_EQ(Char(170), 'x');
  EXPECT_EQ(Attr(170), 0x2E);
}

TEST_F(PackedScreenTest, LiteralPacketsKeepTheirOrder) {
  // Count 01h takes two bytes, so the 7Fh after 0Fh is data and not a new count; 00h then takes
  // the single byte 4Eh.
  Show({0x01, 0x0F, 0x7F, 0x00, 0x4E}, {0x02, 'L', 'M', 'N', 0xFF, 'z'});
  EXPECT_EQ(Attr(0), 0x0F);
  EXPECT_EQ(Attr(1), 0x7F);
  EXPECT_EQ(Attr(2), 0x4E);
  EXPECT_EQ(Attr(3), 0x2E);
  EXPECT_EQ(Char(0), 'L');
  EXPECT_EQ(Char(2), 'N');
  EXPECT_EQ(RunOf(0, 3, 'z'), 2) << "a count of FFh is a repeat of two";
}

TEST_F(PackedScreenTest, EmptyStreamLeavesItsPlaneAlone) {
  Show({}, {0x80, 'Q'});
  EXPECT_EQ(RunOf(1, 0, 0x2E), 4096);
  EXPECT_EQ(RunOf(0, 0, 'Q'), 129);
  // The second picture has no characters, so the Q of the first must still stand under the new
  // attributes.
  Show({0x80, 0x17}, {});
  EXPECT_EQ(RunOf(1, 0, 0x17), 129);
  EXPECT_EQ(Char(0), 'Q');
}

TEST_F(PackedScreenTest, BadStreamsStopAtThePageAndAtTheirLength) {
  // Twenty repeats of 129 would run 580 cells past the screen.
  std::vector<uint8_t> long_stream;
  for (int i = 0; i < 20; ++i) long_stream.insert(long_stream.end(), {0x80, 0x11});
  // A literal that promises six bytes and has two, then a repeat without its byte.
  Show(long_stream, {0x05, 'a', 'b'});
  // Twenty packets hold 2580 values, of which exactly the 2000 that fit are written.
  EXPECT_EQ(RunOf(1, 0, 0x11), kCells);
  EXPECT_EQ(Char(kCells), 'x');
  EXPECT_EQ(Char(0), 'a');
  EXPECT_EQ(Char(1), 'b');
  EXPECT_EQ(Char(2), 'x');
  // The literal fills cells 0 and 1. The count 85h has no value byte after it and is dropped, so
  // cell 2 keeps the 11h from the picture before.
  Show({0x01, 0x22, 0x33, 0x85}, {});
  EXPECT_EQ(Attr(2), 0x11);
}

// Packs planes of different character and unpacks them again, which ties the packer and the
// unpacker to the same format.
TEST_F(PackedScreenTest, PackedPlanesComeBackCellForCell) {
  std::vector<std::vector<uint8_t>> planes;
  planes.emplace_back(kCells, 0xDB);  // one value: repeat packets only
  planes.emplace_back(kCells);
  // The bytes wrap from 255 to 0, so neighbours differ all the way through.
  std::iota(planes.back().begin(), planes.back().end(), 0);  // no run at all: literals only
  std::vector<uint8_t> runs;                                 // runs of 1 to 131 and back
  for (int length = 1; runs.size() < kCells; length = length % 131 + 1)
    runs.insert(runs.end(), length, uint8_t(length));
  // The last run goes past the page, so the plane is cut to exactly one screen before packing.
  runs.resize(kCells);
  planes.push_back(runs);
  std::vector<uint8_t> noise(kCells);
  // A fixed seed gives the same noise in every run, so a failure can be repeated. The shift by 29
  // leaves three bits, values 0 to 7, which mixes short runs with single values.
  uint32_t seed = 12345;
  for (uint8_t& value : noise)
    value = static_cast<uint8_t>((seed = seed * 1103515245 + 12345) >> 29);
  planes.push_back(noise);
  for (size_t p = 0; p < planes.size(); ++p) {
    SCOPED_TRACE(p);
    std::vector<uint8_t> stream = tools::PackPlane(planes[p]);
    // One stream serves both planes. Each plane covers all 2000 cells, so nothing left by the
    // previous round can satisfy the comparison.
    Show(stream, stream);
    for (int cell = 0; cell < kCells; ++cell) {
      ASSERT_EQ(Attr(cell), planes[p][cell]) << "cell " << cell;
      ASSERT_EQ(Char(cell), planes[p][cell]) << "cell " << cell;
    }
    EXPECT_EQ(Char(kCells), 'x');
  }
  // A repeat packet is two bytes and covers up to 129 cells: 2000 cells need 16 packets, 32 bytes.
  EXPECT_EQ(tools::PackPlane(planes[0]).size(), 2u * ((kCells + 128) / 129));
  // A literal packet adds one count byte per 128 values at most, so 2000 values may take up to
  // 2016 bytes.
  EXPECT_LE(tools::PackPlane(planes[1]).size(), kCells + (kCells + 127) / 128);
}

TEST_F(PackedScreenTest, BuildTimePictureIsItsSource) {
  // The source is read again at test time and compared with the picture that was compiled in, cell
  // by cell.
  tools::ScreenSource source = tools::ReadScreenSource(SHARED_TEST_PICTURE_SOURCE);
  ASSERT_EQ(source.rows, 25);
  ASSERT_EQ(source.columns, 80);
  EXPECT_EQ(testing::kTestPicture.rows, 25);
  EXPECT_EQ(testing::kTestPicture.columns, 80);
  EXPECT_LT(testing::kTestPicture.attribute_length, kCells) << "the attribute plane is mostly runs";
  ShowPackedScreen(machine, testing::kTestPicture);
  for (int cell = 0; cell < kCells; ++cell) {
    ASSERT_EQ(Char(cell), source.characters[cell]) << "cell " << cell;
    ASSERT_EQ(Attr(cell), source.attributes[cell]) << "cell " << cell;
  }
  // Two cells are also checked against fixed values, so the test does not rest on the source
  // reader alone. The second is row 12, column 40, counted from 0.
  EXPECT_EQ(Char(0), 0xDB);
  EXPECT_EQ(Attr(12 * 80 + 40), 0x4F);
}

TEST(ScreenSourceTest, RefusesWhatIsNotAPicture) {
  const char* sources[] = {
      "legend\n  a 1F\ncharacters\n|ab|\n|abc|\nattributes\n|aa|\n|aa|\n",  // ragged rows
      "legend\n  a 1F\ncharacters\n|ab|\nattributes\n|ab|\n",               // letter not in legend
      "legend\n  a 1G\ncharacters\n|ab|\nattributes\n|aa|\n",               // not hexadecimal
      "legend\n  a 1F\ncharacters\n|ab|\n|ab|\nattributes\n|aa|\n",         // grids of two heights
      "legend\n  a 1F\ncharacters\nab\nattributes\n|aa|\n",                 // no bars
      "legend\n  a 1F\n",                                                   // no grid
  };
  // Each text breaks one rule of the format, and the text itself is printed on failure to show
  // which one was accepted.
  for (const char* text : sources) {
    EXPECT_THROW(tools::ParseScreenSource(text, "test"), tools::SourceError) << text;
  }
  // Each glyph becomes one byte of the PC character set, ☺ 01h and █ DBh, although it takes
  // several bytes in the source. The attribute letters are looked up in the legend, so a gives 1Fh
  // and b gives 70h.
  tools::ScreenSource good = tools::ParseScreenSource(
      "picture demo\nlegend\n  a 1F\n  b 70\ncharacters\n|☺█|\nattributes\n|ab|\n", "test");
  EXPECT_EQ(good.settings.at("picture"), "demo");
  EXPECT_EQ(good.characters, (std::vector<uint8_t>{0x01, 0xDB}));
  EXPECT_EQ(good.attributes, (std::vector<uint8_t>{0x1F, 0x70}));
}

}  // namespace
}  // namespace shared
