/*
 * Reads and writes the player's progress straight through to the preferences store, so apart from
 * the roster queue there is no cached state to keep in step. Most operations compose a key from a
 * fixed word and an id or name, then get or set one value, with the default for a missing key
 * given at the read. Composed keys mostly share one buffer, which makes the order of nested calls
 * matter. Floats with a known range pass through a check on reading, and a few operations also
 * notify the coin display, analytics or attribution.
 */
#include "progress/Helper.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>
#include <string>
#include <climits>
#include <cstdint>

#include "core/GameManager.h"
#include "core/PaddedLevel.h"
#include "core/ShownLevel.h"
#include "eng/core/Log.h"
#include "eng/storage/Preferences.h"
#include "services/analytics/Analytics.h"
#include "services/attribution/Attribution.h"
#include "ui/DisplayCoin.h"

using eng::Preferences;

namespace {
// These words and the order in which they are joined are the format of existing saves: a changed
// key makes the old value read as missing.
constexpr std::string_view kIndex = "Index_";
constexpr std::string_view kArtIdUnlock = "ArtIdUnlock";
constexpr std::string_view kTutDiameterTime = "TutDiameterTime";
// Also bounds the slot digits that DeleteGirl accepts and the stored girl count.
constexpr int kRosterSize = 4;

std::string Decimal(int n) { return std::to_string(n); }

// The ranges of the stored floats the game can produce: a value outside (a hand edit, a bad
// disk, NaN) would pay nothing for ever or wipe the balance, so it reads as never written.
constexpr float kMinBase = 1.0f;  // the reward base starts at 210 and only grows
constexpr float kMaxBase = 1e30f;
// The upper bound equals the default factor of 1.05, so the range test has to be inclusive.
constexpr float kMinFactor = 1.0f, kMaxFactor = 1.05f;
constexpr float kMaxWeight = 1000.0f;  // well above any tunable MaxWeight
constexpr float kMaxShapeSize = 100.0f;  // blend-shape weights

// The key may be a view into the shared builder. That works because nothing in here calls Key().
float ReadFloat(std::string_view key, float fallback, float min, float max) {
  const float v = Preferences::GetFloat(key, fallback);
  if (std::isfinite(v) && v >= min && v <= max) return v;
  // Remembers store path and key together, so a bad value is logged once per store and not at
  // every read.
  static std::set<std::string, std::less<>> warned;
  if (warned.insert(Preferences::Path() + "\n" + std::string(key)).second) {
    eng::Log::Warning("Helper: \"", key, "\" holds ", v, ", which the game never writes (it keeps to ", min, " .. ", max,
                      "); reading it as ", fallback);
  }
  return fallback;
}
}  // namespace

void Helper::Append(int number) {
  char text[16];
  // to_chars writes no terminator, so the length comes from `end`. The longest int, -2147483648,
  // takes 11 of the 16 characters.
  auto [end, ec] = std::to_chars(text, text + sizeof text, number);
  (void)ec;  // an int always fits
  builder.append(text, end);
}

// --- Coins and level -------------------------------------------------------------------------

int Helper::GetCoin() { return Preferences::GetInt(COIN, 0); }

void Helper::SetCoin(int coin) { Preferences::SetInt(COIN, coin); }

void Helper::AddCoin(int coinAmount) {
  // Summed wide and held at the ends of the range: a huge pay-out must not wrap to a debt.
  std::int64_t sum = std::int64_t(GetCoin()) + coinAmount;
  // A balance of 2147483000 plus 1000 is stored as 2147483647. The display is refreshed after this
  // write.
  SetCoin(int(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX)));
  if (DisplayCoin::ins) DisplayCoin::ins->UpdateCoinText();
}

int Helper::GetLevel() { return Preferences::GetInt(LEVEL, 0); }

void Helper::LevelUp() {
  const int L = GetLevel();
  const int next = ShownLevel(L);  // held at the 32-bit maximum
  // Tested on the level before the increase, so the attribution event stops once the stored level
  // reaches 20, while the analytics event below is sent for every level.
  if (L < 20) services::Attribution::Current().InAppEvent("complete_level_" + Decimal(next), {});
  // Widening the float literal keeps its rounding: the value sent is about 0.400000006, not the
  // double 0.4.
  services::Analytics::Current().LogEvent("win_level_" + PaddedLevel(next), {{"percent", double(0.4f)}});
  Preferences::SetInt(LEVEL, next);
  // Past the top reward the base only grows; held finite so that it never becomes infinity.
  if (GameManager* gm = GM(); gm && gm->Bn != 0) SetBVariable(std::min(gm->Bn, kMaxBase));
  // Read back after the write above, so the factor belongs to the new level: 1.0 up to 30, 1.03
  // from 31 to 60 and 1.01 beyond. The default of 1.05 therefore holds only until the first
  // level-up.
  const int N = GetLevel();
  SetCoinCounterVariable(N <= 30 ? 1.0f : N <= 60 ? 1.03f : 1.01f);
}

// The fallback of 210 is the starting base and serves both a missing and an out-of-range value.
float Helper::GetBVariable() { return ReadFloat(BaseBVariable, 210.0f, kMinBase, kMaxBase); }
void Helper::SetBVariable(float b) { Preferences::SetFloat(BaseBVariable, b); }
float Helper::GetVariableC() { return ReadFloat(CoinCounterVariable, 1.05f, kMinFactor, kMaxFactor); }
void Helper::SetCoinCounterVariable(float c) { Preferences::SetFloat(CoinCounterVariable, c); }

// --- Shop, album and gift --------------------------------------------------------------------

// The item keys and the gift key are plain concatenations; the rest go through the builder.
void Helper::UnlockItem(std::string_view Type, int Id) {
  // Type "Hat" with Id 3 gives the key "ItemTypeHat3". IsItemUnlock must build the same text.
  Preferences::SetInt(std::string(ItemType).append(Type) + Decimal(Id), 1);
}

bool Helper::IsItemUnlock(std::string_view Type, int ID) {
  return Preferences::GetInt(std::string(ItemType).append(Type) + Decimal(ID), 0) == 1;
}

// The parameter ID hides the key word of the same name, hence the qualified Helper::ID. Picture 7
// is stored under "ID7".
void Helper::UnlockArtID(int ID) { Preferences::SetInt(Key(Helper::ID, ID), 1); }

bool Helper::IsArtUnlocked(int ID) { return Preferences::GetInt(Key(Helper::ID, ID), 0) == 1; }

void Helper::AddPercentArtUnlock(int ID) {
  std::string key = std::string(kArtIdUnlock) + Decimal(ID);
  // Four calls take a picture from 0 to 100, and further calls stay there. This does not set the
  // flag that IsArtUnlocked reads.
  Preferences::SetInt(key, std::min(GetPercentArtUnlock(ID) + 25, 100));
}

int Helper::GetPercentArtUnlock(int ID) {
  return Preferences::GetInt(std::string(kArtIdUnlock) + Decimal(ID), 0);
}

void Helper::UnlockPice(int ID, int UnlockIndex) {
  // The word between the two numbers keeps keys apart: picture 1 piece 23 is "ID1PiceUnlock23",
  // picture 12 piece 3 is "ID12PiceUnlock3".
  Preferences::SetInt(Key(Helper::ID, ID, PiceUnlockIndex, UnlockIndex), 1);
}

bool Helper::IsPiceUnlock(int ID, int UnlockIndex) {
  return Preferences::GetInt(Key(Helper::ID, ID, PiceUnlockIndex, UnlockIndex), 0) == 1;
}

// --- Settings and tutorials ------------------------------------------------------------------

void Helper::ToggleSetting(std::string_view setting, bool isOn) { Preferences::SetInt(setting, isOn ? 1 : 0); }

// A setting that was never stored counts as on.
bool Helper::IsSettingOn(std::string_view setting) { return Preferences::GetInt(setting, 1) == 1; }

bool Helper::IsFinishTutDiameter() { return Preferences::GetInt(kTutDiameterTime, 0) == 4; }

void Helper::AddTutDiameterTime() {
  Preferences::SetInt(kTutDiameterTime, Preferences::GetInt(kTutDiameterTime, 0) + 1);
}

void Helper::SetNextLevelTutDone() { Preferences::SetInt(NextLevelTut, 1); }

// --- Activity spots --------------------------------------------------------------------------

int Helper::GetPriceLeft(PLayGirlGame gameName) { return Preferences::GetInt(Key(gameName, PriceLeft), -1); }

void Helper::SetPriceLeft(PLayGirlGame gameName, int process) {
  // Here the activity name comes before the word, unlike the other activity keys. GetPriceLeft
  // uses the same order and returns -1 when nothing has been stored, which keeps that case apart
  // from a price of 0.
  Preferences::SetInt(Key(gameName, PriceLeft), process);
}

int Helper::GetStateOfGame(PLayGirlGame gameName) { return Preferences::GetInt(Key(StateOfGame, gameName), 0); }

void Helper::SetStateOfGame(PLayGirlGame gameName, StateSpeenCoin stateSpeenCoin) {
  Preferences::SetInt(Key(StateOfGame, gameName), static_cast<int>(stateSpeenCoin));
}

int Helper::GetTimePlayGirlLeft(PLayGirlGame gameName) {
  // The default equals the value ResetCountDownTime writes, so an untouched activity behaves like
  // a freshly reset one. Change the two together.
  return Preferences::GetInt(Key(TimeLeftToPlayGirl, gameName), 10);
}

void Helper::ResetCountDownTime(PLayGirlGame gameName) {
  Preferences::SetInt(Key(TimeLeftToPlayGirl, gameName), 10);
}

void Helper::CountDownTimeLeftPlayGirl(PLayGirlGame gameName) {
  std::string key(Key(TimeLeftToPlayGirl, gameName));  // the nested read reuses the builder
  // Stops at 0: from a fresh 10, ten calls reach it and later ones change nothing.
  Preferences::SetInt(key, std::max(GetTimePlayGirlLeft(gameName) - 1, 0));
}

void Helper::HasMakeLove(PLayGirlGame gameName) { Preferences::SetInt(Key(MakeLove, gameName), 1); }

bool Helper::IsHasMakeLove(PLayGirlGame gameName) { return Preferences::GetInt(Key(MakeLove, gameName), 0) == 1; }

void Helper::UpAdsWatched(PLayGirlGame gameName, std::string_view ActionName) {
  // Copied because GetAdsWatched below rebuilds the same buffer, which would invalidate a plain
  // view before SetInt uses it.
  std::string key(Key(AdsWatchedToOpenAction, gameName, "_", ActionName));
  Preferences::SetInt(key, GetAdsWatched(gameName, ActionName) + 1);
}

int Helper::GetAdsWatched(PLayGirlGame gameName, std::string_view ActionName) {
  return Preferences::GetInt(Key(AdsWatchedToOpenAction, gameName, "_", ActionName), 0);
}

// --- Roster ----------------------------------------------------------------------------------

void Helper::Load() {
  // Refilled, not appended to: a second load must not grow the queue past four slots.
  hangdoi.clear();
  // Each missing entry defaults to its own position, so an empty store yields 0, 1, 2, 3.
  for (int p = 0; p < kRosterSize; ++p) hangdoi.push_back(Preferences::GetInt(Key(kIndex, p), p));
}

void Helper::Save() {
  // Bounded by the queue's size as well, so saving before any Load writes nothing and leaves the
  // stored order intact.
  for (int p = 0; p < kRosterSize && p < int(hangdoi.size()); ++p)
    Preferences::SetInt(Key(kIndex, p), hangdoi[p]);
}

void Helper::SwapHangDoi(int i) {
  // Erasing from an empty vector is undefined, and Load guarantees four entries. The length then
  // stays the same: 0, 1, 2, 3 with i 0 becomes 1, 2, 3, 0, and is saved at once.
  if (hangdoi.empty()) Load();
  hangdoi.erase(hangdoi.begin());
  hangdoi.push_back(i);
  Save();
}

int Helper::GetTotalGirls() { return Preferences::GetInt(TOTALGIRLS, 0); }

void Helper::CountGirls(int count) {
  // Held at the roster size: 3 girls plus 2 are stored as 4. A negative count subtracts.
  Preferences::SetInt(TOTALGIRLS, std::min(GetTotalGirls() + count, kRosterSize));
}

int Helper::GetNextNewGirl() { return Preferences::GetInt(LASTNEWGIRL, 0); }

void Helper::SetNextNewGirl(int girlIndex) { Preferences::SetInt(LASTNEWGIRL, girlIndex); }

void Helper::DeleteGirl(std::string_view key) {
  // Only the slots "0" to "3" as they are written: "-1", "7" or "03" would put a non-slot into
  // the roster queue (or delete another key's record).
  if (key.size() != 1 || key[0] < '0' || key[0] >= char('0' + kRosterSize)) {
    eng::Log::Error("DeleteGirl: girl key \"", key, "\" is not a roster slot; nothing deleted");
    return;
  }
  // The check above left a single digit, so subtracting '0' gives the slot number. The queue and
  // the count change only after that check.
  SwapHangDoi(key[0] - '0');
  CountGirls(-1);
  // With these keys gone, the getters for the slot return 0. A new per-girl key word must be added
  // to this list, or its value would pass to the next girl in the slot.
  for (std::string_view word : {GIRLBUTTSIZE, GIRLCHESTSIZE, GIRLWEIGHT, GIRLDRESS, GIRLHAIR, GIRLHAIRCOLOR,
                                GIRLSKINCOLOR})
    Preferences::DeleteKey(std::string(word).append(key));
}

// --- Girl records ----------------------------------------------------------------------------

void Helper::SetGirlHair(std::string_view girlIndex, int value) { Preferences::SetInt(Key(GIRLHAIR, girlIndex), value); }
// The setter and getter of each attribute must use the same word: slot 2 has its hair under
// "HairOfGirl_2".
int Helper::GetGirlHair(std::string_view girlIndex) { return Preferences::GetInt(Key(GIRLHAIR, girlIndex), 0); }

void Helper::SetGirlHairColor(std::string_view girlIndex, int value) {
  Preferences::SetInt(Key(GIRLHAIRCOLOR, girlIndex), value);
}
int Helper::GetGirlHairColor(std::string_view girlIndex) {
  return Preferences::GetInt(Key(GIRLHAIRCOLOR, girlIndex), 0);
}

void Helper::SetGirlDress(std::string_view girlIndex, int value) { Preferences::SetInt(Key(GIRLDRESS, girlIndex), value); }
int Helper::GetGirlDress(std::string_view girlIndex) { return Preferences::GetInt(Key(GIRLDRESS, girlIndex), 0); }

void Helper::SetGirlSkinColor(std::string_view girlIndex, int value) {
  Preferences::SetInt(Key(GIRLSKINCOLOR, girlIndex), value);
}
int Helper::GetGirlSkinColor(std::string_view girlIndex) {
  return Preferences::GetInt(Key(GIRLSKINCOLOR, girlIndex), 0);
}

void Helper::SetGirlWeight(std::string_view girlIndex, float value) {
  Preferences::SetFloat(Key(GIRLWEIGHT, girlIndex), value);
}
float Helper::GetGirlWeight(std::string_view girlIndex) {
  // The whole-number getters return what is stored, but the float ones check the range, so a
  // negative, non-finite or oversized weight reads as 0.
  return ReadFloat(Key(GIRLWEIGHT, girlIndex), 0.0f, 0.0f, kMaxWeight);
}

void Helper::SetButtSize(std::string_view girlIndex, float value) {
  Preferences::SetFloat(Key(GIRLBUTTSIZE, girlIndex), value);
}
float Helper::GetButtSize(std::string_view girlIndex) {
  // Sizes from 0 to 100 inclusive are returned as stored; the stored value itself is not corrected
  // when it falls outside.
  return ReadFloat(Key(GIRLBUTTSIZE, girlIndex), 0.0f, 0.0f, kMaxShapeSize);
}

void Helper::SetChestSize(std::string_view girlIndex, float value) {
  Preferences::SetFloat(Key(GIRLCHESTSIZE, girlIndex), value);
}
float Helper::GetChestSize(std::string_view girlIndex) {
  return ReadFloat(Key(GIRLCHESTSIZE, girlIndex), 0.0f, 0.0f, kMaxShapeSize);
}
