// The rating prompt: the star sequences and what each one opens, the feedback mail's escaping,
// and the older prompt's store and mail choices.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "eng/core/Log.h"
#include "eng/core/GameObject.h"
#include "eng/core/Time.h"
#include "eng/core/World.h"
#include "eng/platform/Application.h"
#include "eng/platform/Paths.h"
#include "eng/platform/Settings.h"
#include "eng/ui/Image.h"
#include "eng/ui/RectTransform.h"
#include "progress/Helper.h"
#include "support/FreshStore.h"
#include "support/GameManagerRig.h"
#include "ui/RateUs.h"
#include "ui/RateUsPanel.h"
#include "ui/UIManager.h"
#include "ui/UrlEscape.h"

namespace {

// URLs handed to the system, in order.
std::vector<std::string>& Opened() {
  static std::vector<std::string> urls;
  return urls;
}

// The flow manager, the UI root and the prompt with its five stars, built in scene order: the
// managers first, the prompt hidden.
class RatingPromptTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.005f;  // finer than the stars' 0.01 s gaps

  RatingPromptTest() {
    hp = Make<Helper>("Helper");
    ui = Make<UIManager>("UI");
    gm = PlaceGameManager([this](GameManager& g) { g.helper = hp; });
    eng::GameObject* prompt = eng::GameObject::Create("RateUs");
    prompt->SetActive(false);
    ui->_RateUsPanel = prompt->AddComponent<RateUsPanel>();

    dir = eng::Paths::MakeTempDir("glow-rating");
    std::ofstream(dir + "/settings.json") << R"({"store": {"link": "market://details?id=test.glow",
        "otherAppLink": "market://details?id=test.other", "supportEmail": "help@glow.test"}})";
    eng::Settings::LoadFiles(dir + "/settings.json", {});
    Opened().clear();
    eng::Application::SetHooks({.openUrl = [](const std::string& url) {
      Opened().push_back(url);
      return true;
    }});

    panel = ui->_RateUsPanel.Get();
    // As the scene leaves them: the first star lit, the others dimmed, transparent and hidden.
    for (int i = 0; i < 5; ++i) {
      eng::ui::RectTransform* rt = eng::ui::CreateUiObject("Star" + std::to_string(i), &panel->transform());
      auto* image = rt->gameObject().AddComponent<eng::ui::Image>();
      const bool lit = i == 0;
      rt->transform().SetLocalPosition({0, lit ? 0 : RateUsPanel::kDimHeight, 0});
      image->SetAlpha(lit ? 1 : 0);
      rt->gameObject().SetActive(lit);
      panel->StartOn.emplace_back(image);
    }
    Frames(1);
  }
  ~RatingPromptTest() override {
    eng::Settings::Load();
    eng::Application::SetProductName("Glow Run");
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }

  void Open() {
    panel->_Active(true);
    Step(1);
  }
  void Step(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kStep);
  }
  void StepSeconds(float s) { Step(int(s / kStep + 0.5f)); }
  bool Lit(int i) const {
    eng::ui::Image* s = panel->StartOn[std::size_t(i)].Get();
    return s->gameObject().activeSelf() && s->alpha() > 0.99f && s->transform().localPosition().y < 0.01f;
  }
  bool Dimmed(int i) const {
    eng::ui::Image* s = panel->StartOn[std::size_t(i)].Get();
    return !s->gameObject().activeSelf() && s->alpha() < 0.01f &&
           s->transform().localPosition().y > RateUsPanel::kDimHeight - 0.01f;
  }
  bool PanelOpen() const { return panel->gameObject().activeSelf(); }
  template <class T> T* Make(const char* name) { return eng::GameObject::Create(name)->AddComponent<T>(); }
  void Frames(int n) { Step(n); }

  FreshStore store;
  eng::World world;
  Helper* hp = nullptr;
  UIManager* ui = nullptr;
  GameManager* gm = nullptr;
  std::string dir;
  RateUsPanel* panel = nullptr;
};

TEST_F(RatingPromptTest, OpeningBlocksTheRunnerUntilThePromptCloses) {
  Open();
  EXPECT_TRUE(gm->_isShowPopup);
  EXPECT_EQ(panel->GetCurrentStar(), 0);
  panel->OnClickStar(2);
  StepSeconds(1.0f);
  EXPECT_FALSE(PanelOpen());
  EXPECT_FALSE(gm->_isShowPopup);
}

// The prompt's own activation hook replaces the panels' open counter: however often it opens
// and whatever the author set, it never warns that an interstitial is due.
TEST_F(RatingPromptTest, OpeningsAreNotCountedByThePanelsOpenCounter) {
  panel->TimeReOpenShowInter = 1;
  eng::LogCapture log;
  for (int i = 0; i < 3; ++i) {
    Open();
    panel->gameObject().SetActive(false);
  }
  EXPECT_EQ(log.Count("Need to show inter after"), 0);
  EXPECT_EQ(panel->timeOpen, 0);
}

TEST_F(RatingPromptTest, EachStarSequenceLightsDimsAndClosesAsRated) {
  struct Case {
    const char* name;
    std::vector<int> presses;  // star indices, 0.02 s apart
    int litUpTo;               // stars 0..litUpTo end lit, the rest dimmed
    bool opensStore;
    bool closes;
  };
  const Case cases[] = {
      {"fifth star", {4}, 4, true, true},
      {"third star", {2}, 2, false, true},
      {"first star right after opening", {0}, 0, false, false},
      {"fifth, then the second during the animation", {4, 1}, 1, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Opened().clear();
    // Back to the scene's resting state before each opening.
    for (int i = 0; i < 5; ++i) {
      eng::ui::Image* s = panel->StartOn[std::size_t(i)].Get();
      s->transform().SetLocalPosition({0, i == 0 ? 0 : RateUsPanel::kDimHeight, 0});
      s->SetAlpha(i == 0 ? 1 : 0);
      s->gameObject().SetActive(i == 0);
    }
    Open();
    for (int star : c.presses) {
      panel->OnClickStar(star);
      Step(4);
    }
    StepSeconds(0.6f);
    EXPECT_TRUE(PanelOpen()) << "closed before 0.7 s had passed";
    StepSeconds(0.4f);
    for (int i = 0; i < 5; ++i) {
      if (i <= c.litUpTo) EXPECT_TRUE(Lit(i)) << "star " << i;
      else EXPECT_TRUE(Dimmed(i)) << "star " << i;
    }
    EXPECT_EQ(PanelOpen(), !c.closes);
    if (c.opensStore) EXPECT_EQ(Opened(), std::vector<std::string>{"market://details?id=test.glow"});
    else EXPECT_TRUE(Opened().empty());
    panel->gameObject().SetActive(false);
  }
}

TEST_F(RatingPromptTest, TheStarsLightOneAfterAnotherAndTheStoreOpensAfterTheirRise) {
  Open();
  panel->OnClickStar(4);
  // Each star rises 0.01 s after the one before: at 5 ms steps, two steps apart.
  std::vector<int> litAtStep(5, -1);
  for (int step = 0; step < 200 && Opened().empty(); ++step) {
    for (int i = 0; i < 5; ++i)
      if (litAtStep[std::size_t(i)] < 0 && panel->StartOn[std::size_t(i)]->gameObject().activeSelf())
        litAtStep[std::size_t(i)] = step;
    Step(1);
  }
  for (int i = 1; i < 5; ++i) EXPECT_EQ(litAtStep[std::size_t(i)] - litAtStep[std::size_t(i - 1)], 2) << "star " << i;
  ASSERT_EQ(Opened().size(), 1u);
  EXPECT_FALSE(PanelOpen());  // hidden in the same frame as the link opened
}

TEST_F(RatingPromptTest, TheFeedbackMailKeepsBlanksAndAmpersandsInsideTheSubject) {
  eng::Application::SetProductName("Glow & Run+");
  panel->gameObject().SetActive(true);
  // The subject is built on the prompt's first frame.
  Frames(1);
  const std::string subject = panel->GetSubject();
  ASSERT_EQ(subject.rfind("Glow & Run+_", 0), 0u) << subject;
  panel->SendEmail();
  ASSERT_EQ(Opened().size(), 1u);
  const std::string& url = Opened()[0];
  const std::string head = "mailto:help%40glow.test?subject=Glow%20%26%20Run%2B_";
  EXPECT_EQ(url.rfind(head, 0), 0u) << url;
  // Exactly one query start and one field separator: nothing in the subject made a field.
  EXPECT_EQ(std::count(url.begin(), url.end(), '?'), 1);
  EXPECT_EQ(std::count(url.begin(), url.end(), '&'), 1);
  EXPECT_EQ(url.find(' '), std::string::npos);
  EXPECT_NE(url.find("&body=Please%20give%20us%20your%20feedback"), std::string::npos);
}

TEST(UrlEscapeTest, ReservedCharactersArePercentEncodedAndBlanksBecomePercentTwenty) {
  struct Case {
    const char* in;
    const char* out;
  };
  for (Case c : {Case{"", ""}, Case{"A-z_0.9~", "A-z_0.9~"}, Case{"two words", "two%20words"},
                 Case{"1+1 = 2", "1%2B1%20%3D%202"}, Case{"a&cc=x@y?z#w", "a%26cc%3Dx%40y%3Fz%23w"},
                 Case{"100%", "100%25"}, Case{"\xC3\xA9t\xC3\xA9", "%C3%A9t%C3%A9"}, Case{"a/b\n", "a%2Fb%0A"}})
    EXPECT_EQ(EscapeUrlComponent(c.in), c.out) << c.in;
}

TEST_F(RatingPromptTest, TheOlderPromptMailsForLowRatingsAndOpensTheOtherAppForTheFifth) {
  auto* older = Make<RateUs>("RateUs");
  Frames(1);
  for (int id = 0; id < 5; ++id) {
    Opened().clear();
    older->ClickStar(id);
    ASSERT_EQ(Opened().size(), 1u) << id;
    if (id < 4) EXPECT_EQ(Opened()[0].rfind("mailto:help%40glow.test?subject=", 0), 0u) << id;
    else EXPECT_EQ(Opened()[0], "market://details?id=test.other");
  }
  EXPECT_TRUE(older->gameObject().activeSelf());  // it never closes itself
}

}  // namespace
