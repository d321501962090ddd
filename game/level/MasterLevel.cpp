/*
 * Builds the road for the stored level and, within a limit, draws a generated one again while no
 * line wins it. BuildRoad clears the old road, then places the finish, the plan's segments from
 * last to first and the start against currentRearPos, which moves backwards as they go in. An
 * upper road is then laid forwards from currentUpperPos and tied back to the lower path. LoadRoad
 * puts the runner on the start before it checks the road, because the search begins at her
 * position.
 */
#include "level/MasterLevel.h"

#include <cmath>
#include <string>

#include "core/GameManager.h"
#include "core/Loading.h"
#include "core/SoundLightManager.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/Random.h"
#include "eng/core/Time.h"
#include "eng/core/Transform.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Rigidbody.h"
#include "level/JumpModul.h"
#include "level/LevelCheck.h"
#include "level/Platform.h"
#include "level/RandomDataLevel.h"
#include "progress/Helper.h"
#include "runner/PlayerController.h"

namespace {

constexpr float kUpperRoadHeight = 15.0f;   // the upper road runs this far above the lower one
constexpr float kFirstUpperPointIn = 2.0f;  // the landing point, this far into the upper road
constexpr float kRejoinAhead = 20.0f;       // the descent ends this far past the upper road
constexpr int kFirstDrawnLevel = 7;
constexpr int kMaxDraws = 8;  // roads drawn for one level before the last is kept

eng::Transform* MakeMarker(const char* name) { return &eng::GameObject::Create(name)->transform(); }

}  // namespace

Platform* MasterLevel::GetPlanPlatform(int i) const {
  return i >= 0 && i < int(planPlatforms_.size()) ? planPlatforms_[std::size_t(i)].Get() : nullptr;
}

void MasterLevel::Awake() {
  MakeCursors();
  if (TF_StartPosFromBase) currentRearPos->SetPosition(TF_StartPosFromBase->position());
}

// The markers are made once, without a parent, so they outlast the road holder that LoadInit
// destroys. A marker that is already set is kept.
void MasterLevel::MakeCursors() {
  if (!currentRearPos) currentRearPos = MakeMarker("Current Rear Pos");
  if (!currentUpperPos) currentUpperPos = MakeMarker("Current Upper Pos");
  if (!LastUpperPos) LastUpperPos = MakeMarker("LastUpperPos");
}

eng::Prefab MasterLevel::GetPlatform(std::string_view roadClassName) const {
  return eng::Resources::Load("Platforms/" + std::string(roadClassName));
}

// --- The build -------------------------------------------------------------------------------

void MasterLevel::LoadRoad() {
  if (!TF_StartPosFromBase) {
    eng::Log::Warning("MasterLevel: TF_StartPosFromBase is not set; no road is built");
    return;
  }
  MakeCursors();
  Helper* store = HP();
  const int level = store ? store->GetLevel() : 0;
  const bool authored = level < kFirstDrawnLevel && level >= 0;
  // Must match the way BuildRoad picks its plan. An authored plan would come back the same on a
  // second build, so only generated ones are drawn again.
  const bool drawn = !(authored && _LevelData && level < int(_LevelData->levelDesigns.size())) && randomDataLevel;
  // A drawn road that no line wins from her weight is drawn again, a bounded number of times.
  int draws = 1;
  for (;; ++draws) {
    BuildRoad(level, draws == 1);
    ResetPlayerPos();
    CheckRoad();
    // Without a manager, a runner or a readable route there is no verdict, so the first road
    // stays. With kMaxDraws at 8, the eighth road is kept even if no line wins.
    if (!drawn || !check_.read || check_.winnable || draws >= kMaxDraws) break;
  }
  if (draws > 1 && check_.winnable)
    eng::Log::Info("MasterLevel: level ", level + 1, " drawn ", draws, " times: the roads before could not be won from weight ",
                   check_.weight);
  else if (draws > 1)
    eng::Log::Warning("MasterLevel: no road drawn for level ", level + 1, " in ", draws, " draws can be won from weight ",
                      check_.weight, " (", check_.stopAt, "); the last one is kept");
  FristTimeLoad();
}

void MasterLevel::CheckRoad() {
  check_ = {};
  GameManager* gm = GM();
  PlayerController* runner = gm ? gm->playerController.Get() : nullptr;
  if (!gm || !runner) return;
  check_ = road::CheckLevel(*gm, *this, *runner, runner->bodyInfor.GirlFriendWeight);
}

void MasterLevel::BuildRoad(int level, bool firstDraw) {
  // The cursor starts every build at the fixed point (the reset after a build puts it back too;
  // this also covers a first build whose creation hook ran before the point was set).
  currentRearPos->SetPosition(TF_StartPosFromBase->position());
  HasUper = false;
  LoadInit();
  // Goes in before any segment: later points are inserted in front of it, which keeps it last in
  // running order.
  if (TF_LastPosPath) PathPos.insert(PathPos.begin(), TF_LastPosPath);
  finishPlatform_ = GenPlatform(0, false, true);

  const bool authored = level < kFirstDrawnLevel && level >= 0;
  if (authored && _LevelData && level < int(_LevelData->levelDesigns.size())) {
    currentLevelDesign = _LevelData->levelDesigns[std::size_t(level)];
  } else if (randomDataLevel) {
    if (authored && firstDraw) eng::Log::Error("MasterLevel: no authored plan for level ", level, "; drawing one instead");
    // The level's number goes into its draws: the plan alone knows nothing of the level, so two
    // runs from one seed would otherwise build the same roads whatever level they start at.
    if (firstDraw) eng::Random::Stir(std::uint32_t(level));
    currentLevelDesign = randomDataLevel->GetLevelRandomData();
  } else {
    eng::Log::Error("MasterLevel: no plan for level ", level, " (no authored plan, no generator); the road is only the start and the finish");
    currentLevelDesign = LevelDesign{};
  }

  // Needs the final plan, and must come before the loop, which reads platformSpecial by plan
  // index.
  RandomSpecialItem();
  planPlatforms_.assign(currentLevelDesign.platforms.size(), nullptr);
  // The ramp test has to come before GenPlatform, which moves currentRearPos on to the ramp's own
  // rear end. With several ramps, the one nearest the start is handled last and sets
  // currentUpperPos.
  for (int i = int(currentLevelDesign.platforms.size()) - 1; i >= 0; --i) {
    if (currentLevelDesign.platforms[std::size_t(i)] == RoadClass::ToTheMoon) {
      HasUper = true;
      // The upper road starts above the rear end of the segment that follows the ramp, which is
      // where the lower cursor stands now. The segment's own rear marker stays where it is.
      currentUpperPos->SetPosition(currentRearPos->position() + eng::kVec3Up * kUpperRoadHeight);
    }
    Platform* placed = GenPlatform(i, false, false);
    planPlatforms_[std::size_t(i)] = placed;
    if (!placed) continue;
    const SpecialItem item = platformSpecial[std::size_t(i)].item;
    const eng::Prefab* prefab = item == SpecialItem::Gate        ? &Gate
                                : item == SpecialItem::HairColor ? &HairColor
                                : item == SpecialItem::Hair      ? &Hair
                                                                 : nullptr;
    if (prefab) {
      if (*prefab)
        eng::Instantiate(*prefab, &placed->transform());
      else
        eng::Log::Warning("MasterLevel: no template for the special item of segment ", i);
    }
  }
  startPlatform_ = GenPlatform(0, true, false);
  // Comes after the start straight because the rejoin search needs the whole lower path.
  if (HasUper) GenUpper();
}

// Runs for each draw, so a rejected road is out of play before the next is placed. The manager's
// two path positions go back to 0 together with the cleared paths.
void MasterLevel::LoadInit() {
  if (randomDataLevel) randomDataLevel->ReloadRatio();
  eng::Time::SetTimeScale(1.0f);
  PathPos.clear();
  PathPosSecond.clear();
  if (GameManager* gm = GM()) {
    gm->CurrentPosInPath = 0;
    gm->CurrentPosInPathSecond = 0;
  }
  if (TF_RoadHolder) {
    // Out of play at once (its volumes and renderers go now), freed at the end of the frame.
    TF_RoadHolder->gameObject().SetActive(false);
    eng::Destroy(&TF_RoadHolder->gameObject());
  }
  TF_RoadHolder = &eng::GameObject::Create("Road Holder", HolderRoad.Get())->transform();
  startPlatform_ = nullptr;
  finishPlatform_ = nullptr;
  crrPlatform = nullptr;
  currentUpperPlatform = nullptr;
  IsHaveButt = false;
  IsHaveChest = false;
  IsHaveSkin = false;
}

// Places one lower segment with its front end on currentRearPos, then moves that cursor to its
// rear end. The start and finish ignore the index. A segment that cannot be built returns null
// before the cursor or PathPos changes, so the next one closes the gap.
Platform* MasterLevel::GenPlatform(int index, bool isBeginPlatform, bool isLastPlatform) {
  const bool end = isBeginPlatform || isLastPlatform;
  const RoadClass cls = end ? RoadClass::Straight1 : currentLevelDesign.platforms[std::size_t(index)];
  const std::string_view name = RoadClassName(cls);
  eng::Prefab prefab = GetPlatform(name);
  const std::string where = isBeginPlatform ? "the start straight" : isLastPlatform ? "the finish straight" : "segment " + std::to_string(index);
  if (!prefab) {
    eng::Log::Error("MasterLevel: no template \"Platforms/", name, "\"; ", where, " is left out");
    return nullptr;
  }
  eng::GameObject* go = eng::Instantiate(prefab, TF_RoadHolder.Get());
  Platform* platform = go ? go->GetComponent<Platform>() : nullptr;
  if (!platform || !platform->RearPos || !platform->FrontPos) {
    eng::Log::Error("MasterLevel: \"Platforms/", name, "\" has no Platform with both ends; ", where, " is left out");
    if (go) {
      go->SetActive(false);
      eng::Destroy(go);
    }
    return nullptr;
  }
  go->name += isBeginPlatform ? "Begin" : isLastPlatform ? "End" : std::to_string(index);
  if (isBeginPlatform) platform->_isFristLane = true;
  if (isLastPlatform) platform->_isLastLane = true;
  // The arrangement sets the segment's length, so it has to be chosen before the front distance is
  // measured below.
  if (!end && cls == RoadClass::Jump) {
    if (auto* jump = dynamic_cast<JumpModul*>(platform))
      jump->RandomJumpModul();
    else
      eng::Log::Warning("MasterLevel: \"Platforms/Jump\" has no JumpModul; its length stays as built");
  }
  eng::Transform& root = go->transform();
  // Measured from the root, which stands at the origin here when the holder does.
  dis = eng::Distance(root.position(), platform->FrontPos->position());
  // With the cursor at z 100 and the front 10 ahead of the root, the root goes to 90; a rear end
  // 10 behind it then moves the cursor to 80. This relies on the front lying straight ahead of the
  // root.
  root.SetPosition(currentRearPos->position() - eng::kVec3Forward * dis);
  currentRearPos->SetPosition(platform->RearPos->position());
  platform->RandomLayout();
  // Each point goes in at the head of the list, so Path {A, B} with front F grows as F, then B F,
  // then A B F. The rear end is left out, as the next segment's front lands on it.
  PathPos.insert(PathPos.begin(), platform->FrontPos);
  for (auto it = platform->Path.rbegin(); it != platform->Path.rend(); ++it)
    if (*it) PathPos.insert(PathPos.begin(), *it);
  crrPlatform = platform;
  crrClass = cls;
  return platform;
}

// Deals at most one item to each Straight1: one hair pickup, up to two gates and up to two hair
// colour machines. It walks in running order, unlike the build, so _isHaveHair tells whether the
// pickup comes earlier on the road.
void MasterLevel::RandomSpecialItem() {
  platformSpecial.clear();
  CanInitHair.clear();
  IsHaveHairColor = false;
  _isHaveHair = false;
  GateCount = 2;
  HairColorCount = 2;
  const auto& plan = currentLevelDesign.platforms;
  for (int i = 0; i < int(plan.size()); ++i)
    if (plan[std::size_t(i)] == RoadClass::Straight1) CanInitHair.push_back(i);
  // Picks a slot in CanInitHair, not a plan index. A plan without Straight1 leaves the list empty,
  // so hairAt becomes -1 and matches no segment.
  HairPos = eng::Random::Range(0, int(CanInitHair.size()));
  const int hairAt = CanInitHair.empty() ? -1 : CanInitHair[std::size_t(HairPos)];
  for (int i = 0; i < int(plan.size()); ++i) {
    temp = PlatformSpecialItem{i, SpecialItem::None};
    if (plan[std::size_t(i)] != RoadClass::Straight1) {
      temp.item = SpecialItem::None;
    } else if (i == hairAt) {
      temp.item = SpecialItem::Hair;
      _isHaveHair = true;
    } else {
      // Hair colour machines only after the hair pickup: dyeing needs hair.
      const bool gateOk = GateCount > 0;
      const bool colourOk = HairColorCount > 0 && _isHaveHair;
      const bool gateFirst = eng::Random::Range(0, 20) <= 9;
      // Take straights at 0, 2, 5 and 7 with the pickup at 2. Segment 0 gets a gate whatever the
      // draw, as colour is not allowed yet; at 5 a draw of 9 gives the second gate; at 7 no gate
      // is left, so a colour machine follows.
      if (gateOk && (gateFirst || !colourOk))
        temp.item = SpecialItem::Gate;
      else if (colourOk)
        temp.item = SpecialItem::HairColor;
      if (temp.item == SpecialItem::Gate) GateCount -= 1;
      if (temp.item == SpecialItem::HairColor) HairColorCount -= 1;
    }
    platformSpecial.push_back(temp);
  }
}

// --- The upper road --------------------------------------------------------------------------

void MasterLevel::GenUpper() {
  currentUpperPlatform = nullptr;
  for (int i = 0; i < int(currentLevelDesign.UpperPlatform.size()); ++i) GenUpperPlatform(i);
  if (!currentUpperPlatform || PathPosSecond.empty()) {
    eng::Log::Warning("MasterLevel: the launch ramp has no upper road to land on; none is built");
    HasUper = false;
    PathPosSecond.clear();
    return;
  }
  if (currentUpperPlatform->LevingBox) currentUpperPlatform->LevingBox->SetEnabled(true);
  if (Umbrella)
    eng::Instantiate(Umbrella, currentUpperPlatform->FrontPos.Get());
  else
    eng::Log::Warning("MasterLevel: no umbrella template for the end of the upper road");
  GetNearThanPos();
}

// Lays one upper segment in running order, so points are appended here. A segment that cannot be
// built leaves currentUpperPos alone, and the next one takes its place.
void MasterLevel::GenUpperPlatform(int i) {
  const UpperRoadClass cls = currentLevelDesign.UpperPlatform[std::size_t(i)];
  const std::string_view name = UpperRoadClassName(cls);
  eng::Prefab prefab = GetPlatform(name);
  if (!prefab) {
    eng::Log::Error("MasterLevel: no template \"Platforms/", name, "\"; upper segment ", i, " is left out");
    return;
  }
  eng::GameObject* go = eng::Instantiate(prefab, TF_RoadHolder.Get());
  Platform* platform = go ? go->GetComponent<Platform>() : nullptr;
  if (!platform || !platform->RearPos || !platform->FrontPos) {
    eng::Log::Error("MasterLevel: \"Platforms/", name, "\" has no Platform with both ends; upper segment ", i,
                    " is left out");
    if (go) {
      go->SetActive(false);
      eng::Destroy(go);
    }
    return;
  }
  go->name += std::to_string(i);
  if (cls == UpperRoadClass::Jump) {
    if (auto* jump = dynamic_cast<JumpModul*>(platform)) jump->RandomJumpModul();
  }
  eng::Transform& root = go->transform();
  dis = std::abs(platform->FrontPos->position().z - root.position().z);
  // With the cursor at z 50 and the front 10 ahead of the root, the root goes to 60 and the cursor
  // to 70. The rear end meets the old cursor when the root lies midway between the ends.
  root.SetPosition(currentUpperPos->position() + eng::kVec3Forward * dis);
  currentUpperPos->SetPosition(platform->FrontPos->position());
  if (PathPosSecond.empty()) {
    platform->RearPos->SetPosition(platform->RearPos->position() + eng::kVec3Forward * kFirstUpperPointIn);
    PathPosSecond.push_back(platform->RearPos);
  }
  if (i == int(currentLevelDesign.UpperPlatform.size()) - 1)
    platform->GenHairLayout();
  else
    platform->RandomLayout();
  for (const auto& p : platform->Path)
    if (p) PathPosSecond.push_back(p);
  PathPosSecond.push_back(platform->FrontPos);
  currentUpperPlatform = platform;
  crrUpperClass = cls;
}

// Finds where the upper road comes down onto the lower path, adds that point to PathPosSecond and
// sets the index to go on from. Both scans rely on z rising along PathPos.
void MasterLevel::GetNearThanPos() {
  const int n = int(PathPos.size());
  if (n == 0 || PathPosSecond.empty()) return;
  auto point = [&](int k) { return PathPos[std::size_t(k)]->position(); };
  auto z = [&](int k) { return point(k).z; };
  const eng::Vec3 u = currentUpperPos->position();

  int c = n - 1;
  float best = eng::Distance(point(c), u);
  for (int k = n - 1; k >= 0; --k) {
    if (z(k) <= u.z) break;
    const float d = eng::Distance(point(k), u);
    if (d < best) {
      c = k;
      best = d;
    }
  }
  ConnectIndexPos = c;

  const float g = PathPosSecond.back()->position().z + kRejoinAhead;
  // At g exactly on point c the partner is the point after it: the interpolation then lands on
  // c itself and the runner goes on from c, never back.
  int k = g >= z(c) ? c + 1 : c - 1;
  if (k < 0) k = 0;
  // Both indices move together, so they stay neighbours. On a straight path with points at z 0,
  // 10, 20, 30, 40 and 50, an upper end at 12 gives g = 32 and c = 2; k goes from 3 to 4 and c to
  // 3.
  while (k < n && z(k) < g) {
    ++k;
    ++c;
  }
  if (k >= n) {
    eng::Log::Warning("MasterLevel: the upper road ends past the end of the road; it rejoins at the last point");
    LastUpperPos->SetPosition(point(n - 1));
    ConnectIndexPos = n - 1;
    index = n - 1;
    PathPosSecond.push_back(LastUpperPos);
    return;
  }
  if (c >= n) {
    // The pair ran past the last point: use the last stretch of the road instead.
    c = n - 1;
    k = n >= 2 ? n - 2 : n - 1;
  }
  const eng::Vec3 a = point(c);
  const eng::Vec3 b = point(k);
  // Follows the straight line through both points, whichever is ahead. With a.z 30, b.z 40 and g
  // 32, t is -0.2, a fifth of the way from a to b. Equal z values would divide by zero, so t is 0.
  const float t = a.z != b.z ? (g - a.z) / (a.z - b.z) : 0.0f;
  LastUpperPos->SetPosition({a.x + (a.x - b.x) * t, a.y + (a.y - b.y) * t, g});
  // A point already behind the rejoin is skipped, or the runner would turn back: in the example c
  // moves from 3 to 4.
  if (g > z(c)) ++c;
  if (c >= n) c = n - 1;
  ConnectIndexPos = c;
  index = k;
  PathPosSecond.push_back(LastUpperPos);
}

// --- After the build -------------------------------------------------------------------------

void MasterLevel::ResetPlayerPos() {
  // The cursor goes back even when there is no runner to place.
  currentRearPos->SetPosition(TF_StartPosFromBase->position());
  GameManager* gm = GM();
  PlayerController* runner = gm ? gm->playerController.Get() : nullptr;
  if (!runner) return;
  Platform* start = startPlatform_.Get();
  if (!start) {
    eng::Log::Warning("MasterLevel: no start straight; the runner stays where she is");
    return;
  }
  // She starts midway between the ends of the start straight, and m_LastPosition is then read back
  // from her new place, so the spot from the previous road is not kept.
  runner->transform().SetPosition((start->RearPos->position() + start->FrontPos->position()) * 0.5f);
  if (runner->TF_PLayerBody) runner->TF_PLayerBody->SetRotation(eng::kQuatIdentity);
  runner->m_LastPosition = runner->transform().position();
  if (runner->RB) runner->RB->isKinematic = false;
}

// Does its work once per MasterLevel: the flag is cleared even if the music manager or loading
// screen is missing, so neither is tried again on later levels.
void MasterLevel::FristTimeLoad() {
  if (!_fristTimeLoadRoad) return;
  if (SoundLightManager* sound = SM())
    sound->TransitionBG(sound->LobbyBG);
  else
    eng::Log::Warning("MasterLevel: no music manager; the lobby music does not start");
  if (Loading* loading = Loading::Ins.Get())
    loading->DoneLoadRoad();
  else
    eng::Log::Warning("MasterLevel: no loading screen to tell that the road is ready");
  _fristTimeLoadRoad = false;
}
