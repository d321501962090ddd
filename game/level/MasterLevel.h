#pragma once
// MasterLevel: turns a level plan into a road. The finish straight is placed first at a fixed
// point and every further segment behind the one before, so the road is built backwards; the
// runner then runs it forward along the path points collected on the way.
#include <memory>
#include <string_view>
#include <vector>

#include "core/ComponentCore.h"
#include "core/HairColorTag.h"
#include "eng/core/Math.h"
#include "eng/core/Ref.h"
#include "eng/resources/Resources.h"
#include "level/LevelData.h"
#include "level/LevelCheck.h"
#include "level/LevelDesign.h"
#include "level/PlatformSpecialItem.h"

namespace eng {
class Transform;
}
class Platform;
class RandomDataLevel;

class MasterLevel : public ComponentCore {
 public:
  eng::Ref<RandomDataLevel> randomDataLevel;

 private:
  LevelDesign currentLevelDesign;

 public:
  std::shared_ptr<const LevelData> _LevelData;  // the authored plans of levels 0 to 6
  bool HasUper = false;
  bool _fristTimeLoadRoad = true;
  eng::Ref<eng::Transform> TF_StartPosFromBase;  // the finish straight's front end goes here
  eng::Ref<eng::Transform> TF_LastPosPath;       // the final path point, beyond the finish
  eng::Ref<eng::Transform> HolderRoad;
  eng::Ref<eng::Transform> currentRearPos;   // building cursor of the lower road
  eng::Ref<eng::Transform> currentUpperPos;  // building cursor of the upper road
  eng::Ref<eng::Transform> LastUpperPos;     // where the upper road rejoins the lower one
  eng::Ref<eng::Transform> TF_RoadHolder;    // parent of this level's segments
  eng::Prefab Suit;
  eng::Prefab Hair;
  eng::Prefab HairColor;
  eng::Prefab Gate;
  eng::Prefab Umbrella;
  std::vector<eng::Ref<eng::Transform>> PathPos;        // the lower road, in running order
  std::vector<eng::Ref<eng::Transform>> PathPosSecond;  // the upper road, in running order
  eng::Ref<Platform> crrPlatform;
  RoadClass crrClass = RoadClass::Straight1;
  eng::Ref<Platform> currentUpperPlatform;
  UpperRoadClass crrUpperClass = UpperRoadClass::UpperStraight1;
  eng::Vec3 newPos{0, 0, 0};
  int ConnectIndexPos = 0;  // the index in PathPos where the runner goes on after the upper road

 private:
  int index = 0;  // partner point of the rejoin

 public:
  float dis = 0;
  std::vector<PlatformSpecialItem> platformSpecial;
  PlatformSpecialItem temp;
  float GateCount = 2;
  float HairColorCount = 2;
  bool IsHaveHairColor = false;
  HairColorTag hairColorHave = HairColorTag::Color1;
  std::vector<int> CanInitHair;
  int HairPos = 0;
  bool _isHaveHair = false;
  bool IsHaveButt = false;
  bool IsHaveChest = false;
  bool IsHaveSkin = false;

  /// Builds the level for the stored level number: destroys the previous road, places the new
  /// one, fills PathPos (and PathPosSecond with an upper road) and puts the runner at the start.
  /// A drawn road that cannot be won from the runner's weight is drawn again (a few times at
  /// most, one log line). Without TF_StartPosFromBase nothing is built (one warning).
  void LoadRoad();
  /// The verdict on the road built last: its model and a winning line (not read without a
  /// flow manager and a runner).
  const road::LevelCheck& GetCheck() const { return check_; }

  // Read access to the private state, for tests.
  const LevelDesign& GetCurrentLevelDesign() const { return currentLevelDesign; }
  int GetRejoinPartner() const { return index; }
  /// The start straight of the current road, if it was built.
  Platform* GetStartPlatform() const { return startPlatform_.Get(); }
  Platform* GetFinishPlatform() const { return finishPlatform_.Get(); }
  /// The segment built for plan position `i` (null when its template was missing).
  Platform* GetPlanPlatform(int i) const;

 protected:
  void Awake() override;

 private:
  void MakeCursors();
  void BuildRoad(int level, bool firstDraw);
  void CheckRoad();
  void LoadInit();
  eng::Prefab GetPlatform(std::string_view roadClassName) const;
  Platform* GenPlatform(int index, bool isBeginPlatform, bool isLastPlatform);
  void RandomSpecialItem();
  void GenUpper();
  void GenUpperPlatform(int index);
  void GetNearThanPos();
  void ResetPlayerPos();
  void FristTimeLoad();

  eng::Ref<Platform> startPlatform_;
  eng::Ref<Platform> finishPlatform_;
  std::vector<eng::Ref<Platform>> planPlatforms_;
  road::LevelCheck check_;
};
