/*
 * Checks the stored screen images cell by cell for the places, texts and colours they must have.
 * The tests wrap an image in an ImageView, which turns a 1-based screen row and column into an
 * index into that image's own cells, so a coordinate means the same spot in a small panel as on
 * the full screen. Each cell is two bytes, the character and then its attribute. The first test
 * also holds the table of offsets to the sizes of the images.
 */
#include "callzone/screen_image_store.h"

#include <gtest/gtest.h>

#include <string>

namespace callzone {
namespace {

// Cells are looked up by screen row and column, 1-based, as the images are described.
struct ImageView {
  ScreenImage image;
  // The destination is a byte offset into text memory with 160 bytes a row. For image 4 it is 218:
  // 218 / 160 + 1 gives row 2, and the remainder 58 / 2 + 1 gives column 30.
  int top() const { return image.destination / 160 + 1; }
  int left() const { return image.destination % 160 / 2 + 1; }
  uint8_t Char(int row, int column) const { return image.cells[Index(row, column)]; }
  uint8_t Attr(int row, int column) const { return image.cells[Index(row, column) + 1]; }
  std::string Text(int row, int column, int length) const {
    std::string text;
    for (int i = 0; i < length; ++i) text += static_cast<char>(Char(row, column + i));
    return text;
  }
  // The row and column must lie inside the image. In image 4, which starts at row 2, column 30 and
  // is 51 columns wide, the cell at (3, 31) is (1 * 51 + 1) * 2 = 104.
  size_t Index(int row, int column) const {
    return (static_cast<size_t>(row - top()) * image.columns + (column - left())) * 2;
  }
};

ImageView View(int number) { return {StoredImage(number)}; }

TEST(ScreenImageStore, ImagesLieBackToBackInNumberOrderWithTheirPlaces) {
  struct Place {
    int number, row, column, rows, columns;
  };
  for (Place p : {Place{0, 1, 1, 25, 80}, Place{2, 1, 1, 1, 80}, Place{3, 2, 1, 23, 30},
                  Place{4, 2, 30, 23, 51}, Place{5, 25, 1, 1, 80}, Place{6, 2, 1, 23, 30},
                  Place{7, 25, 1, 2, 80}, Place{8, 25, 1, 2, 80}, Place{9, 2, 1, 23, 30},
                  Place{11, 2, 1, 23, 30}, Place{14, 25, 1, 1, 80}}) {
    ImageView v = View(p.number);
    EXPECT_EQ(v.top(), p.row) << p.number;
    EXPECT_EQ(v.left(), p.column) << p.number;
    EXPECT_EQ(v.image.rows, p.rows) << p.number;
    EXPECT_EQ(v.image.columns, p.columns) << p.number;
  }
  EXPECT_EQ(StoredImage(1).rows, 0);  // reserved
  for (int n = 1; n < kScreenImageCount; ++n) {
    ScreenImage before = StoredImage(n - 1);
    // Four bytes stand before the cells of every image. A one-row image of 80 cells has 160 bytes
    // of them, so the next offset is 164 further on. A gap or an overlap is reported under the
    // number of the image after it.
    EXPECT_EQ(kScreenImageTable[n], kScreenImageTable[n - 1] + 4 + before.cells.size()) << n;
  }
}

TEST(ScreenImageStore, TitleScreenPanelTextsAndShadow) {
  ImageView v = View(0);
  // In code page 437, 0xB1 and 0xB0 are shading characters and 0xDB is the solid block: here the
  // backdrop, the shadow and the frame.
  EXPECT_EQ(v.Char(1, 1), 0xB1);
  EXPECT_EQ(v.Attr(1, 1), 0x01);
  EXPECT_EQ(v.Char(6, 20), 0xDB);
  EXPECT_EQ(v.Attr(6, 20), 0x09);
  EXPECT_EQ(v.Attr(10, 21), 0x09);  // sides two columns wide
  EXPECT_EQ(v.Attr(10, 22), 0x07);
  EXPECT_EQ(v.Char(21, 30), 0xB0);
  EXPECT_EQ(v.Char(12, 64), 0xB0);
  EXPECT_EQ(v.Text(8, 37, 8), "Lumenary");
  EXPECT_EQ(v.Attr(8, 37), 0x70);
  EXPECT_EQ(v.Text(12, 37, 9), "RIZODIVEZ");
  EXPECT_EQ(v.Attr(12, 37), 0x74);
  EXPECT_EQ(v.Text(18, 29, 24), "Press a key to continue.");
}

TEST(ScreenImageStore, MainMenuBarsHotLettersAndClockPlaceholder) {
  ImageView v = View(3);
  EXPECT_EQ(v.Attr(2, 1), 0x09);
  EXPECT_EQ(v.Char(3, 2), 0xB1);
  EXPECT_EQ(v.Attr(3, 2), 0x15);
  // The image carries a sample time and zone at row 6, column 3, the place where the running
  // program prints its clock line.
  EXPECT_EQ(v.Text(6, 3, 21), " 8:51    Central Time");
  EXPECT_EQ(v.Text(10, 4, 9), "Area Code");
  EXPECT_EQ(v.Attr(10, 4), 0x4E);   // A
  EXPECT_EQ(v.Attr(11, 12), 0x4E);  // the C of "Code"
  EXPECT_EQ(v.Attr(11, 4), 0x70);
  EXPECT_EQ(v.Attr(16, 12), 0x4E);  // the N of "Name"
  EXPECT_EQ(v.Attr(10, 27), 0x01);  // shadow right of the bar
  EXPECT_EQ(v.Char(12, 4), 0xB0);   // shadow below it
  EXPECT_EQ(v.Attr(9, 3), 0x1E);    // heading ends
  EXPECT_NE(v.Text(9, 3, 24).find("IF YOU KNOW THE CODE"), std::string::npos);
  EXPECT_EQ(v.Attr(9, 10), 0x1F);

  // Image 6 has the same place and size as image 3, so it covers the live menu exactly; the hot
  // letters, bars and headings differ in colour.
  ImageView dim = View(6);
  EXPECT_EQ(dim.Attr(10, 4), 0x37);
  EXPECT_EQ(dim.Attr(10, 6), 0x73);
  EXPECT_EQ(dim.Attr(9, 10), 0x19);
}

TEST(ScreenImageStore, KeyLinesHoldTheirTextsInTheirColours) {
  ImageView main = View(5);
  EXPECT_EQ(main.Text(25, 1, 8), " F1 Help");
  // On this line the key is light red and what it does is yellow: the F of F1 in column 2, the H
  // of Help in column 5. The pick line below has it the other way round, with Enter in yellow.
  EXPECT_EQ(main.Attr(25, 2), 0x0C);
  EXPECT_EQ(main.Attr(25, 5), 0x0E);
  EXPECT_EQ(main.Text(25, 26, 34), "Press the Letter to make selection");
  EXPECT_EQ(main.Text(25, 72, 8), "Esc Exit");
  EXPECT_EQ(main.Attr(25, 76), 0x0E);

  ImageView pick = View(7);
  // 0x18 and 0x19 are the up and down arrows of code page 437. They are control codes in ordinary
  // text, so they are compared as single bytes.
  EXPECT_EQ(pick.Char(25, 17), 0x18);
  EXPECT_EQ(pick.Char(25, 22), 0x19);
  EXPECT_EQ(pick.Text(25, 23, 41), " to make selection, press Enter to accept");
  EXPECT_EQ(pick.Attr(25, 49), 0x0E);  // Enter
  EXPECT_EQ(pick.Attr(25, 23), 0x0C);

  ImageView cont = View(8);
  EXPECT_EQ(cont.Text(25, 27, 25), "Press any key to continue");
  EXPECT_EQ(cont.Attr(25, 1), 0x0C);

  ImageView scroll = View(14);
  EXPECT_EQ(scroll.Char(25, 31), 0x18);
  EXPECT_EQ(scroll.Text(25, 37, 17), " to scroll screen");
}

TEST(ScreenImageStore, UtilitiesAndHelpMenusWithTheirHotLetters) {
  ImageView util = View(9);
  EXPECT_NE(util.Text(4, 3, 25).find("Utilities Menu"), std::string::npos);
  EXPECT_EQ(util.Text(18, 4, 12), "Shell to DOS");
  EXPECT_EQ(util.Attr(18, 27), 0x70);  // utilities bars are 25 cells
  // The shadow is one column further right than beside the main menu's bars, where it falls in
  // column 27.
  EXPECT_EQ(util.Attr(18, 28), 0x01);
  ImageView help = View(11);
  EXPECT_EQ(help.Text(17, 4, 17), "Time Zone Numbers");
  EXPECT_EQ(help.Attr(17, 9), 0x4E);  // the Z
  EXPECT_EQ(help.Attr(17, 4), 0x70);
  EXPECT_EQ(help.Attr(8, 4), 0x4E);  // the R of the program's name
  ImageView dim = View(13);
  EXPECT_EQ(dim.Attr(17, 9), 0x37);
  EXPECT_EQ(dim.Attr(4, 14), 0x73);
}

TEST(ScreenImageStore, InformationPanelFrameAroundGreyFace) {
  ImageView v = View(4);
  EXPECT_EQ(v.Char(2, 30), 0xDB);
  // The far corner follows from the place: 23 rows from row 2 end at row 24, and 51 columns from
  // column 30 end at column 80.
  EXPECT_EQ(v.Attr(24, 80), 0x09);
  EXPECT_EQ(v.Char(12, 50), ' ');
  EXPECT_EQ(v.Attr(12, 50), 0x77);
  // The face begins one cell in from the corner, so the top and left sides are a single cell
  // thick, unlike the two-column sides of the title panel.
  EXPECT_EQ(v.Attr(3, 31), 0x77);
}

}  // namespace
}  // namespace callzone
