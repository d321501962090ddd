// The shop: which items get buttons and can be drawn, the three ways to unlock one, the buttons
// that switch off with the last locked item of a kind, the tab switch and the scroll target.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "eng/storage/Preferences.h"
#include "eng/ui/CanvasGroup.h"
#include "game/ui/UiFixture.h"
#include "ui/ItemButton.h"
#include "ui/ShopManager.h"
#include "ui/TabButton.h"
#include "ui/TabGroup.h"

namespace {

// A shop over two short lists: in each, item 0 is owned from the start and items 1 and 2 are
// not. The outfit tab is listed first, as the scene must.
class ShopTest : public UiTest {
 protected:
  ShopTest() {
    for (ItemList* list : {&hp->Data.HairList, &hp->Data.ClotherList}) {
      list->Items.clear();
      for (int i = 0; i < 3; ++i) list->Items.push_back({.ID = i, ._isDefaultUnlock = i == 0, .IconItem = "icon"});
    }
    screen = Stretch("Shop");
    screen->gameObject().SetActive(false);
    auto* shopRoot = &screen->gameObject();
    shop = shopRoot->AddComponent<ShopManager>();
    shop->Btn_MoneyRandomUnlock = NewButton(screen, "Money", {-200, -600});
    shop->Btn_AdsRandomUnlock = NewButton(screen, "Advert", {200, -600});
    shop->Btn_FreeUnlock = NewButton(screen, "Free", {0, -600});
    shop->Btn_BackButton = NewButton(screen, "Back", {-400, 800});
    shop->NotEounghMoney = &Rect(screen, "Short", {0, 0})->gameObject();
    shop->NotEounghMoney->SetActive(false);
    shop->Btn_Perfabs = [](eng::GameObject& parent) {
      eng::ui::RectTransform* rt = Rect(&eng::ui::RequireRect(parent), "Item", {0, 0});
      auto* button = rt->gameObject().AddComponent<ItemButton>();
      button->LockIcon = &Rect(rt, "Lock", {0, 0})->gameObject();
      return button;
    };
    tabs = Rect(screen, "Tabs", {0, 300})->gameObject().AddComponent<TabGroup>();
    tabs->changeContenDuration = 0.1f;
    const ItemType kinds[] = {ItemType::Suit, ItemType::Hair};
    for (int i = 0; i < 2; ++i) {
      eng::ui::RectTransform* list = Rect(screen, i == 0 ? "Outfits" : "Hair", {0, 0});
      list->gameObject().SetActive(false);
      shop->ContenHolder[i] = &Rect(list, "Content", {0, 0})->gameObject();
      auto* tab = Rect(&eng::ui::RequireRect(tabs->gameObject()), "Tab", {-200.0f + 400.0f * float(i), 0})
                      ->gameObject()
                      .AddComponent<TabButton>();
      tab->tabType = kinds[i];
      tab->tabGroup = tabs;
      tab->Contenter = list->gameObject().AddComponent<eng::ui::CanvasGroup>();
      tabs->tabbuttons.emplace_back(tab);
    }
    hp->AddCoin(-hp->GetCoin());
  }
  // Opens the shop; `again` as every opening after the first.
  void Open(bool again = true) {
    if (again) eng::Preferences::SetInt(ShopManager::kFirstTimeKey, 1);
    screen->gameObject().SetActive(true);
    Frames(1);
  }
  TabButton& Tab(ItemType kind) { return *tabs->tabbuttons[kind == ItemType::Suit ? 0 : 1]; }
  std::set<int> Owned(ItemType kind) {
    std::set<int> out;
    for (int id = 0; id < 3; ++id)
      if (hp->IsItemUnlock(ItemTypeName(kind), id)) out.insert(id);
    return out;
  }
  int Buttons(int holder) { return shop->ContenHolder[holder]->transform().childCount(); }
  static bool Usable(const eng::Ref<eng::ui::Button>& b) { return b->interactable(); }

  eng::ui::RectTransform* screen = nullptr;
  ShopManager* shop = nullptr;
  TabGroup* tabs = nullptr;
};

TEST_F(ShopTest, DefaultItemsHaveNoButtonAndItemsOwnedEarlierKeepTheirsUnlockedAndAreNeverDrawn) {
  hp->UnlockItem("Suit", 1);
  Open();
  ASSERT_EQ(Buttons(0), 2);  // outfits 1 and 2; outfit 0 is owned from the start
  ASSERT_EQ(Buttons(1), 2);
  auto* owned = shop->ContenHolder[0]->transform().GetChild(0)->gameObject().GetComponent<ItemButton>();
  EXPECT_TRUE(owned->isUnlock());
  EXPECT_FALSE(owned->LockIcon->activeSelf());
  ASSERT_EQ(shop->lockedButtons(ItemType::Suit).size(), 1u);
  EXPECT_EQ(shop->lockedButtons(ItemType::Suit)[0]->item().ID, 2);

  hp->AddCoin(3000);
  for (int i = 0; i < 3; ++i) shop->OnclickMoneyUnlock();
  // Only outfit 2 could be drawn; once it is owned the money button goes dark, and a press that
  // still reaches it takes nothing.
  EXPECT_EQ(Owned(ItemType::Suit), (std::set<int>{1, 2}));
  EXPECT_FALSE(hp->IsItemUnlock("Suit", 0));
  EXPECT_EQ(hp->GetCoin(), 2000);
  EXPECT_FALSE(Usable(shop->Btn_MoneyRandomUnlock));
}

TEST_F(ShopTest, TheMoneyUnlockNeedsAFullThousandCoins) {
  struct Case {
    int coins;
    bool hint;
    int left, owned;
  };
  for (Case c : {Case{999, true, 999, 0}, Case{1000, false, 0, 1}}) {
    SCOPED_TRACE(c.coins);
    Open();
    shop->NotEounghMoney->SetActive(false);
    hp->AddCoin(c.coins - hp->GetCoin());
    shop->OnclickMoneyUnlock();
    EXPECT_EQ(Active(shop->NotEounghMoney.Get()), c.hint);
    EXPECT_EQ(hp->GetCoin(), c.left);
    EXPECT_EQ(int(Owned(ItemType::Suit).size()), c.owned);
  }
}

TEST_F(ShopTest, OnlyAWatchedAdvertUnlocks) {
  struct Case {
    const char* name;
    FakeAds::Rewarded outcome;
    int owned;
  };
  for (Case c : {Case{"watched", FakeAds::Rewarded::Watched, 1}, Case{"closed early", FakeAds::Rewarded::ClosedEarly, 0},
                 Case{"no advert", FakeAds::Rewarded::None, 0}}) {
    SCOPED_TRACE(c.name);
    Open();
    const std::size_t before = Owned(ItemType::Suit).size();
    ads->rewarded = c.outcome;
    shop->OnClickAdsUnlock();
    EXPECT_EQ(ads->rewardedRequests.back().type, "RandomUnlock");
    EXPECT_EQ(int(Owned(ItemType::Suit).size() - before), c.owned);
  }
}

TEST_F(ShopTest, TheFirstOpeningOffersOnlyTheFreeUnlockAndHoldsTheWayBackUntilItIsTaken) {
  Open(false);
  EXPECT_FALSE(Usable(shop->Btn_BackButton));
  EXPECT_TRUE(Active(&shop->Btn_FreeUnlock->gameObject()));
  EXPECT_FALSE(Active(&shop->Btn_MoneyRandomUnlock->gameObject()));
  shop->OnClickFreeUnlock();
  EXPECT_EQ(Owned(ItemType::Suit).size(), 1u);
  EXPECT_TRUE(Usable(shop->Btn_BackButton));
  EXPECT_FALSE(Active(&shop->Btn_FreeUnlock->gameObject()));
  EXPECT_TRUE(Active(&shop->Btn_AdsRandomUnlock->gameObject()));
  EXPECT_EQ(eng::Preferences::GetInt(ShopManager::kFirstTimeKey, 0), 1);
}

TEST_F(ShopTest, AFreeUnlockWithNoOutfitLeftUnlocksNothingAndLetsThePlayerOut) {
  hp->UnlockItem("Suit", 1);
  hp->UnlockItem("Suit", 2);
  Open(false);
  shop->OnClickFreeUnlock();
  EXPECT_EQ(Owned(ItemType::Suit), (std::set<int>{1, 2}));
  EXPECT_TRUE(Owned(ItemType::Hair).empty());
  EXPECT_TRUE(Usable(shop->Btn_BackButton));
  EXPECT_FALSE(Usable(shop->Btn_MoneyRandomUnlock));
  EXPECT_FALSE(Usable(shop->Btn_AdsRandomUnlock));
}

TEST_F(ShopTest, TheLastLockedOutfitSwitchesThePaidButtonsOffAndTheHairTabOnAgain) {
  hp->UnlockItem("Suit", 1);
  Open();
  Seconds(0.5f);  // the first tab's switch is over
  hp->AddCoin(1000);
  shop->OnclickMoneyUnlock();
  EXPECT_FALSE(Usable(shop->Btn_MoneyRandomUnlock));
  EXPECT_FALSE(Usable(shop->Btn_AdsRandomUnlock));
  Tab(ItemType::Hair).OnClickTab();
  EXPECT_TRUE(Usable(shop->Btn_MoneyRandomUnlock));
  EXPECT_TRUE(Usable(shop->Btn_AdsRandomUnlock));
  Seconds(0.3f);  // the tab group's own check 0.2 s later agrees
  EXPECT_TRUE(Usable(shop->Btn_MoneyRandomUnlock));
  EXPECT_EQ(shop->CrrTabActive, ItemType::Hair);
  // And back on the outfit tab, with nothing left there, both go dark again.
  Tab(ItemType::Suit).OnClickTab();
  Seconds(0.3f);
  EXPECT_FALSE(Usable(shop->Btn_AdsRandomUnlock));
}

TEST_F(ShopTest, ATabPressDuringTheSwitchChangesTheKindButNotTheShownTab) {
  hp->UnlockItem("Suit", 1);
  hp->UnlockItem("Suit", 2);
  tabs->changeContenDuration = 0.6f;
  Open();  // the outfit tab is flying in
  Seconds(0.3f);
  ASSERT_TRUE(tabs->isSwitching());
  EXPECT_FALSE(Usable(shop->Btn_MoneyRandomUnlock));  // no outfit left, as the group found 0.2 s in
  Tab(ItemType::Hair).OnClickTab();
  EXPECT_EQ(tabs->CurrentTab(), &Tab(ItemType::Suit));
  EXPECT_EQ(shop->CrrTabActive, ItemType::Hair);
  EXPECT_TRUE(Usable(shop->Btn_MoneyRandomUnlock));
  // An unlock now draws from the hair styles, the kind the press chose.
  hp->AddCoin(1000);
  shop->OnclickMoneyUnlock();
  EXPECT_EQ(Owned(ItemType::Hair).size(), 1u);
  Seconds(0.6f);
  EXPECT_FALSE(tabs->isSwitching());
  EXPECT_TRUE(Active(&Tab(ItemType::Suit).Contenter->gameObject()));
  EXPECT_FALSE(Active(&Tab(ItemType::Hair).Contenter->gameObject()));
}

TEST_F(ShopTest, BackPutsTheMainCameraBackAndFreesTheLobby) {
  auto* mainCam = eng::GameObject::Create("Main");
  auto* shopCam = eng::GameObject::Create("ShopCam");
  cameras->MainCam = mainCam;
  cameras->ShopCam = shopCam;
  gm->_isShowPopup = true;
  mainCam->SetActive(false);
  Open();
  shop->OnClickBack();
  EXPECT_FALSE(gm->_isShowPopup);
  EXPECT_TRUE(mainCam->activeSelf());
  EXPECT_FALSE(shopCam->activeSelf());
}

TEST(ShopScroll, TheTargetCentresTheButtonWithinTheContentsEnds) {
  struct Case {
    float f, C, V, current, want;
  };
  // f: the button's centre from the content's low edge; C the content's length; V the view's.
  for (Case c : {Case{500, 2000, 1000, 0.3f, 0.0f},    // near the start: the start shows
                 Case{1000, 2000, 1000, 0.3f, 0.5f},   // the middle
                 Case{1900, 2000, 1000, 0.3f, 1.0f},   // near the end: clamped to the end
                 Case{1250, 2000, 1000, 0.3f, 0.75f},  // (1250 - 500) / 1000
                 Case{400, 800, 1000, 0.3f, 0.3f},     // shorter than the view: stays where it is
                 Case{400, 1000, 1000, 0.3f, 0.3f}}) {  // exactly the view's length: the same
    SCOPED_TRACE(c.f);
    EXPECT_FLOAT_EQ(ShopManager::ScrollAxisTarget(c.f, c.C, c.V, c.current), c.want);
  }
}

}  // namespace
