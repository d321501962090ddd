/*
 * Simulates an advert network: it answers load requests after a delay, decides whether shows
 * succeed and holds the game under full-screen adverts. Outcomes come from per-format script
 * queues or, when those are empty, from the settings and a seeded generator. Answers wait in a
 * list stamped with real time that AfterUpdate drains, so they still arrive while an advert keeps
 * the game clock at zero. Register and Unregister must pair up, because a shared count of
 * full-screen overlays decides when the clock and input come back.
 */
#include "services/ads/AdNetwork.h"

#include <algorithm>

#include "eng/core/Log.h"
#include "eng/core/Random.h"
#include "eng/core/Time.h"
#include "eng/input/Input.h"
#include "eng/platform/Application.h"
#include "eng/platform/Settings.h"
#include "services/ads/AdOverlay.h"

namespace services {

const char* AdFormatName(AdFormat f) {
  switch (f) {
    case AdFormat::Interstitial: return "Interstitial";
    case AdFormat::Rewarded: return "Rewarded";
    case AdFormat::Banner: return "Banner";
    case AdFormat::Mrec: return "Mrec";
    case AdFormat::AppOpen: return "AppOpen";
  }
  return "?";
}

namespace {
// Splits at the first colon, so "rewarded:fail" gives Rewarded and "fail". Matching is
// case-sensitive. The outputs may be written even when the result is false, so read them only
// after true.
bool ParseScriptEntry(const std::string& entry, AdFormat& format, std::string& outcome) {
  const auto colon = entry.find(':');
  if (colon == std::string::npos) return false;
  const std::string name = entry.substr(0, colon);
  outcome = entry.substr(colon + 1);
  static const std::pair<const char*, AdFormat> kNames[] = {{"interstitial", AdFormat::Interstitial},
                                                            {"rewarded", AdFormat::Rewarded},
                                                            {"banner", AdFormat::Banner},
                                                            {"mrec", AdFormat::Mrec},
                                                            {"appOpen", AdFormat::AppOpen}};
  for (const auto& [n, f] : kNames)
    if (name == n) {
      format = f;
      return outcome == "fill" || outcome == "nofill" || outcome == "show" || outcome == "fail";
    }
  return false;
}
}  // namespace

AdNetwork& AdNetwork::Current() { return eng::World::Current().Module<AdNetwork>(); }

void AdNetwork::Configure(const AdNetworkSettings& settings) {
  settings_ = settings;
  settings_.fillRate = std::clamp(settings_.fillRate, 0.0, 1.0);
  settings_.showFailureRate = std::clamp(settings_.showFailureRate, 0.0, 1.0);
  settings_.loadDelaySeconds = std::max(0.0, settings_.loadDelaySeconds);
  // A non-zero seed repeats the same sequence of outcomes on each run; zero takes a fresh one from
  // the engine's generator.
  random_.seed(settings_.seed ? settings_.seed : static_cast<std::uint32_t>(eng::Random::Range(1, 1 << 30)));
  seeded_ = true;
  for (const std::string& entry : settings_.script) {
    AdFormat format;
    std::string outcome;
    if (!ParseScriptEntry(entry, format, outcome)) {
      eng::Log::Warning("settings: ads.scripted entry '", entry, "' is not format:fill|nofill|show|fail; skipped");
      continue;
    }
    // The outcome word picks the queue: fill and nofill script a load, show and fail script a
    // show. Entries join behind outcomes already queued.
    if (outcome == "fill" || outcome == "nofill")
      ScriptLoad(format, outcome == "fill" ? LoadOutcome::Fill : LoadOutcome::NoFill);
    else
      ScriptShow(format, outcome == "show" ? ShowOutcome::Show : ShowOutcome::Fail);
  }
}

// Certain results (p at 0 or 1) return without drawing a number, so they leave the random sequence
// where it was.
bool AdNetwork::Chance(double p) {
  if (!seeded_) Configure(settings_);
  if (p >= 1) return true;
  if (p <= 0) return false;
  return std::uniform_real_distribution<double>(0, 1)(random_) < p;
}

void AdNetwork::RequestLoad(AdFormat format, std::function<void(bool, const std::string&)> done) {
  // The outcome is decided when the delay ends, not when the load is requested, so a connection
  // lost in between still gives no fill. An offline answer leaves the scripted queue untouched.
  After(settings_.loadDelaySeconds, [this, format, done = std::move(done)] {
    bool filled;
    std::string error;
    Script& s = script(format);
    if (eng::Application::internetReachability() == eng::NetworkReachability::NotReachable) {
      filled = false;
      error = "no internet connection";
    } else if (!s.loads.empty()) {
      filled = s.loads.front() == LoadOutcome::Fill;
      s.loads.pop_front();
    } else {
      filled = settings_.scripted || Chance(settings_.fillRate);
    }
    if (!filled && error.empty()) error = "no fill";
    ++(filled ? counts_.filled : counts_.noFill);
    if (done) done(filled, error);
  });
}

bool AdNetwork::DecideShow(AdFormat format) {
  Script& s = script(format);
  bool show;
  if (!s.shows.empty()) {
    show = s.shows.front() == ShowOutcome::Show;
    s.shows.pop_front();
  } else {
    // The chance here is that of failing, hence the negation: a failure rate of 0.25 shows about
    // three adverts in four.
    show = settings_.scripted || !Chance(settings_.showFailureRate);
  }
  ++(show ? counts_.shown : counts_.showFailed);
  return show;
}

std::string AdNetwork::Advertiser() {
  static const char* kNames[] = {"Sparkle Puzzle", "Cosy Farm", "Word Garden", "Tiny Chef", "Star Racer"};
  if (!seeded_) Configure(settings_);
  // Names draw from the same generator as fills and shows, so with a fixed seed each name asked
  // for shifts the later random outcomes.
  return kNames[std::uniform_int_distribution<int>(0, 4)(random_)];
}

double AdNetwork::RevenueFor(AdFormat format) const { return settings_.revenueUsd[static_cast<int>(format)]; }

AdNetworkSettings AdNetworkSettings::FromSettings() {
  namespace S = eng::Settings;
  AdNetworkSettings a;
  a.fillRate = S::Number("ads.fillRate", a.fillRate, 0, 1);
  a.loadDelaySeconds = S::Number("ads.loadDelaySeconds", a.loadDelaySeconds, 0, 60);
  a.showFailureRate = S::Number("ads.showFailureRate", a.showFailureRate, 0, 1);
  a.rewardedSeconds = S::Number("ads.rewardedSeconds", a.rewardedSeconds, 0, 120);
  a.interstitialCloseAfter = S::Number("ads.interstitialCloseSeconds", a.interstitialCloseAfter, 0, 60);
  // Must stay in the order of AdFormat, because the position here is also the index into
  // revenueUsd that RevenueFor reads.
  static const char* kKeys[] = {"interstitial", "rewarded", "banner", "mrec", "appOpen"};
  for (int i = 0; i < 5; ++i)
    a.revenueUsd[i] = S::Number(std::string("ads.revenue.") + kKeys[i], a.revenueUsd[i], 0, 100);
  a.seed = static_cast<std::uint32_t>(S::Number("ads.seed", 0, 0, 4294967295.0));
  a.script = S::TextList("ads.scripted", {});
  // Any listed entry turns scripting on, even one that Configure later skips as malformed; once a
  // queue runs out, loads fill and shows succeed.
  a.scripted = !a.script.empty();
  return a;
}



void AdNetwork::After(double seconds, std::function<void()> fn) {
  const double now = eng::World::Current().time().realtime;
  // A negative delay counts as zero, and the sequence number keeps calls due at the same moment in
  // the order they were made.
  pending_.push_back({now + std::max(0.0, seconds), seq_++, std::move(fn)});
}

void AdNetwork::AfterUpdate() {
  const double now = eng::World::Current().time().realtime;
  // Collect what is due first: an event handler may schedule more.
  std::vector<Pending> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->at <= now + 1e-9) {
      // Entries leave the pending list before they run, so a callback that calls After cannot
      // disturb this loop, and what it adds waits for a later frame.
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  // Restores due order after a long frame: calls due at 2.0 and 1.5, both reached at 2.1, run 1.5
  // first.
  std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) { return a.at != b.at ? a.at < b.at : a.seq < b.seq; });
  for (auto& p : due)
    if (p.fn) p.fn();
}

void AdNetwork::Register(AdOverlay* overlay) {
  overlays_.emplace_back(overlay);
  if (!overlay->fullScreen()) return;
  // A full-screen advert takes the phone: the game's clock and its pointer stop until it closes.
  if (fullScreens_++ == 0) {
    // Only the first of several stacked adverts saves the scale; a second would save the zero set
    // here, and the game would stay frozen afterwards.
    savedTimeScale_ = eng::Time::timeScale();
    eng::Time::SetTimeScale(0);
    eng::World::Current().input().HoldGameInput();
  }
}

void AdNetwork::Unregister(AdOverlay* overlay) {
  auto it = std::find_if(overlays_.begin(), overlays_.end(), [&](const eng::Ref<AdOverlay>& r) { return r.Get() == overlay; });
  // An overlay that is not listed changes nothing, so a repeated call cannot lower the full-screen
  // count twice.
  if (it == overlays_.end()) return;
  overlays_.erase(it);
  std::erase_if(overlays_, [](const eng::Ref<AdOverlay>& r) { return !r; });
  if (!overlay->fullScreen()) return;
  if (--fullScreens_ == 0) {
    // The game may have set its own time scale meanwhile (a consent form's resume): keep it.
    if (eng::Time::timeScale() == 0) eng::Time::SetTimeScale(savedTimeScale_);
    eng::World::Current().input().ReleaseGameInput();
  }
}

AdOverlay* AdNetwork::showingFullScreen() const {
  // Searches from the newest registration back, skipping references that have gone empty.
  for (auto it = overlays_.rbegin(); it != overlays_.rend(); ++it)
    if (*it && (*it)->fullScreen()) return it->Get();
  return nullptr;
}

}  // namespace services
