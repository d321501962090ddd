#pragma once
// GirlFriendAppearance: makes a girl model look like her record. The appearance work fills it in.
#include "core/ComponentCore.h"

class GirlFriendAppearance : public ComponentCore {};
