#pragma once
// Packs rectangles into a square page in rows ("shelves"): simple, and tight enough for icons
// and glyphs that arrive one at a time and are never freed.
#include <vector>

#include "eng/ui/UiTypes.h"

namespace eng::ui::detail {

class ShelfPacker {
 public:
  explicit ShelfPacker(int size) : size_(size) {}
  /// Reserves w×h plus `pad` on every side; `out` is the inner region. False when full.
  bool Allocate(int w, int h, int pad, IntRect& out) {
    const int pw = w + 2 * pad, ph = h + 2 * pad;
    if (w <= 0 || h <= 0 || pw > size_ || ph > size_) return false;
    for (Shelf& s : shelves_) {
      // Rows much taller than the item would waste the page; those get a row of their own.
      if (s.height >= ph && s.height <= ph * 2 && s.x + pw <= size_) {
        out = {s.x + pad, s.y + pad, w, h};
        s.x += pw;
        return true;
      }
    }
    if (nextY_ + ph > size_) return false;
    shelves_.push_back({nextY_, ph, pw});
    out = {pad, nextY_ + pad, w, h};
    nextY_ += ph;
    return true;
  }
  bool Fits(int w, int h, int pad) const { return w + 2 * pad <= size_ && h + 2 * pad <= size_; }

 private:
  struct Shelf {
    int y, height, x;
  };
  int size_;
  std::vector<Shelf> shelves_;
  int nextY_ = 0;
};

}  // namespace eng::ui::detail
