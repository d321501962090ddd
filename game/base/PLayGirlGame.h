#pragma once
// The activity spots of the base; a spot's declared name is spliced into preference keys.
#include <cstdint>
#include <iterator>
#include <string_view>

enum class PLayGirlGame : std::int32_t {
  Bar1 = 0, Bar2, Kayak1, Kayak2, LongChair, Sunflower, Tulip, Rose, Shopping, Meal, Bed, Caffe, Golf,
};

/// The value's declared name ("Bar1" … "Golf"); empty for a value outside the list.
inline std::string_view PLayGirlGameName(PLayGirlGame game) {
  constexpr std::string_view kNames[] = {"Bar1",     "Bar2",  "Kayak1", "Kayak2", "LongChair",
                                         "Sunflower", "Tulip", "Rose",   "Shopping", "Meal",
                                         "Bed",       "Caffe", "Golf"};
  auto i = static_cast<std::int32_t>(game);
  return i >= 0 && i < std::int32_t(std::size(kNames)) ? kNames[i] : std::string_view{};
}
