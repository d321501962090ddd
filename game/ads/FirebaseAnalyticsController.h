#pragma once
// FirebaseAnalyticsController: analytics events.
#include "core/Singleton.h"

class FirebaseAnalyticsController : public Singleton<FirebaseAnalyticsController> {
 public:
};
