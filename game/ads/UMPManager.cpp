/*
 * Runs the consent steps as a chain of asynchronous callbacks. InitUMP stores the caller's three
 * functions and asks for the player's status; the answer arrives in OnConsentInfoUpdated, which
 * pauses the game, requests the form and resumes when the form step reports back. The first
 * callback is what lets the caller carry on.
 */
#include "ads/UMPManager.h"

#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/Scene.h"

bool UMPManager::ConsentGiven() { return services::ConsentInformation::Current().personalised(); }

void UMPManager::Awake() {
  Instance = this;
  eng::SceneManager::DontDestroyOnLoad(&gameObject());
}

void UMPManager::InitUMP(std::function<void()> callback, std::function<void()> pauseFunc, std::function<void()> resumeFunc) {
  _callback = std::move(callback);
  _pauseFunc = std::move(pauseFunc);
  _resumeFunc = std::move(resumeFunc);
  Init();
}

void UMPManager::Init() {
  services::ConsentRequestParameters request;
  if (_isDebug) request.debug = services::ConsentDebugSettings{services::DebugGeography::EEA, _testDeviceIds};
  request.tagForUnderAgeOfConsent = false;
  // The answer can arrive after this object is gone, so the lambda holds a Ref and tests it first.
  eng::Ref<UMPManager> self(this);
  services::ConsentInformation::Current().Update(request, [self](services::ConsentError e) {
    if (self) self->OnConsentInfoUpdated(std::move(e));
  });
}

void UMPManager::OnConsentInfoUpdated(services::ConsentError consentError) {
  if (consentError) {
    eng::Log::Warning("consent: ", *consentError);
    // A failed status request still lets the caller carry on, without pausing or showing a form.
    if (_callback) _callback();
    return;
  }
  if (_pauseFunc) _pauseFunc();
  eng::Ref<UMPManager> self(this);
  services::ConsentInformation::Current().LoadAndShowConsentFormIfRequired([self](services::ConsentError formError) {
    if (!self) return;
    // Resumes before looking at the result, so a form error cannot leave the game paused.
    if (self->_resumeFunc) self->_resumeFunc();
    if (formError) eng::Log::Warning("consent: ", *formError);
    if (formError || services::ConsentInformation::Current().CanRequestAds())
      if (self->_callback) self->_callback();
  });
}

void UMPManager::PauseGame() {
  if (_pauseFunc) _pauseFunc();
}
void UMPManager::ResumeGame() {
  if (_resumeFunc) _resumeFunc();
}
