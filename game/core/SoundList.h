#pragma once
// SoundList: the name of every music loop and effect clip, one string each (nothing looks a clip
// up by name; the clips carry these names).
#include <string_view>

struct SoundList {
  static constexpr std::string_view music_loading_bg = "music_loading_bg";
  static constexpr std::string_view music_run_bg = "music_run_bg";
  static constexpr std::string_view music_play_bg = "music_play_bg";
  static constexpr std::string_view music_shop_bg = "music_shop_bg";
  static constexpr std::string_view music_lobby_bg = "music_lobby_bg";
  static constexpr std::string_view sfx_win = "sfx_win";
  static constexpr std::string_view sfx_outfit_change = "sfx_outfit_change";
  static constexpr std::string_view sfx_bounce = "sfx_bounce";
  static constexpr std::string_view sfx_dye_hair = "sfx_dye_hair";
  static constexpr std::string_view sfx_pop = "sfx_pop";
  static constexpr std::string_view sfx_boing = "sfx_boing";
  static constexpr std::string_view sfx_butt = "sfx_butt";
  static constexpr std::string_view sfx_click = "sfx_click";
  // The game's own additions: food, glass, coins, the lost run and typed dialogue.
  static constexpr std::string_view sfx_eat = "sfx_eat";
  static constexpr std::string_view sfx_eat_junk = "sfx_eat_junk";
  static constexpr std::string_view sfx_glass_break = "sfx_glass_break";
  static constexpr std::string_view sfx_coin = "sfx_coin";
  static constexpr std::string_view sfx_lose = "sfx_lose";
  static constexpr std::string_view sfx_typing = "sfx_typing";
};
