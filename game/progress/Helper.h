#pragma once
// Helper: the one store of progress. Every value lives in the preferences store under a fixed
// key; only the roster queue is kept in memory.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/PLayGirlGame.h"
#include "base/StateSpeenCoin.h"
#include "core/Singleton.h"
#include "progress/ArtCollectionData.h"
#include "progress/ShopData.h"

class Helper : public Singleton<Helper> {
 public:
  // Key words. Declared before anything in the class names the types ItemType or ArtData, which
  // two of these members share a name with.
  static constexpr std::string_view ID = "ID";
  static constexpr std::string_view COIN = "COIN";
  static constexpr std::string_view LEVEL = "LEVEL";
  static constexpr std::string_view TOTALGIRLS = "TOTAlGIRLS";
  static constexpr std::string_view LASTNEWGIRL = "LASTNEWGIRL";
  static constexpr std::string_view GIRLHAIR = "HairOfGirl_";
  static constexpr std::string_view GIRLHAIRCOLOR = "HairColorOfGirl_";
  static constexpr std::string_view GIRLDRESS = "DressOfGirl_";
  static constexpr std::string_view GIRLSKINCOLOR = "SkinColorOfGirl_";
  static constexpr std::string_view GIRLWEIGHT = "WeightOfGirl_";
  static constexpr std::string_view GIRLBUTTSIZE = "ButtSizeOfGirl_";
  static constexpr std::string_view GIRLCHESTSIZE = "ChestSizeOfGirl_";
  static constexpr std::string_view CoinCounterVariable = "CoinCounterVariable";
  static constexpr std::string_view BaseBVariable = "BBaseVariable";
  static constexpr std::string_view PriceLeft = "PriceLeft_";
  static constexpr std::string_view StateOfGame = "StateOfGame_";
  static constexpr std::string_view TimeLeftToPlayGirl = "TimeLeftToPlayGirl_";
  static constexpr std::string_view MakeLove = "MakeLove";
  static constexpr std::string_view AdsWatchedToOpenAction = "AdsUnlockAction_";
  static constexpr std::string_view NextLevelTut = "NextLevelTut";
  static constexpr std::string_view PiceUnlockIndex = "PiceUnlock";
  static constexpr std::string_view ItemType = "ItemType";

  ShopData Data;
  ArtCollectionData ArtData;

 private:
  std::string builder;  // keys are composed here; see Key()

 public:
  std::vector<int> hangdoi;  // the roster queue: slot numbers, oldest first

  // Coins and level.
  int GetCoin();
  /// Spends when negative. The balance may go below zero but stops at the int range's ends.
  void AddCoin(int coinAmount);
  int GetLevel();
  void LevelUp();
  float GetBVariable();
  void SetBVariable(float b);
  float GetVariableC();

  // Shop, album and gift.
  void UnlockItem(std::string_view Type, int Id);
  bool IsItemUnlock(std::string_view Type, int ID);
  void UnlockArtID(int ID);
  bool IsArtUnlocked(int ID);
  void AddPercentArtUnlock(int ID);
  int GetPercentArtUnlock(int ID);
  void UnlockPice(int ID, int UnlockIndex);
  bool IsPiceUnlock(int ID, int UnlockIndex);

  // Settings and tutorials.
  void ToggleSetting(std::string_view setting, bool isOn);
  bool IsSettingOn(std::string_view setting);
  bool IsFinishTutDiameter();
  void AddTutDiameterTime();
  void SetNextLevelTutDone();

  // Activity spots.
  int GetPriceLeft(PLayGirlGame gameName);
  void SetPriceLeft(PLayGirlGame gameName, int process);
  int GetStateOfGame(PLayGirlGame gameName);
  void SetStateOfGame(PLayGirlGame gameName, StateSpeenCoin stateSpeenCoin);
  int GetTimePlayGirlLeft(PLayGirlGame gameName);
  void ResetCountDownTime(PLayGirlGame gameName);
  void CountDownTimeLeftPlayGirl(PLayGirlGame gameName);
  void HasMakeLove(PLayGirlGame gameName);
  bool IsHasMakeLove(PLayGirlGame gameName);
  void UpAdsWatched(PLayGirlGame gameName, std::string_view ActionName);
  int GetAdsWatched(PLayGirlGame gameName, std::string_view ActionName);

  // Roster.
  /// Reads the queue from the store (replacing what was in memory).
  void Load();
  void Save();
  void SwapHangDoi(int i);
  int GetTotalGirls();
  void CountGirls(int count);
  int GetNextNewGirl();
  void SetNextNewGirl(int girlIndex);
  /// `key` is a decimal roster slot; anything else is logged and nothing is deleted.
  void DeleteGirl(std::string_view key);

  // Girl records, by girl key (a roster slot "0" to "3" or an activity name).
  void SetGirlHair(std::string_view girlIndex, int value);
  int GetGirlHair(std::string_view girlIndex);
  void SetGirlHairColor(std::string_view girlIndex, int value);
  int GetGirlHairColor(std::string_view girlIndex);
  void SetGirlDress(std::string_view girlIndex, int value);
  int GetGirlDress(std::string_view girlIndex);
  void SetGirlSkinColor(std::string_view girlIndex, int value);
  int GetGirlSkinColor(std::string_view girlIndex);
  void SetGirlWeight(std::string_view girlIndex, float value);
  float GetGirlWeight(std::string_view girlIndex);
  void SetButtSize(std::string_view girlIndex, float value);
  float GetButtSize(std::string_view girlIndex);
  void SetChestSize(std::string_view girlIndex, float value);
  float GetChestSize(std::string_view girlIndex);

 private:
  void SetCoin(int coin);
  void SetCoinCounterVariable(float c);

  // Empties `builder`, appends the parts and returns it. The view stays valid until the next
  // Key(): a caller that calls another operation first copies it.
  template <class... Parts>
  std::string_view Key(const Parts&... parts) {
    builder.clear();
    (Append(parts), ...);
    return builder;
  }
  void Append(std::string_view part) { builder.append(part); }
  void Append(int number);
  void Append(PLayGirlGame game) { builder.append(PLayGirlGameName(game)); }
};
