/*
 * Draws a level plan one segment at a time, each draw weighted and then checked against repeat
 * limits and the neighbour table. ReloadRatio must first fill the working copies, which the draws
 * use up. GetLevelRandomData draws the lower road, noting where the launch ramp and a later
 * up-slope fall, and derives the length of the upper road from them. The previous class of each
 * road is shared state: it is updated after a draw because the next check reads it.
 */
#include "level/RandomDataLevel.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/GameManager.h"
#include "eng/core/Log.h"
#include "eng/core/Random.h"
#include "level/MasterLevel.h"

namespace {

// A rejection loop this long means the accepted candidates carry almost no weight; the pick is
// then made among them directly, which draws from the same distribution.
constexpr int kMaxRedraws = 1000;

template <std::size_t N>
bool Connected(const std::array<std::array<bool, N>, N>& table, int a, int b) {
  // An index outside the table counts as not connected. One set cell of the mirrored pair is
  // enough, so the table can be filled on one side only.
  if (a < 0 || b < 0 || a >= int(N) || b >= int(N)) return false;
  return table[std::size_t(a)][std::size_t(b)] || table[std::size_t(b)][std::size_t(a)];
}

}  // namespace

void RandomDataLevel::ReloadRatio() {
  CurrentRatio = Ratio;
  CurrentRepeatTimeLeft = RepeatTimeLeft;
  UCurrentRatio = URatio;
  UCurrentRepeatTimeLeft = URepeatTimeLeft;
}

// The shortest of the three lists sets the count, so an index below it is valid in all of them.
// Before the first ReloadRatio this is 0 and every position falls back to Straight1.
int RandomDataLevel::LowerCount() const {
  return int(std::min({Class.size(), CurrentRatio.size(), CurrentRepeatTimeLeft.size()}));
}

int RandomDataLevel::UpperCount() const {
  return int(std::min({UClass.size(), UCurrentRatio.size(), UCurrentRepeatTimeLeft.size()}));
}

int RandomDataLevel::findCeil(const std::vector<int>& arr, int r, int l, int h) {
  while (l < h) {
    const int mid = l + (h - l) / 2;
    // For sums 2, 2, 5 and r 3, mid is 1 and holds 2, so l moves to 2, the answer. For r 2 the
    // search ends at index 0. Index 1 has weight 0 and is never returned, because the smallest
    // match wins.
    if (arr[std::size_t(mid)] < r)
      l = mid + 1;
    else
      h = mid;
  }
  return arr[std::size_t(l)] >= r ? l : -1;
}

int RandomDataLevel::GetIndex(int n, const std::vector<int>& Ratio) {
  if (n <= 0) return -1;
  std::vector<int> sums(static_cast<std::size_t>(n));
  sums[0] = Ratio[0];
  for (int i = 1; i < n; ++i) sums[std::size_t(i)] = sums[std::size_t(i - 1)] + Ratio[std::size_t(i)];
  const int total = sums[std::size_t(n - 1)];
  if (total < 1) return -1;  // every weight is 0: there is nothing to pick
  // The upper bound is exclusive, so r runs from 1 to total and each index owns as many values as
  // its weight.
  const int r = eng::Random::Range(1, total + 1);
  return findCeil(sums, r, 0, n - 1);
}

bool RandomDataLevel::CheckRepeatLeft(int indexc, int indexArr) const {
  if (CurrentRepeatTimeLeft[std::size_t(indexc)] <= 0) return false;
  if (!Connected(RoadConnectAble, static_cast<int>(roadPreClass), indexc)) return false;
  // The ramp is accepted only at positions 2 to 5, counted from 0.
  if (Class[std::size_t(indexc)] == RoadClass::ToTheMoon) return indexArr >= 2 && indexArr <= 5;
  return true;
}

bool RandomDataLevel::CheckRepeatLeftU(int indexc) const {
  if (UCurrentRepeatTimeLeft[std::size_t(indexc)] <= 0) return false;
  return Connected(UpperRoadConnectAble, static_cast<int>(UroadPreClass), indexc);
}

RoadClass RandomDataLevel::myRand(int indexArr) {
  const int n = LowerCount();
  int i = -1;
  for (int tries = 0; tries < kMaxRedraws; ++tries) {
    const int pick = GetIndex(n, CurrentRatio);
    // No weight is left at all, so further redraws could not succeed.
    if (pick < 0) break;
    if (CheckRepeatLeft(pick, indexArr)) {
      i = pick;
      break;
    }
  }
  if (i < 0) {
    std::vector<int> passing(std::size_t(std::max(n, 0)), 0);
    // A rejected candidate keeps weight 0 here, so this second pick cannot land on it.
    for (int c = 0; c < n; ++c)
      if (CheckRepeatLeft(c, indexArr)) passing[std::size_t(c)] = std::max(CurrentRatio[std::size_t(c)], 0);
    i = GetIndex(n, passing);
  }
  if (i < 0) {
    fallbacks_.push_back(indexArr);
    return RoadClass::Straight1;
  }
  // A limit of 2 goes to 1 and then 0, where the weight is cleared too, so that later draws do not
  // waste tries on a spent class. The Straight1 fallback above returns earlier and uses up no
  // limit.
  if (--CurrentRepeatTimeLeft[std::size_t(i)] <= 0) CurrentRatio[std::size_t(i)] = 0;
  return Class[std::size_t(i)];
}

bool RandomDataLevel::myRandU(UpperRoadClass& out) {
  const int n = UpperCount();
  int i = -1;
  for (int tries = 0; tries < kMaxRedraws; ++tries) {
    const int pick = GetIndex(n, UCurrentRatio);
    if (pick < 0) break;
    if (CheckRepeatLeftU(pick)) {
      i = pick;
      break;
    }
  }
  if (i < 0) {
    std::vector<int> passing(std::size_t(std::max(n, 0)), 0);
    for (int c = 0; c < n; ++c)
      if (CheckRepeatLeftU(c)) passing[std::size_t(c)] = std::max(UCurrentRatio[std::size_t(c)], 0);
    i = GetIndex(n, passing);
  }
  // Leaves `out` untouched, so the caller must test the result before reading it.
  if (i < 0) return false;
  if (--UCurrentRepeatTimeLeft[std::size_t(i)] <= 0) UCurrentRatio[std::size_t(i)] = 0;
  out = UClass[std::size_t(i)];
  return true;
}

LevelDesign RandomDataLevel::GetLevelRandomData() {
  MasterLevel* level = nullptr;
  if (GameManager* gm = GM()) level = gm->_MasterLevel.Get();
  bool hasUpper = false;
  if (level) level->HasUper = false;
  LevelDesign design;
  design.LevelIndex = 0;
  limitUpper = 0;
  startUpper = 0;
  fallbacks_.clear();
  upperCut_ = false;

  for (int indexArr = 0; indexArr < ModulCount; ++indexArr) {
    const RoadClass c = myRand(indexArr);
    roadPreClass = c;
    design.platforms.push_back(c);
    if (c == RoadClass::ToTheMoon) {
      startUpper = indexArr;
      hasUpper = true;
      if (level) level->HasUper = true;
    }
    // The last up-slope after the ramp wins. A limit of 0 can mean "none", since the ramp never
    // stands before position 2.
    if (hasUpper && c == RoadClass::SlopeUp) limitUpper = indexArr;
  }
  if (!fallbacks_.empty()) {
    std::string where;
    for (int p : fallbacks_) where += (where.empty() ? "" : ", ") + std::to_string(p);
    eng::Log::Warning("RandomDataLevel: no road class passes the tables at position ", where,
                      "; Straight1 stands there instead");
  }
  if (!hasUpper) return design;

  // A ramp at 3 and a last up-slope at 8 give a span of 5, hence a count of 1 to 4. With no
  // up-slope and 12 segments the span is 12 - 3 - 1 = 8.
  const int span = limitUpper != 0 ? std::abs(limitUpper - startUpper) : ModulCount - startUpper - 1;
  const int count = eng::Random::Range(1, span);  // 1 when span is 1 or less
  if (count < 1) return design;
  design.UpperPlatform.push_back(UpperRoadClass::UpperStraight1);
  // A count of 6 gives the opening straight, up to three drawn segments and the closing straight.
  // A count of 1 leaves the opening straight alone.
  for (int k = 0; k < count - 3; ++k) {
    UpperRoadClass u{};
    if (!myRandU(u)) {
      upperCut_ = true;
      break;
    }
    UroadPreClass = u;
    design.UpperPlatform.push_back(u);
  }
  if (upperCut_)
    eng::Log::Warning("RandomDataLevel: no upper road class passes the tables; the upper road ends after ",
                      design.UpperPlatform.size(), " segments");
  if (int(design.UpperPlatform.size()) < count) design.UpperPlatform.push_back(UpperRoadClass::UpperStraight1);
  return design;
}
