#pragma once
// The runner animator's triggers; each value's name is the trigger's name.
#include <cstdint>
#include <string_view>

enum class TriggerAniParameter : std::int32_t {
  UpButt = 0,
  DownButt = 1,
  UpChest = 2,
  DownChest = 3,
  Jump = 4,
  PatinActive = 5,
  PatinUnActive = 6,
  CantPassGlass = 7,
};

/// The trigger's name, exactly as declared ("" for a value outside the list).
inline std::string_view TriggerAniParameterName(TriggerAniParameter p) {
  constexpr std::string_view kNames[] = {"UpButt",  "DownButt",    "UpChest",       "DownChest",
                                         "Jump",    "PatinActive", "PatinUnActive", "CantPassGlass"};
  const int i = static_cast<int>(p);
  return i >= 0 && i < 8 ? kNames[i] : std::string_view{};
}
