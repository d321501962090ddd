#pragma once
// UMPManager: the privacy consent flow. It asks the consent service for the player's status,
// shows the form where one is required (the game paused meanwhile), and then lets the caller
// start the advert SDKs.
#include <functional>
#include <string>
#include <vector>

#include "eng/core/Component.h"
#include "eng/core/Ref.h"
#include "services/consent/Consent.h"

class UMPManager : public eng::Behaviour {
 public:
  static inline eng::Ref<UMPManager> Instance;

  /// Whether the player said yes to personalised adverts (what the advert SDKs are told).
  static bool ConsentGiven();

  void InitUMP(std::function<void()> callback, std::function<void()> pauseFunc, std::function<void()> resumeFunc);

  // Set by the scene author (from the settings: "consent.debugGeography", "consent.testDeviceIds").
  bool _isDebug = false;
  std::vector<std::string> _testDeviceIds;

  void Awake() override;

 private:
  void Init();
  void OnConsentInfoUpdated(services::ConsentError consentError);
  void PauseGame();
  void ResumeGame();

  std::function<void()> _callback, _pauseFunc, _resumeFunc;
};
