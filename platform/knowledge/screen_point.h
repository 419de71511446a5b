#pragma once
// A cell of the text screen, named by its row and then its column. The type only fixes the order;
// where counting starts is the layer's, and each layer keeps to one origin: the BIOS, the machine
// and its display view count from 0 as the hardware does (row 0 is the top, column 0 the left);
// the kit, the programs and the headless PC's tests count from 1, as the screen is described to a
// user (row 1, column 1 is the top left).

namespace pc {

struct Point {
  int row = 0;
  int column = 0;
  bool operator==(const Point&) const = default;
};

}  // namespace pc
