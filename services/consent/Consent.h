#pragma once
// The consent stand-in: decides per region whether a consent form is required, shows the form
// as a modal overlay with accept and decline, remembers the answer in the data folder and says
// whether adverts may be requested (and whether they may be personalised). Callbacks come on the
// main thread, from the frame loop.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "eng/core/Component.h"
#include "eng/core/Ref.h"
#include "eng/core/World.h"

namespace eng::ui {
class Button;
}

namespace services {

enum class DebugGeography { Disabled, EEA, NotEEA };
struct ConsentDebugSettings {
  DebugGeography geography = DebugGeography::Disabled;
  std::vector<std::string> testDeviceHashedIds;
};
struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
  std::optional<ConsentDebugSettings> debug;
};

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
enum class ConsentAnswer { None, Accepted, Declined };

struct ConsentSettings {
  std::string region = "EEA";               // where the device is; "EEA" asks for consent
  std::string storeFile = "consent.json";   // in the data folder; empty keeps nothing
};

using ConsentError = std::optional<std::string>;

class ConsentForm;

class ConsentInformation final : public eng::WorldModule {
 public:
  static ConsentInformation& Current();
  int Order() const override { return 106; }
  void AfterUpdate() override;

  void Configure(const ConsentSettings& settings);
  /// Works out the status for `params`; fails (with a reason) while the device is offline.
  void Update(const ConsentRequestParameters& params, std::function<void(ConsentError)> done);
  /// Shows the form when the status is Required, else ends at once; `done` runs when it is over.
  void LoadAndShowConsentFormIfRequired(std::function<void(ConsentError)> done);

  ConsentStatus status() const { return status_; }
  ConsentAnswer answer() const { return answer_; }
  bool CanRequestAds() const;
  /// Personalised adverts need an explicit yes where consent is asked for.
  bool personalised() const { return status_ == ConsentStatus::NotRequired || answer_ == ConsentAnswer::Accepted; }
  /// Forgets the stored answer (a "privacy options" reset).
  void Reset();
  const ConsentRequestParameters& lastParameters() const { return params_; }
  int updates() const { return updates_; }
  ConsentForm* form() const { return form_.Get(); }

  /// The form's buttons end here.
  void Answer(ConsentAnswer answer);

 private:
  void Later(std::function<void()> fn) { later_.push_back(std::move(fn)); }
  void Save() const;
  std::string StorePath() const;

  ConsentSettings settings_;
  ConsentRequestParameters params_;
  ConsentStatus status_ = ConsentStatus::Unknown;
  ConsentAnswer answer_ = ConsentAnswer::None;
  bool configured_ = false;
  int updates_ = 0;
  std::vector<std::function<void()>> later_;
  std::function<void(ConsentError)> formDone_;
  eng::Ref<ConsentForm> form_;
};

/// The consent form on screen: a card with the question and two buttons, above everything.
class ConsentForm final : public eng::Behaviour {
 public:
  static ConsentForm* Create(bool underAge);
  eng::ui::Button* acceptButton() const { return accept_.Get(); }
  eng::ui::Button* declineButton() const { return decline_.Get(); }
  void OnDestroy() override;

 private:
  void Build();
  bool held_ = false;
  eng::Ref<eng::ui::Button> accept_, decline_;
};

}  // namespace services
