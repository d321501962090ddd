#pragma once
// The window's drawable size in pixels (the portrait 540×960 window by default; headless keeps it).

namespace eng {

class Screen {
 public:
  /// Drawable pixels.
  static int width();
  static int height();
  /// Drawable pixels per inch (160 when the display does not say).
  static float dpi();
  static void Set(int width, int height, float dpi = 160.0f);
};

}  // namespace eng
