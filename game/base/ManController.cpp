#include "base/ManController.h"

// The man controller work fills this in (the roster slot, the record, the followers).
void ManController::AddNewGirl(GirlFriendAppearance* /*girlFriend*/) {}
