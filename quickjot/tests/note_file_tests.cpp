// Saving, listing, retrieving and deleting notes, as files in the save directory.

#include <optional>

#include "quickjot/tests/quickjot_fixture.h"

namespace quickjot::testing {
namespace {

// Drives the notepad by keys and then looks at the files it left in the host folder, so the bytes
// on disk are checked rather than what the program reports.
class NoteFileTest : public QuickjotTest {
 protected:
  // Can be called again within a test to start another PC on the same files. Files the notepad
  // should find at installation must be written first. A failed ASSERT here ends just this helper,
  // not the calling test.
  void Open(const std::string& tail = "C:\\NOTES") {
    Boot({tail});
    PopUp();
    ASSERT_TRUE(WindowShown());
  }
  // An empty description sends Enter alone and keeps the one already in the field. When a save
  // ends in a message, a test that goes on must first answer it with a key.
  void Save(const std::string& description) {
    pc->Press("F3");
    pc->Type(description + "\r");
  }
  std::string Blank39() const { return std::string(78, '\0'); }
};

TEST_F(NoteFileTest, SavedNoteIsEightyEightBytesAndTheSettingsCountOn) {
  Open();
  EXPECT_EQ(FileText(notes / "JOTKEEP.DAT"), "QJ 0") << "created at installation";
  pc->Type("xyz");
  pc->Press("F3");
  EXPECT_NE(pc->Row(14).find("Type description of your note."), std::string::npos);
  EXPECT_EQ(pc->Attribute(16, 11), 0x47) << "the field in grey on red";
  pc->Type("abc\r");
  std::string expected = "abc\r\nxyz\r\n";
  // The description comes first, then the 40 lines of the note, empty ones included: 5 + 5 + 39 *
  // 2 = 88 bytes.
  for (int i = 0; i < 39; ++i) expected += "\r\n";
  EXPECT_EQ(FileText(notes / "QJ1.NOT"), expected);
  EXPECT_EQ(FileText(notes / "JOTKEEP.DAT"), "QJ 1");
  EXPECT_TRUE(WindowShown());
}

TEST_F(NoteFileTest, SameDescriptionOverwritesChangedOneTakesTheNextNumber) {
  Open();
  pc->Type("first");
  Save("note");
  pc->Type(" more");
  Save("");  // Enter keeps the description
  // The description is unchanged, so the note goes back into its own file and no new number is
  // taken.
  EXPECT_EQ(FileText(notes / "QJ1.NOT").substr(0, 18), "note\r\nfirst more\r\n");
  EXPECT_FALSE(fs::exists(notes / "QJ2.NOT"));
  pc->Press("F3");
  pc->Press("End");
  // Typed after End, this makes the description "note2". A changed description means a new note,
  // so QJ1.NOT stays as it was.
  pc->Type("2\r");
  EXPECT_EQ(FileText(notes / "QJ2.NOT").substr(0, 7), "note2\r\n");
  EXPECT_TRUE(fs::exists(notes / "QJ1.NOT"));
  EXPECT_EQ(FileText(notes / "JOTKEEP.DAT"), "QJ 2");

  // Leaving the prompt with Esc must save nothing. F9 then clears the description along with the
  // text, so that Enter below meets an empty field.
  pc->Press("F3");
  pc->Press("Esc");
  pc->Press("F9");
  pc->Press("F3");
  pc->Type("\r");  // an empty description saves nothing
  EXPECT_FALSE(fs::exists(notes / "QJ3.NOT"));
  EXPECT_EQ(FileText(notes / "JOTKEEP.DAT"), "QJ 2");
}

TEST_F(NoteFileTest, SettingsFileGivesPrefixAndNumber) {
  WriteFile(notes / "JOTKEEP.DAT", "MEMO 41");
  Open();
  pc->Type("text");
  Save("d");
  // The settings hold the last number used, so 41 makes the next file 42.
  EXPECT_TRUE(fs::exists(notes / "MEMO42.NOT"));
  EXPECT_EQ(FileText(notes / "JOTKEEP.DAT"), "MEMO 42");
}

TEST_F(NoteFileTest, HostilePrefixStaysInsideTheSaveDirectory) {
  WriteFile(notes / "JOTKEEP.DAT", "..\\..\\EVIL 3");
  Open();
  Save("d");
  // A prefix with path characters is replaced by QJ, while the number beside it still counts: 3
  // gives QJ4.
  EXPECT_TRUE(fs::exists(notes / "QJ4.NOT"));
  EXPECT_EQ(fs::directory_iterator(drive_c)->path().filename().string().find("EVIL"),
            std::string::npos);
  // Two steps up from the save directory end at the root of the drive, so that is where a stray
  // file would show.
  for (const auto& entry : fs::directory_iterator(drive_c)) {
    EXPECT_EQ(entry.path().filename().string().find("EVIL"), std::string::npos);
  }
}

TEST_F(NoteFileTest, NumbersStopAtTheHighestInsteadOfWrapping) {
  // 32767 is the largest signed 16-bit number, and one more would wrap to a negative one. The save
  // has to fail instead and leave the record alone.
  WriteFile(notes / "JOTKEEP.DAT", "QJ 32767");
  Open();
  Save("d");
  EXPECT_NE(pc->Row(14).find("Unable to successfully save your note!"), std::string::npos);
  pc->Type(" ");
  EXPECT_EQ(FileText(notes / "JOTKEEP.DAT"), "QJ 32767");
  // The settings file must be the one kind of file in the folder, with no note under some other
  // number.
  for (const auto& entry : fs::directory_iterator(notes)) {
    EXPECT_EQ(entry.path().extension(), ".DAT") << entry.path();
  }
}

// A new note never replaces a file that is there already, whatever the settings file says.
struct NumberingCase {
  const char* name;
  // A missing file and an empty one are separate cases, which a plain string could not tell apart.
  std::optional<std::string> settings;  // nothing: no settings file
};
// Lets GoogleTest print the case's name in its messages. It is found through the type's namespace,
// so it has to stay in the same one.
void PrintTo(const NumberingCase& c, std::ostream* out) { *out << c.name; }

class NewNoteNumbering : public NoteFileTest,
                         public ::testing::WithParamInterface<NumberingCase> {};

// Two notes exist before the start, and each settings case leads to number 3. With "QJ 1", for
// example, the next number is 2, whose file exists, so the search goes on to 3 and records that.
TEST_P(NewNoteNumbering, TakesTheNextNumberWhoseFileDoesNotExist) {
  WriteFile(notes / "QJ1.NOT", "one\r\n");
  WriteFile(notes / "QJ2.NOT", "two\r\n");
  // Written before Open because the settings are read at installation.
  if (GetParam().settings) WriteFile(notes / "JOTKEEP.DAT", *GetParam().settings);
  Open();
  pc->Type("text");
  Save("three");
  EXPECT_EQ(FileText(notes / "QJ1.NOT"), "one\r\n");
  EXPECT_EQ(FileText(notes / "QJ2.NOT"), "two\r\n");
  EXPECT_EQ(FileText(notes / "QJ3.NOT").substr(0, 13), "three\r\ntext\r\n");
  EXPECT_EQ(FileText(notes / "JOTKEEP.DAT"), "QJ 3");
}

// The last argument turns the case names into test names, so these must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Settings, NewNoteNumbering,
                         ::testing::Values(NumberingCase{"Missing", std::nullopt},
                                           NumberingCase{"Empty", ""},
                                           NumberingCase{"Zero", "QJ 0"},
                                           NumberingCase{"Negative", "QJ -4"},
                                           NumberingCase{"Behind", "QJ 1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NoteFileTest, TwoNotepadsOnOneFolderNeverTakeTheSameFile) {
  Open();
  // The fixture's helpers work on pc alone. Moving the first machine out keeps it running while
  // Open puts another in its place, and the moves below switch between the two.
  std::unique_ptr<pc::HeadlessPc> first = std::move(pc);
  Open();  // a second PC, which also read "QJ 0" at installation
  std::unique_ptr<pc::HeadlessPc> second = std::move(pc);

  pc = std::move(first);
  pc->Type("from the first");
  Save("first");
  first = std::move(pc);
  pc = std::move(second);
  pc->Type("from the second");
  // This notepad still counts from 0 and would take number 1. It has to notice the file the other
  // one has written since and go on to 2.
  Save("second");
  EXPECT_EQ(FileText(notes / "QJ1.NOT").substr(0, 23), "first\r\nfrom the first\r\n");
  EXPECT_EQ(FileText(notes / "QJ2.NOT").substr(0, 25), "second\r\nfrom the second\r\n");
  pc->Type("!");
  Save("");  // the same description rewrites the second notepad's own file
  EXPECT_EQ(FileText(notes / "QJ2.NOT").substr(0, 26), "second\r\nfrom the second!\r\n");
  EXPECT_EQ(FileText(notes / "QJ1.NOT").substr(0, 23), "first\r\nfrom the first\r\n");
}

TEST_F(NoteFileTest, SaveThatFailedForAMissingFolderLosesNoNoteLater) {
  Open("C:\\LATER");
  Save("first");
  EXPECT_NE(pc->Row(14).find("Unable to successfully save your note!"), std::string::npos);
  pc->Type(" ");
  // The folder appears after the failed save, with the notepad still running and still holding the
  // description "first".
  fs::create_directory(drive_c / "LATER");
  pc->Type("kept");
  Save("");  // the same description: the note never had a file of its own
  EXPECT_EQ(FileText(drive_c / "LATER" / "QJ1.NOT").substr(0, 11), "first\r\nkept");
  // The new start must not begin again at number 1, where the note saved just before would be
  // overwritten.
  Open("C:\\LATER");  // started again
  pc->Type("later");
  Save("second");
  EXPECT_EQ(FileText(drive_c / "LATER" / "QJ1.NOT").substr(0, 11), "first\r\nkept");
  EXPECT_EQ(FileText(drive_c / "LATER" / "QJ2.NOT").substr(0, 13), "second\r\nlater");
}

TEST_F(NoteFileTest, FailedSaveAsNewLeavesTheOldNoteAndTheNextSaveStillMakesANewOne) {
  Open();
  pc->Type("first text");
  Save("one");
  const std::string one = FileText(notes / "QJ1.NOT");
  // Set after the first save, which needed the room. A free space of 0 makes the next write fail,
  // and std::nullopt below lifts the limit.
  ASSERT_TRUE(pc->pc().dos().SetFreeSpace('C', 0));  // the disk fills
  pc->Type(" and more");
  pc->Press("F3");
  pc->Press("End");
  pc->Type("2\r");  // a new description: a new note
  EXPECT_NE(pc->Row(14).find("Unable to successfully save your note!"), std::string::npos);
  pc->Type(" ");
  ASSERT_TRUE(pc->pc().dos().SetFreeSpace('C', std::nullopt));  // room again
  // Enter leaves the field as it was at the failure. If that alone counted as "same description",
  // the text would go over QJ1.NOT, so the notepad must remember that "one2" has no file yet.
  Save("");                                                     // the description it failed under
  EXPECT_EQ(FileText(notes / "QJ1.NOT"), one) << "the old note is left alone";
  ASSERT_TRUE(fs::exists(notes / "QJ2.NOT"));
  EXPECT_EQ(FileText(notes / "QJ2.NOT").substr(0, 27), "one2\r\nfirst text and more\r\n");
  pc->Type("!");
  Save("");  // and that new note is now the one rewritten
  EXPECT_EQ(FileText(notes / "QJ2.NOT").substr(0, 28), "one2\r\nfirst text and more!\r\n");
  EXPECT_FALSE(fs::exists(notes / "QJ3.NOT"));
}

TEST_F(NoteFileTest, NoteFileOverSixteenKibibytesKeepsItsLastLinesWhenSavedAgain) {
  std::string bytes = "big\r\n";
  std::string expected = "big\r\n";
  for (int i = 0; i < 40; ++i) {
    std::string line = "line " + std::to_string(i) + " " + std::string(600, 'x');
    bytes += line + "\r\n";
    // Lines are cut to the 73 columns of the window when read, so that is what the second save
    // writes.
    expected += line.substr(0, 73) + "\r\n";
  }
  ASSERT_GT(bytes.size(), 16384u);
  WriteFile(notes / "QJ4.NOT", bytes);
  Open();
  pc->Press("F4");
  pc->Type("\r");
  pc->Press("F3");
  pc->Type("\r");  // saved again under its own description
  EXPECT_EQ(FileText(notes / "QJ4.NOT"), expected);
}

TEST_F(NoteFileTest, NamesWithLeadingZerosAreNotListedAndNeverDeleteAnother) {
  // Read as a number, 00007 is 7, and the name built from 7 is QJ7.NOT. An entry for the padded
  // name would therefore act on the other file.
  WriteFile(notes / "QJ00007.NOT", "padded\r\n");
  WriteFile(notes / "QJ7.NOT", "seven\r\n");
  Open();
  pc->Press("F4");
  EXPECT_EQ(pc->Text(11, 11, 6), "seven ");
  EXPECT_EQ(pc->Text(12, 11, 6), "      ") << "only one entry";
  pc->Press("F7");
  pc->Type("y");
  EXPECT_FALSE(fs::exists(notes / "QJ7.NOT"));
  EXPECT_EQ(FileText(notes / "QJ00007.NOT"), "padded\r\n");
  // The padded file is still in the folder, but it does not count as a saved note, so the list is
  // now empty.
  EXPECT_NE(pc->Row(14).find("No files have been saved.  Press any key to resume."),
            std::string::npos);
}

TEST_F(NoteFileTest, ListShowsTenAPageAndMoreLeadsOnAndBack) {
  for (int i = 1; i <= 12; ++i) {
    WriteFile(notes / ("QJ" + std::to_string(i) + ".NOT"),
              "description " + std::to_string(i) + "\r\ntext\r\n");
  }
  Open();
  pc->Press("F4");
  EXPECT_NE(pc->Row(9).find("Note Files You Have Saved:"), std::string::npos);
  int shown = 0;
  // Compares the common start of the descriptions and counts the matches, so the order of the
  // files does not matter.
  for (int row = 11; row < 21; ++row) shown += pc->Text(row, 11, 12) == "description ";
  EXPECT_EQ(shown, 10);
  EXPECT_EQ(pc->Text(21, 11, 9), "  More...");
  EXPECT_EQ(pc->Attribute(11, 11), 0x71) << "the bar on the first entry";
  pc->Press("PgDn");
  shown = 0;
  for (int row = 11; row < 21; ++row) shown += pc->Text(row, 11, 12) == "description ";
  EXPECT_EQ(shown, 2);
  // The two remaining entries fill rows 11 and 12, and the line that leads on comes right below
  // them.
  EXPECT_EQ(pc->Text(13, 11, 9), "  More...") << "More... again on the last page";
  // The last entry is the "More..." line itself, so Enter on it turns to the first page instead of
  // opening a note.
  pc->Press("Up");  // from the first entry round to the last
  pc->Type("\r");
  EXPECT_EQ(pc->Text(21, 11, 9), "  More...") << "back on the first page";
  // Kept because the order of the list is not fixed. The description in the save prompt must match
  // whichever note was opened.
  std::string first = pc->Text(11, 11, 20);
  pc->Type("\r");
  EXPECT_TRUE(WindowShown());
  EXPECT_EQ(TextRow(0).substr(0, 4), "text");
  pc->Press("F3");
  EXPECT_EQ(pc->Text(16, 11, 20), first) << "the retrieved note's description";
}

TEST_F(NoteFileTest, DeleteAsksAndNKeepsTheFile) {
  WriteFile(notes / "QJ5.NOT", "five\r\n");
  WriteFile(notes / "QJ6.NOT", "six\r\n");
  Open();
  pc->Press("F4");
  pc->Press("F7");
  EXPECT_NE(pc->Row(22).find("Are you sure you want to delete this note?  (Press Y or N)"),
            std::string::npos);
  pc->Type("n");
  EXPECT_TRUE(fs::exists(notes / "QJ5.NOT"));
  EXPECT_TRUE(fs::exists(notes / "QJ6.NOT"));
  EXPECT_NE(pc->Row(9).find("Note Files You Have Saved:"), std::string::npos);
  std::string first = pc->Text(11, 11, 4);
  pc->Press("F7");
  pc->Type("y");
  // Either file may be first in the list, so the test checks that exactly one is left, not which
  // one.
  EXPECT_EQ(fs::exists(notes / "QJ5.NOT") + fs::exists(notes / "QJ6.NOT"), 1);
  EXPECT_NE(pc->Text(11, 11, 4), first);
  pc->Press("Esc");
  EXPECT_TRUE(WindowShown());
}

TEST_F(NoteFileTest, EmptyListSaysSo) {
  Open();
  pc->Press("F4");
  EXPECT_NE(pc->Row(14).find("No files have been saved.  Press any key to resume."),
            std::string::npos);
  pc->Type(" ");
  EXPECT_TRUE(WindowShown());
}

TEST_F(NoteFileTest, ForeignNoteFileWithLongLinesIsCutToTheWindow) {
  WriteFile(notes / "QJ3.NOT", "desc\r\n" + std::string(100, 'w') + "\r\nsecond\r\n");
  Open();
  pc->Press("F4");
  pc->Type("\r");
  // The window's text starts at column 6, so 73 characters end at column 78 and the frame stands
  // at 79. The 27 characters too many are dropped, not wrapped, which leaves "second" on the next
  // row.
  EXPECT_EQ(TextRow(0), std::string(73, 'w'));
  EXPECT_EQ(TextRow(1).substr(0, 7), "second ");
  EXPECT_EQ(pc->Character(9, 79), 0xBA) << "the frame is untouched";
}

TEST_F(NoteFileTest, MissingSaveDirectoryIsWarnedAndSavesReportFailure) {
  HostOptions options;
  options.tail = "C:\\MISSING";
  options.paint = false;
  Boot(options);
  // A missing directory does not stop the installation. It brings a warning now and a failure
  // message at each save.
  EXPECT_NE(pc->Row(12).find("Quickjot is now active."), std::string::npos);
  EXPECT_NE(pc->Row(18).find("WARNING:  Save directory is missing or unwriteable:"),
            std::string::npos);
  // The path is shown with a closing backslash that the command tail did not have.
  EXPECT_NE(pc->Row(19).find("C:\\MISSING\\"), std::string::npos);
  EXPECT_EQ(pc->Attribute(18, 10), 0x47) << "the warning box in red";
  PopUp();
  Save("lost");
  EXPECT_NE(pc->Row(14).find("Unable to successfully save your note!"), std::string::npos);
  EXPECT_NE(pc->Row(15).find("Could be full disk, disk error, or nonexistent directory."),
            std::string::npos);
  EXPECT_NE(pc->Row(18).find("Press SPACE to continue."), std::string::npos);
  pc->Type(" ");
  EXPECT_TRUE(WindowShown());
}

TEST_F(NoteFileTest, ASaveDirectoryWiderThanTheWarningRunsOutOfItOneColumnMoreOnTheLeft) {
  // 57 characters between the columns 15 and 64: nine more than the 48 between them.
  const std::string directory = "C:\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\";
  ASSERT_EQ(directory.size(), 57u);
  HostOptions options;
  // Passed without its last backslash, which the program adds again, so 56 characters go in and 57
  // are shown.
  options.tail = directory.substr(0, directory.size() - 1);
  options.paint = false;
  Boot(options);
  // The text covers columns 11 to 67. That is five columns too many on the left, 11 to 15, and
  // four on the right, 64 to 67.
  EXPECT_EQ(pc->Text(19, 11, 57), directory);
  EXPECT_EQ(pc->Character(19, 10), 0xBA) << "the box's left side is left";
}

TEST_F(NoteFileTest, ANewNoteThatCouldNotBeWrittenLeavesNoFile) {
  Open();
  pc->Type("lost words");
  // Set after Open, because the installation itself writes the settings file and needs room for
  // it.
  ASSERT_TRUE(pc->pc().dos().SetFreeSpace('C', 0));
  Save("new");
  EXPECT_NE(pc->Row(14).find("Unable to successfully save your note!"), std::string::npos);
  EXPECT_FALSE(fs::exists(notes / "QJ1.NOT")) << "no empty note to retrieve later";
  EXPECT_EQ(FileText(notes / "JOTKEEP.DAT"), "QJ 0") << "its number is not used up";
}

TEST_F(NoteFileTest, FailedSaveLeavesTheOldFileWhole) {
  Open();
  pc->Type("original");
  Save("keep");
  std::string before = FileText(notes / "QJ1.NOT");
  ASSERT_TRUE(pc->pc().dos().SetFreeSpace('C', 0));  // the new version cannot be written whole
  pc->Type(" changed");
  Save("");
  EXPECT_NE(pc->Row(14).find("Unable to successfully save your note!"), std::string::npos);
  EXPECT_EQ(FileText(notes / "QJ1.NOT"), before);
  // The two are the note and the settings file. The empty braces make a default
  // directory_iterator, which marks the end.
  EXPECT_EQ(std::distance(fs::directory_iterator(notes), {}), 2) << "no temporary file left";
}

TEST_F(NoteFileTest, ARewriteLeavesAnotherNotepadsTemporaryFilesAlone) {
  Open();
  pc->Type("mine");
  Save("keep");
  // Another notepad on the folder is halfway through rewriting its own note: its new version and
  // its old file stand under the first temporary names.
  WriteFile(notes / "QJNEW.$$$", "their new version");
  // With both names taken, the rewrite must neither reuse nor remove these files. It has to work
  // under other names and clear those away afterwards.
  WriteFile(notes / "QJOLD.$$$", "their old note");
  pc->Type(" again");
  Save("");
  EXPECT_EQ(FileText(notes / "QJ1.NOT").substr(0, 18), "keep\r\nmine again\r\n");
  EXPECT_EQ(FileText(notes / "QJNEW.$$$"), "their new version");
  EXPECT_EQ(FileText(notes / "QJOLD.$$$"), "their old note");
  EXPECT_FALSE(fs::exists(notes / "QJNEW1.$$$"));
  EXPECT_FALSE(fs::exists(notes / "QJOLD1.$$$"));
}

TEST_F(NoteFileTest, ASettingsFileThatCannotBeRewrittenWholeKeepsItsRecord) {
  WriteFile(notes / "JOTKEEP.DAT", "QJ 9");
  Open();
  pc->Type("xyz");
  // The note takes 5 + 5 + 39 * 2 = 88 bytes, exactly the free space. The new record is also one
  // byte longer than the old "QJ 9", so it cannot be written.
  ASSERT_TRUE(pc->pc().dos().SetFreeSpace('C', 88));  // room for the note, none for "QJ 10"
  Save("abc");
  EXPECT_EQ(FileText(notes / "QJ10.NOT").size(), 88u) << "the note itself is saved";
  EXPECT_NE(pc->Row(14).find("Note saved, but the settings file could not be updated!"),
            std::string::npos);
  EXPECT_NE(pc->Row(15).find("Could be full disk, disk error, or nonexistent directory."),
            std::string::npos);
  EXPECT_EQ(FileText(notes / "JOTKEEP.DAT"), "QJ 9") << "not cut short";
  EXPECT_EQ(std::distance(fs::directory_iterator(notes), {}), 2) << "no temporary file left";
  pc->Type(" ");
  ASSERT_TRUE(pc->pc().dos().SetFreeSpace('C', std::nullopt));
  pc->Press("F3");
  pc->Press("End");
  pc->Type("2\r");
  EXPECT_TRUE(fs::exists(notes / "QJ11.NOT"));
  // The file still said 9, but number 10 is in use by the saved note, so the record goes straight
  // from 9 to 11.
  EXPECT_EQ(FileText(notes / "JOTKEEP.DAT"), "QJ 11");
}

TEST_F(NoteFileTest, ReadOnlyFilesAreLeftAsTheyAreAndTheSaveSaysSo) {
  Open();
  pc->Type("first");
  Save("keep");
  const std::string note = FileText(notes / "QJ1.NOT");
  for (const char* name : {"QJ1.NOT", "JOTKEEP.DAT"}) {
    // Takes away just the write permissions and leaves the files readable, for the program as well
    // as for the checks below.
    fs::permissions(notes / name,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
  }
  pc->Type(" changed");
  Save("");  // rewrites QJ1.NOT
  EXPECT_NE(pc->Row(14).find("Unable to successfully save your note!"), std::string::npos);
  pc->Type(" ");
  // The folder itself can still be written, so the new note gets its file and just the count
  // fails, which brings the other message.
  Save("other");  // a new note; the settings file cannot count it
  EXPECT_NE(pc->Row(14).find("Note saved, but the settings file could not be updated!"),
            std::string::npos);
  EXPECT_EQ(FileText(notes / "QJ1.NOT"), note);
  EXPECT_EQ(FileText(notes / "JOTKEEP.DAT"), "QJ 1");
  EXPECT_TRUE(fs::exists(notes / "QJ2.NOT"));
  // The three are both notes and the settings file, so neither failure left a temporary file.
  EXPECT_EQ(std::distance(fs::directory_iterator(notes), {}), 3) << "nothing left aside";
}

TEST_F(NoteFileTest, SettingsOnADiskNotReadyAtInstallationAreReadWhenTheDiskIsIn) {
  const fs::path disk = drive_c / "DISK";
  fs::create_directories(disk);
  WriteFile(disk / "JOTKEEP.DAT", "MEMO 41");
  // Added before Open so that the machine starts with the drive. The folder named here is not
  // created, which makes the drive one without a disk.
  config.pc.dos.drives.push_back({'A', drive_c / "NO-DISK"});
  Open("A:\\");
  // The settings could not be read at installation, so the first save has to read them from the
  // disk that is now in. Going by the defaults would write a QJ note and replace "MEMO 41".
  ASSERT_TRUE(pc->pc().dos().ChangeDisk('A', disk));
  pc->Type("text");
  Save("d");
  EXPECT_TRUE(fs::exists(disk / "MEMO42.NOT"));
  EXPECT_EQ(FileText(disk / "JOTKEEP.DAT"), "MEMO 42") << "not the defaults over the user's own";
}

}  // namespace
}  // namespace quickjot::testing
