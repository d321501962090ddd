#pragma once
// RateUs: the older rating prompt, kept for scene bindings: fewer than five stars write a
// feedback mail, the fifth opens the other app's store page. No animation; it never closes.
#include <string>

#include "core/ComponentCore.h"

class RateUs : public ComponentCore {
 public:
  /// `id`: the star's index, 0 (first) to 4 (fifth).
  void ClickStar(int id);
  void SendEmail();

 protected:
  void Start() override;

 private:
  void OpenStoreUrl();
  std::string MyEscapeURL(const std::string& text) const;

  std::string storeUrl;
  std::string email;
  std::string subject;
  std::string body;
};
