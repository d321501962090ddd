// The album: the picture whose icon the snapping row brings into the selection area is shown
// large with its lock and its stored pieces; one rewarded advert uncovers a piece; a won picture
// loses its lock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/core/Log.h"
#include "eng/input/Input.h"
#include "eng/physics/Physics2D.h"
#include "eng/storage/Preferences.h"
#include "eng/ui/CanvasGroup.h"
#include "eng/ui/Image.h"
#include "eng/ui/RectMask.h"
#include "eng/ui/ScrollRect.h"
#include "eng/ui/SnapScrollView.h"
#include "eng/ui/SpritePaint.h"
#include "eng/ui/UiModule.h"
#include "game/ui/UiFixture.h"
#include "ui/ArtAlbumManager.h"
#include "ui/ButtonItem.h"
#include "ui/GetCurrentItem.h"
#include "ui/GiftPopup.h"
#include "ui/LoobyUI.h"
#include "ui/UnlockButton.h"

namespace {

// With these numbers kPad is 250, so icon centres stand at 300, 450 and 600 from the content's
// left edge while the view's middle is at 300. Icon i is therefore centred when the content sits
// at x = -150 * i.
constexpr float kIconWidth = 100, kStep = 150, kViewWidth = 600;
constexpr float kPad = (kViewWidth - kIconWidth) / 2;  // icon 0 rests in the middle

// An album of three pictures ("art0" to "art2") with four pieces, over a row 600 units wide whose
// icons stand 150 apart; the selection area is a thin trigger in the row's middle.
class AlbumTest : public UiTest {
 protected:
  // Wires by hand what a scene would hold. The fields must be in place before the first opening,
  // because the album wakes then and builds its buttons from ArtList through ButtonPerfab.
  AlbumTest() {
    eng::ui::SpriteAtlas& atlas = *eng::ui::UiModule::Get().spriteAtlas();
    for (int i = 0; i < 3; ++i) {
      const std::string name = "art" + std::to_string(i);
      hp->ArtData.ArtList.push_back({i, name, name + " icon"});
      // The atlas is reached through the UI module, so a name may already be painted; Contains
      // keeps it from being painted again. The painter draws nothing because the tests compare
      // sprites by address, not by pixels.
      if (!atlas.Contains(name)) atlas.Paint(name, 4, 5, [](eng::Image&, eng::ui::IntRect) {});
    }
    screen = Stretch("Album");
    // Inactive before the components are added, so the album does not wake with half its fields
    // unset.
    screen->gameObject().SetActive(false);
    album = screen->gameObject().AddComponent<ArtAlbumManager>();
    album->canvas = screen->gameObject().AddComponent<eng::ui::CanvasGroup>();
    album->FullArtImage = Rect(screen, "Picture", {0, 300})->gameObject().AddComponent<eng::ui::Image>();
    album->LockFullArt = Rect(screen, "Lock", {0, 300})->gameObject().AddComponent<eng::ui::Image>();
    album->Btn_Back = NewButton(screen, "Back", {-400, 800});
    for (int i = 0; i < 4; ++i) {
      eng::ui::RectTransform* rt = Rect(screen, "Piece", {-300.0f + 200.0f * float(i), 300});
      auto* piece = rt->gameObject().AddComponent<UnlockButton>();
      // The index names the piece in the store, and it equals the position in UnHideButton, which
      // Fills() and Usable() rely on.
      piece->index = i;
      piece->PiceImage = rt->gameObject().AddComponent<eng::ui::Image>();
      piece->PiceImage->type = eng::ui::ImageType::Filled;
      piece->UnhideBtn = rt->gameObject().AddComponent<eng::ui::Button>();
      album->UnHideButton.emplace_back(piece);
    }
    view = Rect(screen, "Row", {0, -500});
    view->SetSizeDelta({kViewWidth, 200});
    view->gameObject().AddComponent<eng::ui::Image>();
    view->gameObject().AddComponent<eng::ui::RectMask>();
    eng::ui::RectTransform* area = Rect(view, "Selection", {0, 0});
    // The body belongs to the selection area; the icons carry colliders only.
    area->gameObject().AddComponent<eng::Rigidbody2D>();
    auto* trigger = area->gameObject().AddComponent<eng::BoxCollider2D>();
    trigger->isTrigger = true;
    // With the row at rest the area reaches 10 units either side of the middle, well inside the
    // centred icon's 50, and the next icon's edge is 100 away. Halfway between two icons both
    // edges are 25 away, so it touches neither and can't pick two at once.
    trigger->size = {20, 40};
    album->currentItem = area->gameObject().AddComponent<GetCurrentItem>();
    content = eng::ui::CreateUiObject("Content", view);
    // Anchored and pivoted at the left edge, the content lines up with the view's left side at x =
    // 0, which is page 0.
    content->SetAnchors({0, 0}, {0, 1});
    content->SetPivot({0, 0.5f});
    // 2 * 250 + 2 * 150 + 100 = 900 wide. Over the 600 wide view that leaves 300 to scroll,
    // exactly the two steps from icon 0 to icon 2.
    content->SetSizeDelta({2 * kPad + 2 * kStep + kIconWidth, 0});
    content->SetAnchoredPosition({0, 0});
    auto* scroll = view->gameObject().AddComponent<eng::ui::ScrollRect>();
    scroll->content = content;
    scroll->vertical = false;
    album->scrollSnap = view->gameObject().AddComponent<eng::ui::SnapScrollView>();
    album->Contener = &content->gameObject();
    album->ButtonPerfab = [](eng::GameObject& parent) {
      eng::ui::RectTransform* rt = eng::ui::CreateUiObject("Icon", &eng::ui::RequireRect(parent));
      rt->SetAnchors({0, 0.5f}, {0, 0.5f});
      rt->SetSizeDelta({kIconWidth, 120});
      // The new icon is already a child when it is placed, hence the - 1: the first gets x = 300,
      // the second 450. The icons must be created in ArtList order for page i to be picture i.
      rt->SetAnchoredPosition({kPad + kIconWidth / 2 + float(parent.transform().childCount() - 1) * kStep, 0});
      rt->gameObject().AddComponent<eng::ui::Image>();
      rt->gameObject().AddComponent<eng::BoxCollider2D>()->size = {kIconWidth, 120};
      auto* item = rt->gameObject().AddComponent<ButtonItem>();
      item->LockImage = &Rect(rt, "Lock", {30, -40})->gameObject();
      return item;
    };
    ui->ArtPanel = album;
    ui->_LoobyUI->artAlbum = album;
    // Feeds the script by frame number, so a test can queue a whole gesture ahead and then just
    // run the frames.
    world.pollInput = [this] { script.Feed(world.input(), world.time().frameCount); };
  }
  void Open() {
    ui->ClickAlbum();
    Frames(2);  // the icon in the middle meets the selection area in the first frame's pass
  }
  // Brings icon `i` to the middle at once, as the row's snap leaves it.
  void Select(int i, int frames = 2) {
    // The false skips the glide. Tests that look into the lock's fade pass a single frame, so that
    // little of the fade has run when they start measuring.
    album->scrollSnap->GoToPage(i, false);
    Frames(frames);
  }
  // Fill amounts in piece order: 1 covers its part of the picture, 0 has uncovered it, and values
  // between are an uncovering under way.
  std::vector<float> Fills() const {
    std::vector<float> out;
    for (const auto& piece : album->UnHideButton) out.push_back(piece->PiceImage->fillAmount());
    return out;
  }
  std::vector<bool> Usable() const {
    std::vector<bool> out;
    for (const auto& piece : album->UnHideButton) out.push_back(piece->UnhideBtn->interactable());
    return out;
  }
  // Writes the store directly, without an advert: StorePieces(0, {0, 1}) sets "ID0PiceUnlock0" and
  // "ID0PiceUnlock1". Call it before the picture is selected, as the pieces are set from the store
  // at that moment.
  static void StorePieces(int picture, std::initializer_list<int> pieces) {
    for (int i : pieces) eng::Preferences::SetInt("ID" + std::to_string(picture) + "PiceUnlock" + std::to_string(i), 1);
  }
  // Both conditions are needed: a lock that is fading out is still active, and only its alpha
  // tells it from one that stays.
  bool LockShown() const { return album->LockFullArt->gameObject().activeSelf() && album->LockFullArt->alpha() > 0.99f; }
  // Gives -1 while no icon is selected, which matches no picture's ID.
  int Shown() const { return album->Current() ? album->Current()->item.ID : -1; }
  const eng::ui::Sprite* Picture() const { return album->FullArtImage->sprite.get(); }
  const eng::ui::Sprite* Sprite(int i) const {
    return eng::ui::UiModule::Get().spriteAtlas()->Find("art" + std::to_string(i)).get();
  }

  eng::ui::RectTransform* screen = nullptr;
  eng::ui::RectTransform* view = nullptr;
  eng::ui::RectTransform* content = nullptr;
  ArtAlbumManager* album = nullptr;
  eng::ScriptedInput script;
};

TEST_F(AlbumTest, OpensOnTheIconInTheMiddleWithOneButtonPerPictureAndGoesBack) {
  // Won before the opening, so the button built for picture 1 has to take its state from the
  // store.
  hp->UnlockArtID(1);
  Open();
  EXPECT_TRUE(Active(album));
  EXPECT_TRUE(gm->_isShowPopup);
  ASSERT_EQ(album->buttons.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(album->buttons[std::size_t(i)]->item.ID, i);
    EXPECT_EQ(album->buttons[std::size_t(i)]->IsUnlock, i == 1);
    EXPECT_EQ(album->buttons[std::size_t(i)]->LockImage->activeSelf(), i != 1);
  }
  EXPECT_EQ(Shown(), 0);
  EXPECT_EQ(Picture(), Sprite(0));
  EXPECT_TRUE(LockShown());
  album->Btn_Back->onClick.Invoke();
  // The pop-up flag drops at once, with no frame run; the screen itself is given 0.4 s to go.
  EXPECT_FALSE(gm->_isShowPopup);
  Seconds(0.4f);
  EXPECT_FALSE(Active(album));
}

TEST_F(AlbumTest, OnlyAWatchedAdvertUncoversAPieceOfThePictureShown) {
  struct Case {
    FakeAds::Rewarded outcome;
    bool uncovers;
  };
  Open();
  // The watched advert comes last because it changes the store for good: piece 2 is then uncovered
  // and its button unusable, so a later case could not start from a covered piece.
  for (Case c : {Case{FakeAds::Rewarded::None, false}, Case{FakeAds::Rewarded::ClosedEarly, false},
                 Case{FakeAds::Rewarded::Watched, true}}) {
    ads->rewarded = c.outcome;
    album->UnHideButton[2]->UnhideBtn->onClick.Invoke();
    // The request is recorded whatever its outcome, even when there is no advert to show.
    EXPECT_EQ(ads->rewardedRequests.back().type, "Unlock_Image");
    Seconds(0.4f);
    EXPECT_EQ(hp->IsPiceUnlock(0, 2), c.uncovers) << int(c.outcome);
    EXPECT_FLOAT_EQ(Fills()[2], c.uncovers ? 0.0f : 1.0f);
    EXPECT_EQ(Usable()[2], !c.uncovers);
  }
  EXPECT_EQ(Fills(), (std::vector<float>{1, 1, 0, 1}));
  // The piece is stored under the picture shown, 0, and not under its neighbour.
  EXPECT_FALSE(hp->IsPiceUnlock(1, 2));
  // Three presses leave one eligible event between them.
  EXPECT_EQ(AttributionCount("af_rewarded_ad_eligible"), 1);
}

TEST_F(AlbumTest, EveryPieceUncoveredPlaysTheEffectButThePictureKeepsItsLock) {
  eng::LogCapture log;
  ads->rewarded = FakeAds::Rewarded::Watched;
  Open();
  // Out of order and with piece 1 left for last, so the effect has to depend on how many pieces
  // are uncovered and not on reaching the last index.
  for (int i : {3, 0, 2}) album->UnHideButton[std::size_t(i)]->OnClickUnHide();
  EXPECT_EQ(log.Count("Unlock confesti"), 0);
  album->UnHideButton[1]->OnClickUnHide();
  EXPECT_EQ(log.Count("Unlock confesti"), 1);
  Seconds(0.5f);
  EXPECT_EQ(Fills(), (std::vector<float>{0, 0, 0, 0}));
  // Pieces and the win are stored apart: four uncovered pieces do not make the picture won, so
  // neither the lock nor the button's state changes.
  EXPECT_FALSE(hp->IsArtUnlocked(0));
  EXPECT_FALSE(album->buttons[0]->IsUnlock);
  EXPECT_TRUE(LockShown());
  // Seen again later, it still wears its lock over the uncovered picture.
  Select(1);
  Select(0);
  Seconds(0.5f);
  EXPECT_TRUE(LockShown());
  EXPECT_EQ(Fills(), (std::vector<float>{0, 0, 0, 0}));
}

TEST_F(AlbumTest, AWonPictureFadesInWithoutTheLock) {
  hp->UnlockArtID(1);
  Open();
  ASSERT_TRUE(LockShown());
  Select(1, 1);
  EXPECT_EQ(Shown(), 1);
  // Far enough in for the fade to have begun and short of its end. The alpha bounds of 0.05 and
  // 0.95 leave room for frame timing.
  Seconds(0.12f);
  EXPECT_TRUE(album->LockFullArt->gameObject().activeSelf());
  EXPECT_GT(album->LockFullArt->alpha(), 0.05f);
  EXPECT_LT(album->LockFullArt->alpha(), 0.95f);
  Seconds(0.3f);
  EXPECT_FALSE(album->LockFullArt->gameObject().activeSelf());
  EXPECT_EQ(Picture(), Sprite(1));
  // Scrolled on to a picture not won while that fade ran: its lock stays on.
  Select(0);
  Select(1, 1);
  Seconds(0.1f);
  // Selected about 0.1 s into picture 1's fade. The half second that follows is longer than the
  // whole fade, so one left running would have hidden the lock by then.
  Select(2, 1);
  Seconds(0.5f);
  EXPECT_EQ(Shown(), 2);
  EXPECT_TRUE(LockShown());
  EXPECT_EQ(Picture(), Sprite(2));
}

TEST_F(AlbumTest, SelectingAnotherPictureCoversEveryPieceThenUncoversItsStoredOnes) {
  // Stored before the opening, since picture 0 is selected as soon as the album shows.
  StorePieces(0, {0, 1});
  StorePieces(2, {1, 3});
  Open();
  Seconds(0.4f);
  EXPECT_EQ(Fills(), (std::vector<float>{0, 0, 1, 1}));
  EXPECT_EQ(Usable(), (std::vector<bool>{false, false, true, true}));
  Select(1);
  // Covering is immediate: two frames after the selection every fill is back at 1. Uncovering is
  // animated, which is why the other checks wait 0.4 s first.
  EXPECT_EQ(Fills(), (std::vector<float>{1, 1, 1, 1}));
  EXPECT_EQ(Usable(), (std::vector<bool>{true, true, true, true}));
  Select(2);
  Seconds(0.4f);
  EXPECT_EQ(Fills(), (std::vector<float>{1, 0, 1, 0}));
  EXPECT_EQ(Usable(), (std::vector<bool>{true, false, true, false}));
  // A piece still uncovering when the picture changes does not carry its uncovering over.
  ads->rewarded = FakeAds::Rewarded::Watched;
  album->UnHideButton[0]->OnClickUnHide();
  // Three frames leave piece 0 partly uncovered. Its unlock is already stored for picture 2, so
  // the change of picture may drop the animation but not the piece.
  Frames(3);
  Select(1);
  Seconds(0.4f);
  EXPECT_EQ(Fills(), (std::vector<float>{1, 1, 1, 1}));
  EXPECT_TRUE(hp->IsPiceUnlock(2, 0));
  EXPECT_FALSE(hp->IsPiceUnlock(1, 0));
}

struct SnapCase {
  // A negative value pulls the row to the right, against its start.
  float pulled;  // steps the finger pulls the row left
  int shown;
};

class AlbumRowSnaps : public AlbumTest, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(AlbumRowSnaps, ADragEndsWithTheNearestIconInTheMiddleAndItsPictureShown) {
  const SnapCase c = GetParam();
  Open();
  // Screen points: the canvas halves the 1080-wide reference on the 540-wide screen.
  const eng::Vec2 at = view->ScreenRect().center();
  // For 0.7 steps: 0.7 * 150 = 105 canvas units, or 52.5 pixels, and negative because a pull to
  // the left lowers x.
  const float dx = -c.pulled * kStep * 0.5f;
  // The first move goes 12 pixels against the pull, which starts the drag; the pull then runs its
  // full dx from there. For 0.7 that is from at.x + 12 to at.x - 40.5.
  const float start = at.x - std::copysign(12.0f, dx);  // past the drag threshold
  // Counted from the coming frame, since the input of the current one has already been polled.
  long f = world.time().frameCount + 1;
  script.Down(f, at);
  script.Move(f + 1, {start, at.y});
  for (int i = 1; i <= 20; ++i) script.Move(f + 1 + i, {start + dx * float(i) / 20, at.y});
  // The last move is on frame f + 21, so the finger rests for 28 frames before it lifts. The row
  // is then let go without speed, and its position alone decides the snap.
  script.Up(f + 50, {start + dx, at.y});
  Frames(52);
  Seconds(1);
  EXPECT_EQ(album->scrollSnap->currentPage(), c.shown);
  EXPECT_NEAR(content->anchoredPosition().x, -kStep * float(c.shown), 1.0f);
  EXPECT_EQ(Shown(), c.shown);
  EXPECT_EQ(Picture(), Sprite(c.shown));
}

// Pulls are in steps from icon 0: 0.7 and 1.4 both round to 1, and 1.8 to 2. A pull of 4 steps or
// of -0.6 runs past an end and settles on the last or the first icon.
INSTANTIATE_TEST_SUITE_P(Pulls, AlbumRowSnaps,
                         ::testing::Values(SnapCase{0.3f, 0}, SnapCase{0.7f, 1}, SnapCase{1.4f, 1}, SnapCase{1.8f, 2},
                                           SnapCase{4.0f, 2}, SnapCase{-0.6f, 0}));

// The gift pop-up's collection, with the album awake (it wakes on its first opening).
TEST_F(AlbumTest, TheGiftsCollectionUnlocksTheAlbumsButtonAndOnlyThePictureShownLosesItsLock) {
  Open();
  // Closed again, but awake now: its buttons exist and picture 0 stays the one selected, which the
  // collections below depend on.
  album->Btn_Back->onClick.Invoke();
  Seconds(0.4f);
  eng::ui::RectTransform* rt = Stretch("Gift");
  rt->gameObject().SetActive(false);
  // Only the collect button is wired, as Collection() is called directly and the pop-up is never
  // opened here.
  GiftPopup* gift = rt->gameObject().AddComponent<GiftPopup>();
  gift->Btn_CollectIt = NewButton(rt, "Collect", {0, -300});
  ui->_GiftPopup = gift;
  // Picture 1 first, while the lock over picture 0 must stay; then picture 0 itself, whose
  // collection takes the lock away.
  for (int id : {1, 0}) {
    SCOPED_TRACE(id);
    ui->_LoobyUI->CurrentIDArt = id;
    gift->Collection();
    Seconds(0.4f);
    EXPECT_TRUE(album->buttons[std::size_t(id)]->IsUnlock);
    EXPECT_FALSE(album->buttons[std::size_t(id)]->LockImage->activeSelf());
    // The closed album is inactive as a whole, so only the lock's own flag can tell the two cases
    // apart.
    EXPECT_EQ(album->LockFullArt->gameObject().activeSelf(), id != 0);  // picture 0 is the one shown
  }
  ui->ClickAlbum();
  Seconds(0.5f);
  EXPECT_EQ(Shown(), 0);
  EXPECT_FALSE(album->LockFullArt->gameObject().activeSelf());
}

}  // namespace
