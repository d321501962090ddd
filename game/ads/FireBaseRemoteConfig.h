#pragma once
// FireBaseRemoteConfig: fetches the remote configuration at start-up and raises
// onFireBaseRemoteConfigLoad once the fetch is over, on the main thread.
#include <string>

#include "core/ComponentCore.h"
#include "eng/core/Event.h"
#include "eng/core/Ref.h"
#include "services/config/RemoteConfig.h"

class FireBaseRemoteConfig : public ComponentCore {
 public:
  static inline eng::Ref<FireBaseRemoteConfig> Ins;
  eng::Event<> onFireBaseRemoteConfigLoad;

  void FetchDataAsync();
  /// The remote "AdsInfor" text, else the app's text resource of that name (data/AdsInfor.txt).
  std::string GetAdsInforConfigData();
  services::DependencyStatus dependency() const { return dependencyStatus; }

  void Start() override;

 private:
  static void FetchOnWorker(services::RemoteConfig& config, eng::Ref<FireBaseRemoteConfig> self);
  void FetchComplete(services::TaskEnd fetchTask);

  services::DependencyStatus dependencyStatus = services::DependencyStatus::UnavailableOther;
};
