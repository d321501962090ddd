#pragma once
// settingButton: the three settings; each value's name is also its preferences key.
#include <cstdint>
#include <string_view>

enum class settingButton : std::int32_t { Sound = 0, Music = 1, Haptic = 2 };

/// "Sound", "Music" or "Haptic".
constexpr std::string_view settingButtonName(settingButton s) {
  switch (s) {
    case settingButton::Sound: return "Sound";
    case settingButton::Music: return "Music";
    case settingButton::Haptic: return "Haptic";
  }
  return "Sound";
}
