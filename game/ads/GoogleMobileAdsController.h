#pragma once
// GoogleMobileAdsController: banners, MREC and app-open adverts.
#include "core/SingletonPersistent.h"

class GoogleMobileAdsController : public SingletonPersistent<GoogleMobileAdsController> {
 public:
};
