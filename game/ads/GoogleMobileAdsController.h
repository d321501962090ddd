#pragma once
// GoogleMobileAdsController: banners, MREC and app-open adverts.
#include "core/SingletonPersistent.h"

class GoogleMobileAdsController : public SingletonPersistent<GoogleMobileAdsController> {
 public:
  /// Set when an app-open advert has just closed; the loading bar reads and clears it.
  static inline bool appOpenAdClose = false;
};
