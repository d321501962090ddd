#pragma once
// The level plans and the generator's tables, read from data/levels.json. A bad plan ends the
// list of plans there (the levels from it on are drawn instead); bad generator tables are
// replaced as a whole by a plain safe table. Each problem is one error line naming the file
// and the entry.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "level/LevelData.h"

class RandomDataLevel;

namespace content {

struct GeneratorTables {
  std::vector<RoadClass> Class;
  std::vector<int> Ratio;
  std::vector<int> RepeatTimeLeft;
  std::array<std::array<bool, kRoadClassCount>, kRoadClassCount> RoadConnectAble{};
  std::vector<UpperRoadClass> UClass;
  std::vector<int> URatio;
  std::vector<int> URepeatTimeLeft;
  std::array<std::array<bool, kUpperRoadClassCount>, kUpperRoadClassCount> UpperRoadConnectAble{};
  int ModulCount = 0;
};

struct LevelTables {
  std::shared_ptr<LevelData> plans = std::make_shared<LevelData>();
  GeneratorTables generator;
};

/// The safe table used when the file's tables are bad: straights only, no upper road.
GeneratorTables FallbackGeneratorTables();
/// The plans of the seven authored levels, played when the file cannot be read.
LevelData BuiltInPlans();
/// Reads `path`; never fails (problems are logged and replaced, see above).
LevelTables LoadLevelTables(const std::string& path);
/// levels.json in the data folder, read once and kept.
const LevelTables& ShippedLevelTables();
/// Sets the generator's authored tables.
void ApplyGeneratorTables(RandomDataLevel& generator, const GeneratorTables& tables);

}  // namespace content
