#include "base/GirlFollow.h"

// The follower work fills this in.
void GirlFollow::ResetPos() {}
