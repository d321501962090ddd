#include "level/MasterLevel.h"

// The level assembly work fills this in; until then the path lists are whatever the scene set.
void MasterLevel::LoadRoad() {}
