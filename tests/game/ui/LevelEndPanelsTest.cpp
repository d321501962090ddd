// The level-end panels: the win panel with its multiplier bar and MREC, the revive panel, the
// reward pop-up and the gift pop-up, and the lobby that opens the gift and the hints.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "eng/core/Log.h"
#include "eng/core/Random.h"
#include "eng/physics/Physics2D.h"
#include "eng/storage/Preferences.h"
#include "eng/tween/TweenAnimation.h"
#include "eng/ui/CanvasGroup.h"
#include "eng/ui/Image.h"
#include "game/ui/UiFixture.h"
#include "ui/ButtonItem.h"
#include "ui/ArtAlbumManager.h"
#include "ui/GiftPopup.h"
#include "ui/LuckyBar.h"
#include "ui/RewardPopup.h"
#include "ui/TutorialPanel.h"

namespace {

// The win panel over a bar of four zones side by side, 100 units wide each, tagged "x2" to "x5"
// from the left; the pointer sweeps it when the authored tween plays.
class WinPanelTest : public UiTest {
 protected:
  WinPanelTest() {
    AddCoins(4);
    eng::ui::RectTransform* rt = Stretch("Win");
    rt->gameObject().SetActive(false);
    track = Rect(rt, "Bar", {0, 200});
    const char* tags[] = {"x2", "x3", "x4", "x5"};
    for (int i = 0; i < 4; ++i) {
      // Centres at -150, -50, 50 and 150, so the zones cover -200 to 200 without a gap. PointAt()
      // uses the same formula, and the two must change together.
      eng::ui::RectTransform* zone = Rect(track, tags[i], {-150.0f + 100.0f * float(i), 0});
      zone->gameObject().tag = tags[i];
      auto* box = zone->gameObject().AddComponent<eng::BoxCollider2D>();
      box->size = {100, 40};
      box->isTrigger = true;
    }
    pointer = Rect(track, "Pointer", {-400, 0});  // off the bar until it moves
    pointer->gameObject().AddComponent<eng::Rigidbody2D>();
    // At 4 units wide the pointer lies wholly inside one zone when it stands at that zone's
    // centre, so PointAt() never leaves it touching two.
    pointer->gameObject().AddComponent<eng::BoxCollider2D>()->size = {4, 40};
    panel = rt->gameObject().AddComponent<GameWinPanel>();
    panel->bar = pointer->gameObject().AddComponent<LuckyBar>();
    panel->Tween = pointer->gameObject().AddComponent<eng::TweenAnimation>();
    // From -400 to 200 the pointer enters the bar on the left and ends at the right edge of the x5
    // zone, so one run passes through all four zones.
    panel->Tween->endValue = {200, 0, 0};
    panel->Tween->duration = 1.2f;
    panel->AdsCollectCoin = NewButton(rt, "Ads", {-200, -500});
    panel->NormalCollectCoin = NewButton(rt, "Normal", {200, -500});
    panel->MultiCollectCoinText = NewText(rt, "Multi");
    panel->CoinCollectionText = NewText(rt, "Coins");
    panel->LevelText = NewText(rt, "Level");
    panel->mrecTransform = &Rect(rt, "Mrec", {0, -100})->transform();
    ui->_InGameUI->_GameWinPanel = panel;
  }
  // The first level won: the store has moved on to level 1 and the reward is its fixed 150.
  void Open() { OpenLevel(1); }
  // A later level whose reward, drawn between B × C − 60 and B × C, comes out as `reward`: B is
  // set 30 above it and the generator seeded where that draw lands on it.
  void OpenPaying(int reward) {
    // For a reward of 200 this sets B to 230, and the draw falls between 170 and 230. Keeping the
    // target in the middle of the range leaves it clear of both ends.
    const float x = float(reward) + 30;
    hp->SetBVariable(x);
    // With C at 1 the product B × C is x itself.
    eng::Preferences::SetFloat(Helper::CoinCounterVariable, 1.0f);
    std::uint32_t seed = 1;
    // Tries seeds until the first draw, cut to a whole number, is the wanted reward. The range is
    // 60 wide, so roughly one seed in sixty fits and the search is short. The expression has to
    // mirror the game's own draw: another range or rounding would find seeds that pay something
    // else.
    for (;; ++seed) {
      eng::Random::InitState(seed);
      if (int(eng::Random::Range(x - 60, x)) == reward) break;
    }
    // The search has used up the draw it found, so the generator is set back to give it again.
    // Nothing may draw between here and the reward's own draw.
    eng::Random::InitState(seed);
    OpenLevel(5);
  }
  // The reward is counted while the panel opens, so the stored level is one lower during _Active()
  // and is raised only afterwards. For Open() that means level 0 in the store while the reward is
  // fixed at 150, then 1, as after a real win.
  void OpenLevel(int level) {
    gm->CurrentLevel = level;
    SetLevel(level - 1);  // CountCoin reads the stored level: 0 pays the fixed first reward
    gm->CurrentGameState = GameState::Win;
    panel->_Active(true);
    SetLevel(level);
  }
  // Puts the pointer over zone `i` (0 for "x2") with the tween held.
  void PointAt(int i) {
    // Without the pause the running tween would carry the pointer off the zone before the label is
    // read.
    panel->Tween->Pause();
    pointer->transform().SetLocalPosition({-150.0f + 100.0f * float(i), 0, 0});
    Frames(2);  // the zone is met after the frame's physics step, the label follows on the next
  }
  eng::ui::RectTransform* track = nullptr;
  eng::ui::RectTransform* pointer = nullptr;
  GameWinPanel* panel = nullptr;
};

TEST_F(WinPanelTest, TheMultiplierFollowsTheZoneUnderThePointerAndReadsTwoUntilItMeetsOne) {
  Open();
  // No zone has been met yet, so this is the value the bar starts with.
  EXPECT_EQ(panel->bar->MultiTime, 2);
  panel->Tween->Pause();
  Frames(5);
  EXPECT_EQ(panel->bar->MultiTime, 2);
  EXPECT_EQ(panel->CoinCollectionText->text(), "150<sprite name=\"Money\">");
  EXPECT_EQ(panel->LevelText->text(), "LEVEL 1");
  struct Case {
    int zone, multi;
    const char* label;
  };
  // The zones are taken out of order, so the pointer jumps between them and the multiplier has to
  // come from the zone met, not from counting up. Zone i pays i + 2 times: zone 3 gives 5, and 5 *
  // 150 reads +750.
  for (Case c : {Case{1, 3, "+450"}, Case{3, 5, "+750"}, Case{2, 4, "+600"}, Case{0, 2, "+300"}}) {
    PointAt(c.zone);
    EXPECT_EQ(panel->bar->MultiTime, c.multi);
    EXPECT_EQ(panel->MultiCollectCoinText->text(),
              std::string("<sprite name=\"Ads Play\"> ") + c.label + " <sprite name=\"Money\">");
  }
  // An untagged body leaves it.
  eng::GameObject& other = Rect(track, "Other", {500, 0})->gameObject();
  // It stands at 500, beyond the bar's right end at 200, so the pointer meets this body alone. The
  // last case left the multiplier at 2, and it has to stay there.
  other.AddComponent<eng::BoxCollider2D>()->size = {100, 40};
  pointer->transform().SetLocalPosition({500, 0, 0});
  Frames(1);
  EXPECT_EQ(panel->bar->MultiTime, 2);
}

TEST_F(WinPanelTest, ThePointerSweepsTheZonesWhileTheTweenPlays) {
  Open();
  // A set, because the number of frames spent in a zone and the order of the zones don't matter
  // here.
  std::set<int> seen;
  for (int f = 0; f < 150; ++f) {
    Frames(1);
    seen.insert(panel->bar->MultiTime);
  }
  EXPECT_EQ(seen, (std::set<int>{2, 3, 4, 5}));
}

TEST_F(WinPanelTest, ACollectionPaysTheRewardPlainOrMultipliedAndGoesIntoTheBase) {
  struct Case {
    const char* name;
    bool advert;
    int zone;
    int reward;  // 150: the first level's fixed reward
    int paid;
  };
  for (Case c : {Case{"x3 after an advert", true, 1, 150, 450}, Case{"x5 after an advert", true, 3, 150, 750},
                 Case{"normal", false, 1, 150, 150}, Case{"200 at x3 after an advert", true, 1, 200, 600},
                 Case{"200 normal", false, 1, 200, 200}}) {
    SCOPED_TRACE(c.name);
    // A collection ends in the base, so the cases after the first have to leave it before a new
    // win panel opens.
    gm->ExitBase();
    // 150 stands for the fixed first reward and takes the first level's path; other amounts go
    // through the seeded draw.
    if (c.reward == 150) Open();
    else OpenPaying(c.reward);
    // Guards the cases themselves: if the seeded draw missed its target, the paid sums below would
    // mean nothing.
    ASSERT_EQ(panel->baseCoin(), c.reward);
    PointAt(c.zone);
    // Read again in each case, because the coins of the earlier ones stay in the store.
    const int before = hp->GetCoin();
    ads->rewarded = FakeAds::Rewarded::Watched;
    // The plain cases also stand on a zone, x3, and are still paid once: 200 stays 200, while the
    // advert makes it 600.
    if (c.advert) panel->OnClickAdsCollectCoin();
    else panel->OnClickNormalCollectCoin();
    // Both buttons lock within the press itself, before any frame runs, so a second tap finds
    // nothing to press.
    EXPECT_FALSE(panel->AdsCollectCoin->interactable());
    EXPECT_FALSE(panel->NormalCollectCoin->interactable());
    // Time for the payment to arrive, the panel to close and the base to take over.
    Seconds(2);
    EXPECT_EQ(hp->GetCoin(), before + c.paid);
    EXPECT_FALSE(Active(panel));
    EXPECT_TRUE(Active(cameras->ChanGaiCamera.Get()));
  }
  // Three of the five cases use an advert; the plain collections ask for none.
  EXPECT_EQ(ads->rewardedRequests.size(), 3u);
  EXPECT_EQ(ads->rewardedRequests[0].type, "XCoin");
  EXPECT_EQ(AttributionCount("af_rewarded_ad_eligible"), 3);
}

TEST_F(WinPanelTest, OneWinPaysOnceHoweverFastTheButtonsArePressed) {
  Open();
  const int before = hp->GetCoin();
  // Held keeps the advert's callbacks back, so the test can fire them by hand after the plain
  // collection has begun.
  ads->rewarded = FakeAds::Rewarded::Held;  // the advert stays up while the player keeps tapping
  panel->OnClickAdsCollectCoin();
  // Calls the handlers directly, which gets past buttons that are no longer interactable; the
  // single payment has to be kept by the panel itself.
  for (int i = 0; i < 5; ++i) {
    panel->OnClickNormalCollectCoin();
    panel->OnClickAdsCollectCoin();
  }
  // The first advert pays only now, after the plain collection began.
  ads->rewardedRequests[0].onUserEarnedReward();
  // The reward callback comes before the close, as with an advert watched to its end. By now the
  // plain collection owns the win, so the pair must add nothing to its 150.
  ads->rewardedRequests[0].onAdClosed();
  const int reloads = runner->reloads;
  Seconds(3);
  EXPECT_EQ(hp->GetCoin(), before + 150);
  // One collection also means one reload, even with so many presses.
  EXPECT_EQ(runner->reloads, reloads + 1);
}

TEST_F(WinPanelTest, WithoutARewardTheMultiplierFreezesAndBothButtonsStayUsable) {
  Open();
  // Lets the pointer get under way, so that holding still and moving on can be told apart.
  Frames(20);
  struct Case {
    FakeAds::Rewarded outcome;
    bool ready;
    bool paused;  // the pointer holds still after the press
  };
  // No advert at all: the notice shows and the pointer keeps moving. Closed early: frozen.
  for (Case c : {Case{FakeAds::Rewarded::None, false, false}, Case{FakeAds::Rewarded::ClosedEarly, true, true}}) {
    // Both cases start from a running tween, whatever the one before did to it.
    panel->Tween->Play();
    ads->rewarded = c.outcome;
    mediation->ready = c.ready;
    const int before = hp->GetCoin();
    panel->OnClickAdsCollectCoin();
    // Taken after the press and before any frame, so any later difference comes from the tween
    // alone.
    const eng::Vec3 at = pointer->transform().localPosition();
    Frames(10);
    EXPECT_EQ(pointer->transform().localPosition() == at, c.paused);
    EXPECT_TRUE(panel->AdsCollectCoin->interactable());
    EXPECT_TRUE(panel->NormalCollectCoin->interactable());
    Seconds(1);
    EXPECT_EQ(hp->GetCoin(), before);
  }
  const std::size_t asked = ads->rewardedRequests.size();
  panel->OnClickAdsCollectCoin();  // pressing again asks for another advert
  // The early close above left the panel ready for a new attempt.
  EXPECT_EQ(ads->rewardedRequests.size(), asked + 1);
  panel->OnClickNormalCollectCoin();
  Seconds(2);
  // The whole balance is the plain 150, so none of the adverts without a reward paid anything.
  EXPECT_EQ(hp->GetCoin(), 150);
}

TEST_F(WinPanelTest, OfflineTheAdvertButtonDoesNotPauseThePointer) {
  eng::Application::ForceReachability(eng::NetworkReachability::NotReachable);
  Open();
  // The outcome that freezes the pointer when the device is online; offline the press has to leave
  // the tween running.
  ads->rewarded = FakeAds::Rewarded::ClosedEarly;
  panel->OnClickAdsCollectCoin();
  const eng::Vec3 at = pointer->transform().localPosition();
  Frames(5);
  EXPECT_NE(pointer->transform().localPosition(), at);
}

TEST_F(WinPanelTest, TheMrecIsRequestedOncePerOpeningSoonAfterTheDeviceComesOnline) {
  eng::Application::ForceReachability(eng::NetworkReachability::NotReachable);
  Open();
  // Three seconds offline ask for nothing, but the panel goes on waiting for the network.
  Seconds(3);
  EXPECT_EQ(banners->Count("InitMrecBanner"), 0);
  eng::Application::ForceReachability(eng::NetworkReachability::ReachableViaLocalAreaNetwork);
  // A little over a second is enough for the panel to notice the connection, so the request need
  // not come in the very frame.
  Seconds(1.1f);
  EXPECT_EQ(banners->Count("InitMrecBanner"), 1);
  // Still open and online five seconds later: the request already made is not repeated.
  Seconds(5);
  EXPECT_EQ(banners->Count("InitMrecBanner"), 1);
  EXPECT_TRUE(panel->mrecShowed());
  // Closing hides the banner and clears mrecShowed, which is what allows the next opening to ask
  // again.
  panel->gameObject().SetActive(false);
  EXPECT_EQ(banners->Count("HideMrecBanner"), 1);
  EXPECT_FALSE(panel->mrecShowed());
  panel->_Active(true);  // online at once: requested in the opening frame
  EXPECT_EQ(banners->Count("InitMrecBanner"), 2);
}

class RevivePanelTest : public UiTest {};

TEST_F(RevivePanelTest, RetryWithoutAnInterstitialSendsTheEventTwiceAndRebuildsTheSameLevel) {
  eng::GameObject* go = eng::GameObject::Create("Revive");
  // Inactive until Reset is set and the in-game UI knows the panel.
  go->SetActive(false);
  auto* panel = go->AddComponent<GameRevicePanel>();
  panel->Reset = NewButton(root, "Retry", {0, 0});
  ui->_InGameUI->_GameRevicePanel = panel;
  SetLevel(4);
  // Walks the game through a load, a start and a loss, so the retry leaves a real lost level 4 and
  // not a state set by hand.
  gm->ReLoad();
  gm->EnterInGameState();
  gm->EnterLoseState();
  Frames(2);
  // Read after the reload above, so that only the retry's own is counted.
  const int reloads = runner->reloads;
  panel->OnClickReset();
  // One request for an interstitial although the event goes out twice; the two counts are
  // separate.
  ASSERT_EQ(ads->requests.size(), 1u);
  EXPECT_EQ(ads->requests[0].type, "Inter_retry");
  EXPECT_EQ(AttributionCount("af_inters_ad_eligible"), 2);
  EXPECT_TRUE(Active(ui->_LoobyUI.Get()));
  EXPECT_EQ(gm->CurrentGameState, GameState::Lobby);
  EXPECT_EQ(runner->reloads, reloads + 1);
  // A retry rebuilds the level that was lost: 4 stays 4.
  EXPECT_EQ(gm->CurrentLevel, 4);
  EXPECT_FALSE(Active(panel));
}

class RewardPopupTest : public UiTest {
 protected:
  RewardPopupTest() {
    AddCoins(2);
    eng::ui::RectTransform* rt = Stretch("Reward");
    rt->gameObject().SetActive(false);
    popup = rt->gameObject().AddComponent<RewardPopup>();
    popup->canvas = rt->gameObject().AddComponent<eng::ui::CanvasGroup>();
    popup->NoThankBtn = NewButton(rt, "NoThanks", {0, -400});
    popup->CountDownText = NewText(rt, "Count");
    popup->CoinTakenAfRw = NewText(rt, "Coins");
    // The amount both shown as "+250" and paid.
    popup->RewardCoinCount = 250;
  }
  RewardPopup* popup = nullptr;
};

TEST_F(RewardPopupTest, CountsDownFiveSecondsAndPaysOnlyForAWatchedAdvert) {
  struct Case {
    const char* name;
    FakeAds::Rewarded outcome;
    int paid;
  };
  for (Case c : {Case{"watched", FakeAds::Rewarded::Watched, 250}, Case{"closed early", FakeAds::Rewarded::ClosedEarly, 0},
                 Case{"no advert", FakeAds::Rewarded::None, 0}}) {
    SCOPED_TRACE(c.name);
    gm->ExitBase();
    ads->rewarded = c.outcome;
    // Only the case without an advert reports the mediation as not ready.
    mediation->ready = c.outcome != FakeAds::Rewarded::None;
    const int before = hp->GetCoin();
    popup->_Active(true);
    EXPECT_TRUE(gm->_isShowPopup);
    EXPECT_EQ(popup->CoinTakenAfRw->text(), "+250");
    EXPECT_EQ(popup->CountDownText->text(), "Video starting in 5s ...");
    Seconds(2.1f);
    // About 2.9 s are left here and the text reads 2, so the count drops the started second
    // instead of rounding it up.
    EXPECT_EQ(popup->CountDownText->text(), "Video starting in 2s ...");
    EXPECT_TRUE(popup->NoThankBtn->gameObject().activeSelf());
    // 5.1 s after the opening, just past the countdown, when the advert has been asked for.
    Seconds(3);
    EXPECT_EQ(ads->rewardedRequests.back().type, "RewardCoin");
    Seconds(2);  // the pop-up never stays up with no way out
    EXPECT_FALSE(Active(popup));
    EXPECT_FALSE(gm->_isShowPopup);
    EXPECT_EQ(hp->GetCoin(), before + c.paid);
  }
}

TEST_F(RewardPopupTest, RefusingDuringTheCountdownAsksForNoAdvertAndFadesOut) {
  ads->rewarded = FakeAds::Rewarded::Watched;
  popup->_Active(true);
  Seconds(1);
  popup->OnClickNoThank();
  // Longer than the four seconds the countdown had left, so one still running would have asked for
  // its advert by now.
  Seconds(6);
  EXPECT_TRUE(ads->rewardedRequests.empty());
  EXPECT_FALSE(Active(popup));
  EXPECT_EQ(hp->GetCoin(), 0);
}

class GiftTest : public UiTest {
 protected:
  GiftTest() {
    hp->ArtData.ArtList = {ArtData{0}, ArtData{1}, ArtData{2}};
    eng::ui::RectTransform* rt = Stretch("Gift");
    rt->gameObject().SetActive(false);
    gift = rt->gameObject().AddComponent<GiftPopup>();
    gift->canvas = rt->gameObject().AddComponent<eng::ui::CanvasGroup>();
    gift->Btn_CollectIt = NewButton(rt, "Collect", {0, -300});
    gift->FillImg = Rect(rt, "Fill", {0, 0})->gameObject().AddComponent<eng::ui::Image>();
    gift->percentText = NewText(rt, "Percent");
    ui->_GiftPopup = gift;
    // The album stays hidden and does not build its own buttons, so the list is filled by hand
    // below.
    ui->_LoobyUI->artAlbum = MakeHidden<ArtAlbumManager>("Album");
    for (int i = 0; i < 2; ++i) {  // the album lists two of the three pictures
      auto* b = Make<ButtonItem>("Icon");
      b->item = ArtData{i};
      b->LockImage = eng::GameObject::Create("Lock");
      ui->_LoobyUI->artAlbum->buttons.emplace_back(b);
    }
  }
  GiftPopup* gift = nullptr;
};

TEST_F(GiftTest, FromHalfTheBarFillsToThreeQuartersAndThePopupClosesItself) {
  // The stored percentage of picture 0. A gift adds 25 to it, so 50 leads to 75.
  eng::Preferences::SetInt("ArtIdUnlock0", 50);
  ASSERT_EQ(hp->GetPercentArtUnlock(0), 50);
  ui->_LoobyUI->CurrentIDArt = 0;
  gift->_Active(true);
  EXPECT_TRUE(gm->_isShowPopup);
  // The image covers what is still missing: its fill is 1 minus the percentage, so 50% gives 0.5,
  // 75% gives 0.25 and 100% gives 0.
  EXPECT_FLOAT_EQ(gift->FillImg->fillAmount(), 0.5f);
  EXPECT_EQ(gift->percentText->text(), "50%");
  EXPECT_EQ(hp->GetPercentArtUnlock(0), 75);  // stored at once
  // The bar holds its old value for about the first second. The later checks fall at 1.36 s, with
  // the fill under way, and at 1.86 s, when it has arrived.
  Seconds(0.96f);
  EXPECT_FLOAT_EQ(gift->FillImg->fillAmount(), 0.5f);
  Seconds(0.4f);
  EXPECT_GT(gift->FillImg->fillAmount(), 0.25f);
  EXPECT_LT(gift->FillImg->fillAmount(), 0.5f);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(gift->FillImg->fillAmount(), 0.25f);
  EXPECT_EQ(gift->percentText->text(), "75%");
  // 3.66 s after the opening the pop-up is still up; the next check, at 4.26 s, finds it closed.
  Seconds(1.8f);
  EXPECT_TRUE(Active(gift));
  Seconds(0.6f);
  EXPECT_FALSE(Active(gift));
  EXPECT_FALSE(gm->_isShowPopup);
  // The button belongs to a full bar only, and 75% is not full.
  EXPECT_FALSE(gift->Btn_CollectIt->gameObject().activeSelf());
}

TEST_F(GiftTest, FromThreeQuartersItOffersThePictureAndCollectingWinsIt) {
  for (int id : {1, 2}) {  // 2 has no album button: still won, the pop-up still closes
    SCOPED_TRACE(id);
    eng::Preferences::SetInt("ArtIdUnlock" + std::to_string(id), 75);
    ui->_LoobyUI->CurrentIDArt = id;
    gift->_Active(true);
    // Later than the 4.26 s by which an unfinished gift has closed itself, so a pop-up still open
    // here is waiting for the player.
    Seconds(5);
    EXPECT_TRUE(Active(gift));
    EXPECT_EQ(gift->percentText->text(), "100%");
    EXPECT_FLOAT_EQ(gift->FillImg->fillAmount(), 0.0f);
    EXPECT_TRUE(gift->Btn_CollectIt->gameObject().activeSelf());
    EXPECT_TRUE(gm->_isShowPopup);
    gift->Collection();
    // The lobby is freed at once; the pop-up itself gets half a second to go.
    EXPECT_FALSE(gm->_isShowPopup);
    EXPECT_TRUE(hp->IsArtUnlocked(id));
    Seconds(0.5f);
    EXPECT_FALSE(Active(gift));
  }
  EXPECT_TRUE(ui->_LoobyUI->artAlbum->buttons[1]->IsUnlock);
  EXPECT_FALSE(ui->_LoobyUI->artAlbum->buttons[1]->LockImage->activeSelf());
}

TEST_F(GiftTest, TheLobbyOffersTheGiftOncePerLevelFromLevelFourWhileSomePictureIsNotWon) {
  struct Case {
    int level;
    bool opens;
  };
  // Level 4 appears twice on purpose: the second visit must not offer the gift again, and moving
  // on to level 5 offers a new one.
  for (Case c : {Case{3, false}, Case{4, true}, Case{4, false}, Case{5, true}}) {
    SetLevel(c.level);
    // Lobby and gift are both shut first, so that every case is a fresh opening and a gift left
    // open by the case before can't count as offered.
    ui->_LoobyUI->gameObject().SetActive(false);
    gift->gameObject().SetActive(false);
    ui->_LoobyUI->_Active(true);
    EXPECT_EQ(Active(gift), c.opens) << c.level;
  }
  // Level 6 would be due a gift, but with the three pictures won there is none left to pick: the
  // ID becomes -1 and the pop-up stays shut.
  for (int id : {0, 1, 2}) hp->UnlockArtID(id);
  SetLevel(6);
  gift->gameObject().SetActive(false);
  ui->_LoobyUI->gameObject().SetActive(false);
  ui->_LoobyUI->_Active(true);
  EXPECT_EQ(ui->_LoobyUI->CurrentIDArt, -1);
  EXPECT_FALSE(Active(gift));
}

TEST_F(GiftTest, HintsAtTheOpeningLevelsPointAtTheButtonAndTheAlbumWinsATie) {
  eng::GameObject* tutGo = eng::GameObject::Create("Tut");
  tutGo->SetActive(false);
  ui->_TutPopup = tutGo->AddComponent<TutorialPanel>();
  ui->Btn_Shop = NewButton(root, "Shop", {-400, 600});
  ui->Btn_Album = NewButton(root, "Album", {400, 600});
  // Both buttons open at the same level, which makes the tie; at level 2 the two hints are due
  // together.
  ui->LevelOpenShop = ui->LevelOpenArtCollection = 2;
  SetLevel(2);
  ui->_LoobyUI->_Active(true);
  EXPECT_TRUE(Active(ui->_TutPopup.Get()));
  // The hint points at the button's own rectangle, the album's and not the shop's.
  EXPECT_EQ(ui->_TutPopup->Target.Get(), &eng::ui::RequireRect(ui->Btn_Album->gameObject()));
  EXPECT_TRUE(gm->_isShowPopup);
  // The album screen is not in this scene: its button ends the hint and frees the lobby.
  ui->ClickAlbum();
  EXPECT_FALSE(Active(ui->_TutPopup.Get()));
  EXPECT_FALSE(gm->_isShowPopup);
  // The stored mark that the album's hint has been given.
  EXPECT_EQ(eng::Preferences::GetInt("TutAlbum"), 1);
  ui->DisableBtn();
  EXPECT_FALSE(Active(ui->Btn_Shop.Get()));
  // EnableBtn() goes by the level: at 1, below the opening level of 2, the shop button stays
  // hidden, and at 2 both buttons come back.
  SetLevel(1);
  ui->EnableBtn();
  EXPECT_FALSE(Active(ui->Btn_Shop.Get()));
  SetLevel(2);
  ui->EnableBtn();
  EXPECT_TRUE(Active(ui->Btn_Shop.Get()));
  EXPECT_TRUE(Active(ui->Btn_Album.Get()));
}

}  // namespace
