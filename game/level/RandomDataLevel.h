#pragma once
// RandomDataLevel: draws the plan of a level from weighted candidates with repeat limits, a
// table of which classes may meet, and a window for the launch ramp.
#include <array>
#include <vector>

#include "core/ComponentCore.h"
#include "level/LevelDesign.h"

class RandomDataLevel : public ComponentCore {
 public:
  // Authored tables. Weights and limits are read by position in `Class` (`UClass`).
  std::vector<RoadClass> Class;
  std::vector<int> Ratio;
  std::vector<int> RepeatTimeLeft;
  /// [a][b] true: classes a and b may stand next to each other, in either order.
  std::array<std::array<bool, kRoadClassCount>, kRoadClassCount> RoadConnectAble{};
  std::vector<UpperRoadClass> UClass;
  std::vector<int> URatio;
  std::vector<int> URepeatTimeLeft;
  std::array<std::array<bool, kUpperRoadClassCount>, kUpperRoadClassCount> UpperRoadConnectAble{};
  int ModulCount = 0;  // lower segments of a drawn plan, without the start and finish straights

  /// Fresh working copies of the weights and limits; call before each plan.
  void ReloadRatio();
  /// Draws a new plan. Also sets the assembler's `HasUper` (true once a launch ramp is drawn).
  LevelDesign GetLevelRandomData();

  // Read access to the run-time state, for tests.
  RoadClass GetRoadPreClass() const { return roadPreClass; }
  UpperRoadClass GetURoadPreClass() const { return UroadPreClass; }
  int GetStartUpper() const { return startUpper; }
  int GetLimitUpper() const { return limitUpper; }
  const std::vector<int>& GetCurrentRatio() const { return CurrentRatio; }
  const std::vector<int>& GetCurrentRepeatTimeLeft() const { return CurrentRepeatTimeLeft; }

 private:
  std::vector<int> CurrentRatio;
  std::vector<int> CurrentRepeatTimeLeft;
  std::vector<int> UCurrentRatio;
  std::vector<int> UCurrentRepeatTimeLeft;
  RoadClass roadPreClass = RoadClass::Straight1;  // carries over from plan to plan
  UpperRoadClass UroadPreClass = UpperRoadClass::UpperStraight1;
  int startUpper = 0;
  int limitUpper = 0;
  // Positions where nothing could be drawn in the plan being made (reported once per plan).
  std::vector<int> fallbacks_;
  bool upperCut_ = false;

  /// The class for plan position `indexArr`; Straight1 when no candidate can be drawn.
  RoadClass myRand(int indexArr);
  /// The next upper class, or false when no candidate can be drawn.
  bool myRandU(UpperRoadClass& out);
  /// Weighted pick among the first `n` weights; -1 when they add up to nothing.
  static int GetIndex(int n, const std::vector<int>& Ratio);
  /// Smallest index i in [l, h] with arr[i] >= r, or -1.
  static int findCeil(const std::vector<int>& arr, int r, int l, int h);
  bool CheckRepeatLeft(int indexc, int indexArr) const;
  bool CheckRepeatLeftU(int indexc) const;
  int LowerCount() const;
  int UpperCount() const;
};
