/*
 * Works out whether consent to adverts is needed, shows the form when it is, and stores the answer
 * as JSON. Update and LoadAndShowConsentFormIfRequired only queue their work; AfterUpdate runs the
 * queue in order, so both may be called in one frame as long as Update comes first. The status
 * that Update sets decides whether a form is created. A tap on either button ends in Answer, which
 * saves, removes the form, gives input back and runs the waiting callback.
 */
#include "services/consent/Consent.h"

#include "services/ui/OverlayKit.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/Scene.h"
#include "eng/input/Input.h"
#include "eng/platform/Application.h"
#include "eng/platform/Paths.h"
#include "eng/ui/Button.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/EventSystem.h"
#include "eng/ui/Image.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/Sprite.h"
#include "eng/ui/SpritePaint.h"
#include "eng/ui/Text.h"
#include "eng/ui/UiModule.h"

namespace services {

namespace {

// Configure compares the stored text with these same words, so a change here must be made there
// too.
const char* AnswerText(ConsentAnswer a) {
  return a == ConsentAnswer::Accepted ? "accepted" : a == ConsentAnswer::Declined ? "declined" : "";
}

}  // namespace

ConsentInformation& ConsentInformation::Current() { return eng::World::Current().Module<ConsentInformation>(); }

// An empty result means nothing is kept; Configure, Save and Reset each test for it before
// touching the disk.
std::string ConsentInformation::StorePath() const {
  return settings_.storeFile.empty() ? "" : eng::Paths::DataDir() + "/" + settings_.storeFile;
}

void ConsentInformation::Configure(const ConsentSettings& settings) {
  settings_ = settings;
  configured_ = true;
  // Cleared first, so a missing or unreadable file leaves no answer over from earlier settings.
  answer_ = ConsentAnswer::None;
  const std::string path = StorePath();
  if (path.empty() || !std::filesystem::exists(path)) return;
  std::ifstream in(path);
  // With exceptions off, malformed JSON gives a discarded value, which fails is_object() below and
  // ends as an empty answer.
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  const std::string a = doc.is_object() && doc.contains("answer") && doc["answer"].is_string() ? doc["answer"].get<std::string>() : "";
  if (a == "accepted")
    answer_ = ConsentAnswer::Accepted;
  else if (a == "declined")
    answer_ = ConsentAnswer::Declined;
  else
    eng::Log::Warning(path, ": no readable \"answer\"; the consent form will ask again");
}

void ConsentInformation::Save() const {
  const std::string path = StorePath();
  if (path.empty()) return;
  std::ofstream out(path, std::ios::trunc);
  out << nlohmann::json{{"answer", AnswerText(answer_)}}.dump() << '\n';
  if (!out) eng::Log::Warning("cannot write ", path, "; the consent answer lasts only for this run");
}

void ConsentInformation::AfterUpdate() {
  // The queue is moved out before it runs: a callback may call Later, which would otherwise grow
  // the vector being looped over. Such work waits for the next AfterUpdate.
  auto due = std::move(later_);
  later_.clear();
  for (auto& fn : due)
    if (fn) fn();
}

void ConsentInformation::Update(const ConsentRequestParameters& params, std::function<void(ConsentError)> done) {
  if (!configured_) Configure(settings_);
  params_ = params;
  ++updates_;
  // The queued work reads params_ when it runs, so after two calls in one frame both use the later
  // parameters. Offline, the status stays as it was.
  Later([this, done = std::move(done)] {
    if (eng::Application::internetReachability() == eng::NetworkReachability::NotReachable) {
      if (done) done("the consent service cannot be reached (offline)");
      return;
    }
    DebugGeography debug = params_.debug ? params_.debug->geography : DebugGeography::Disabled;
    // A debug geography overrides the region: NotEEA gives false even when the region is "EEA",
    // and only Disabled lets the region decide.
    const bool eea = debug == DebugGeography::EEA || (debug == DebugGeography::Disabled && settings_.region == "EEA");
    if (!eea)
      status_ = ConsentStatus::NotRequired;
    else
      status_ = answer_ == ConsentAnswer::None ? ConsentStatus::Required : ConsentStatus::Obtained;
    if (done) done(std::nullopt);
  });
}

void ConsentInformation::LoadAndShowConsentFormIfRequired(std::function<void(ConsentError)> done) {
  Later([this, done = std::move(done)] {
    // Checked when the queued work runs, so an Update queued just before has already set the
    // status, unless it failed offline.
    if (status_ == ConsentStatus::Unknown) {
      if (done) done("the consent information was not updated first");
      return;
    }
    if (status_ != ConsentStatus::Required) {
      if (done) done(std::nullopt);
      return;
    }
    if (form_) {
      if (done) done("a consent form is already on screen");
      return;
    }
    // Kept until Answer runs it; the other paths above call back at once and leave it alone.
    formDone_ = done;
    form_ = ConsentForm::Create(params_.tagForUnderAgeOfConsent);
  });
}

void ConsentInformation::Answer(ConsentAnswer answer) {
  // Without a form there is nothing to answer, so a second tap after the first was handled changes
  // nothing.
  if (!form_ || answer == ConsentAnswer::None) return;
  answer_ = answer;
  status_ = ConsentStatus::Obtained;
  Save();
  eng::Log::Info("consent: the player ", AnswerText(answer), " personalised adverts");
  eng::Destroy(&form_->gameObject());
  form_->OnDestroy();  // the pointer goes back to the game now, not at the end of the frame
  form_ = nullptr;
  // Runs last, so the callback sees the answer saved, the status Obtained and no form on screen.
  if (auto done = std::move(formDone_)) done(std::nullopt);
}

// A refusal still allows adverts, just not personalised ones. While the status is Unknown, an
// answer loaded from the store is enough; Required blocks until the player answers.
bool ConsentInformation::CanRequestAds() const {
  if (status_ == ConsentStatus::NotRequired || status_ == ConsentStatus::Obtained) return true;
  return status_ == ConsentStatus::Unknown && answer_ != ConsentAnswer::None;
}

void ConsentInformation::Reset() {
  answer_ = ConsentAnswer::None;
  status_ = ConsentStatus::Unknown;
  const std::string path = StorePath();
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing.
  if (!path.empty()) std::filesystem::remove(path, ignored);
}

// --- The form ----------------------------------------------------------------------------------

namespace {
namespace ui = eng::ui;
using eng::Vec2;
using eng::Vec4;

constexpr Vec4 kWhite{1, 1, 1, 1};
constexpr Vec4 kInk{0.15f, 0.15f, 0.2f, 1};
constexpr Vec4 kBlue{0.16f, 0.45f, 0.90f, 1};
constexpr Vec4 kGrey{0.88f, 0.89f, 0.92f, 1};

using overlay::At;

// A null sprite leaves a plain coloured rectangle; a named one is sliced, so its corners keep
// their shape at any size.
ui::Image* Paint(ui::RectTransform* rt, const char* sprite, Vec4 colour, bool raycast) {
  auto* image = rt->gameObject().AddComponent<ui::Image>();
  image->sprite = sprite ? ui::UiModule::Get().spriteAtlas()->Find(sprite) : nullptr;
  if (sprite) image->type = ui::ImageType::Sliced;
  image->SetColor(colour);
  image->raycastTarget = raycast;
  return image;
}

ui::Text* Words(ui::RectTransform* rt, const std::string& s, float size, Vec4 colour, bool bold, bool wrap = false) {
  return overlay::Label(rt, s, size, colour, bold, wrap);
}
}  // namespace

ConsentForm* ConsentForm::Create(bool underAge) {
  ui::SpriteAtlas& atlas = *ui::UiModule::Get().spriteAtlas();
  // Painted once and reused by later forms. The 28 px borders enclose the 24 px corner radius and
  // leave 8 of the 64 px to stretch; white lets each image tint it.
  if (!atlas.Contains("ConsentCard"))
    atlas.Paint("ConsentCard", 64, 64, [](eng::Image& i, ui::IntRect r) { ui::paint::RoundedRect(i, r, 24, kWhite); },
                {28, 28, 28, 28});
  ui::EventSystem::Current();
  eng::GameObject* go = eng::GameObject::Create("Consent Form");
  eng::SceneManager::DontDestroyOnLoad(go);
  go->AddComponent<ui::Canvas>()->sortingOrder = 1100;
  auto* form = go->AddComponent<ConsentForm>();
  form->Build();
  if (underAge) eng::Log::Info("consent: the request is tagged as under the age of consent");
  eng::World::Current().input().HoldGameInput();
  // Records the hold so that OnDestroy releases it exactly once.
  form->held_ = true;
  return form;
}

void ConsentForm::Build() {
  ui::RectTransform* root = &ui::RequireRect(gameObject());
  ui::RectTransform* dim = ui::CreateUiObject("Backdrop", root);
  dim->SetAnchors({0, 0}, {1, 1});
  dim->SetSizeDelta({0, 0});
  // Covers the whole screen and takes raycasts, so taps beside the card do not reach the UI
  // beneath.
  Paint(dim, nullptr, {0, 0, 0, 0.6f}, true);

  ui::RectTransform* card = At(root, "Card", {0.5f, 0.5f}, {0, 0}, {940, 1120});
  Paint(card, "ConsentCard", kWhite, true);
  Words(At(card, "Title", {0.5f, 1}, {0, -110}, {860, 100}), "Your privacy matters", 64, kInk, true);
  Words(At(card, "Body", {0.5f, 0.5f}, {0, 150}, {820, 420}),
        "We and our partners use your device's data to show adverts that suit you and to measure "
        "them. You can say no: you will still see adverts, but they will not be personalised.",
        40, kInk, false, true);
  Words(At(card, "Note", {0.5f, 0.5f}, {0, -110}, {820, 80}), "Your answer is kept on this device.", 34,
        {0.45f, 0.45f, 0.5f, 1}, false);

  // Both buttons hang from the card's bottom edge; at 330 and 170 with a height of 130 they sit 30
  // units apart.
  auto button = [&](const char* name, const char* label, float y, Vec4 fill, Vec4 ink) {
    ui::RectTransform* rt = At(card, name, {0.5f, 0}, {0, y}, {760, 130});
    ui::Image* image = Paint(rt, "ConsentCard", fill, true);
    auto* b = rt->gameObject().AddComponent<ui::Button>();
    b->targetGraphic = image;
    Words(At(rt, "Label", {0.5f, 0.5f}, {0, 2}, {740, 130}), label, 48, ink, true);
    return b;
  };
  accept_ = button("Consent Accept", "Accept", 330, kBlue, kWhite);
  decline_ = button("Consent Decline", "Decline", 170, kGrey, kInk);
  accept_->onClick.AddListener([] { ConsentInformation::Current().Answer(ConsentAnswer::Accepted); });
  decline_->onClick.AddListener([] { ConsentInformation::Current().Answer(ConsentAnswer::Declined); });
}

void ConsentForm::OnDestroy() {
  // Answer calls this directly and the engine may call it again on destruction; the flag stops a
  // second release.
  if (!held_) return;
  held_ = false;
  // The form can be torn down when no world is current, and then there is no input to release.
  if (eng::World* world = eng::World::TryCurrent()) world->input().ReleaseGameInput();
}

}  // namespace services
