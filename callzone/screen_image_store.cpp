/*
 * Reads one image record, checking the number, the four header bytes and then the cells against
 * the store's size; the cells are viewed in place, not copied.
 */
#include "callzone/screen_image_store.h"

namespace callzone {

ScreenImage StoredImage(int number) {
  ScreenImage image;
  if (number < 0 || number >= kScreenImageCount) return image;
  std::span<const uint8_t> store = ScreenImageStore();
  size_t at = kScreenImageTable[number];
  if (at + 4 > store.size()) return image;
  image.destination = static_cast<uint16_t>(store[at] | (store[at + 1] << 8));
  image.rows = store[at + 2];
  image.columns = store[at + 3];
  size_t size = size_t{image.rows} * image.columns * 2;
  // A fresh empty image is returned because this one already has its row and column counts, which
  // would promise cells it lacks.
  if (at + 4 + size > store.size()) return {};
  image.cells = store.subspan(at + 4, size);
  return image;
}

}  // namespace callzone
