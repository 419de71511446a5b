/*
 * Feeds byte strings straight to the parsers of the data files and checks the tables they fill. A
 * parser reports success as a bool and writes through the references it is given. Table slots
 * count from one, so the last record read sits at the slot numbered by the count. The zone setting
 * is also written out and read back, and help text is split into lines up to a limit.
 */
#include "callzone/data_files.h"

#include <gtest/gtest.h>

#include <string>

namespace callzone {
namespace {

// The quoted first line goes to the header and is not counted, so the three records after it fill
// slots 1 to 3.
TEST(AreaFile, ReadsHeaderThenRecordsIntoSlotsFromOne) {
  AreaTable table;
  std::string header;
  ASSERT_TRUE(
      ParseAreaFile("\"Area codes 2/92\"\r\n11,\"international calling\",-5,\"NA\"\r\n"
                    "212, Manhattan & the Bronx ,-5,NY\r\n201,\"northern, NJ\",-5,NJ\r\n",
                    header, table));
  EXPECT_EQ(header, "Area codes 2/92");
  ASSERT_EQ(table.NumAreas, 3);
  EXPECT_EQ(table.slots[1].AreaCode, 11);
  EXPECT_EQ(table.slots[2].AreaServed, "Manhattan & the Bronx");  // bare text is trimmed
  EXPECT_EQ(table.slots[2].AreaZone, -5);
  EXPECT_EQ(table.slots[2].AreaState, "NY");
  EXPECT_EQ(table.slots[3].AreaServed, "northern, NJ");  // quoted text keeps its comma
}

TEST(AreaFile, MalformedContentFails) {
  AreaTable table;
  std::string header;
  // A record cut short at the end of the file.
  EXPECT_FALSE(ParseAreaFile("\"h\"\r\n212,entire,-5,NY\r\n213,entire,-8\r\n", header, table));
  // Text where a number belongs.
  EXPECT_FALSE(ParseAreaFile("\"h\"\r\nabc,entire,-5,NY\r\n", header, table));
  // A number beyond 16 bits.
  EXPECT_FALSE(ParseAreaFile("\"h\"\r\n212,entire,99999,NY\r\n", header, table));
  // Empty input fails as well, since it lacks even the header line.
  EXPECT_FALSE(ParseAreaFile("", header, table));
}

TEST(CountryFile, UnquotedCommaSplitsTheRecordAndMisreadsTheRest) {
  CountryTable table;
  std::string header;
  // Without quotes the fields are Korea, South, 82 and 9, so South lands where the code number
  // belongs and the parse fails.
  EXPECT_FALSE(ParseCountryFile("\"h\"\r\nKorea, South,82,9\r\nJapan,81,9\r\n", header, table));
  ASSERT_TRUE(
      ParseCountryFile("\"h\"\r\n\"Korea, South\",82,9\r\nIndia,91,5.5\r\n", header, table));
  EXPECT_EQ(table.slots[1].CountryName, "Korea, South");
  // 5.5 lies halfway, and gives 6 whether halves go up or to the even number.
  EXPECT_EQ(table.slots[2].CountryZone, 6);  // a fraction is taken to the nearest integer
}

// Too many records are no error: the parse succeeds and keeps the first ones. Codes start at 200
// in slot 1, so the last slot holds 200 + kAreaCapacity - 1.
TEST(TableFiles, RecordsBeyondCapacityAreIgnored) {
  std::string bytes = "\"h\"\r\n";
  for (int i = 0; i < kAreaCapacity + 20; ++i)
    bytes += std::to_string(200 + i) + ",entire,-5,NY\r\n";
  AreaTable table;
  std::string header;
  ASSERT_TRUE(ParseAreaFile(bytes, header, table));
  EXPECT_EQ(table.NumAreas, kAreaCapacity);
  EXPECT_EQ(table.slots[kAreaCapacity].AreaCode, 200 + kAreaCapacity - 1);

  std::string states;
  // The comma at the end of a record supplies an empty third field; this is why the capital reads
  // as an empty string and the record is still complete.
  for (int i = 0; i < kStateCapacity + 5; ++i)
    states += "State" + std::to_string(i) + ",S" + std::to_string(i) + ",\r\n";
  StateTable state_table;
  ASSERT_TRUE(ParseStateFile(states, state_table));
  EXPECT_EQ(state_table.slots[kStateCapacity].StateName,
            "State" + std::to_string(kStateCapacity - 1));
  EXPECT_EQ(state_table.slots[1].StateCapital, "");
}

TEST(ZoneFile, WrittenFileIsTwentyOneBytesForCentralAndReadsBack) {
  ZoneSetting central{9, " Central     ", 6};
  std::string bytes = FormatZoneFile(central);
  EXPECT_EQ(bytes, "9,\" Central     \",6\r\n");
  // The 21 bytes are 2 for the choice and comma, 15 for the quoted 13-character name, 2 for the
  // comma and zone, and 2 for the line end.
  EXPECT_EQ(bytes.size(), 21u);
  ZoneSetting read;
  ASSERT_TRUE(ParseZoneFile(bytes, read));
  EXPECT_EQ(read.ZoneChoice, 9);
  // Quoted text keeps its outer blanks, unlike the bare text in the area file.
  EXPECT_EQ(read.HomeZoneName, " Central     ");
  EXPECT_EQ(read.HomeZone, 6);

  ZoneSetting greenwich{14, " Greenwich ", -3};
  ASSERT_TRUE(ParseZoneFile(FormatZoneFile(greenwich), read));
  EXPECT_EQ(read.HomeZoneName, " Greenwich ");
  EXPECT_EQ(read.HomeZone, -3);
}

// The first text lacks its third item. The second is complete, but 3 is not a row that can be
// chosen, as 9 and 14 are.
TEST(ZoneFile, MissingItemsOrRowsOutsideTheChooserFail) {
  ZoneSetting zone;
  EXPECT_FALSE(ParseZoneFile("9,\" Central     \"\r\n", zone));
  EXPECT_FALSE(ParseZoneFile("3,\" Central     \",6\r\n", zone));
  EXPECT_FALSE(ParseZoneFile("", zone));
}

TEST(HelpLines, KeepsBlanksAndEmptyLinesAndStopsAtCapacity) {
  std::vector<std::string> lines = SplitHelpLines("  Keys\r\n\r\nA  area code  \r\nlast", 500);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "  Keys");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "A  area code  ");
  EXPECT_EQ(lines[3], "last");
  std::string many;
  for (int i = 0; i < 120; ++i) many += "line\r\n";
  EXPECT_EQ(SplitHelpLines(many, 100).size(), 100u);
  // The byte 0x1A is the DOS end-of-file mark and does not become a third line.
  EXPECT_EQ(SplitHelpLines("one\r\ntwo\r\n\x1A", 100).size(), 2u);
}

}  // namespace
}  // namespace callzone
