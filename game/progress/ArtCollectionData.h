#pragma once
// The album's authored picture list (data/art.json).
#include <vector>

#include "progress/ArtData.h"

struct ArtCollectionData {
  std::vector<ArtData> ArtList;
};
