#include "bot/AlbumHand.h"

#include "core/GameManager.h"
#include "core/Singleton.h"
#include "eng/core/GameObject.h"
#include "eng/ui/Button.h"
#include "eng/ui/RectTransform.h"
#include "progress/Helper.h"
#include "ui/ArtAlbumManager.h"
#include "ui/ButtonItem.h"
#include "ui/UIManager.h"
#include "ui/UnlockButton.h"

namespace bot {

namespace {

constexpr int kFinger = 8;         // a finger of its own
constexpr int kSettleFrames = 40;  // the row's glide and a piece's uncovering are over well within

bool Shows(const eng::ui::Button* b) { return b && b->gameObject().activeInHierarchy() && b->IsInteractable(); }

}  // namespace

void AlbumHand::Tap(eng::ui::Button& button, long frame, eng::ScriptedInput& script) {
  auto* rect = button.gameObject().GetComponent<eng::ui::RectTransform>();
  if (!rect) return;
  const eng::Vec2 at = rect->ScreenRect().center();
  script.Down(frame, at, kFinger);
  script.Up(frame + 2, at, kFinger);
}

int AlbumHand::Uncovered(ArtAlbumManager& album) const {
  Helper* store = Singleton<Helper>::Instance();
  ButtonItem* shown = album.Current();
  if (!store || !shown) return 0;
  int n = 0;
  for (std::size_t i = 0; i < album.UnHideButton.size(); ++i) n += store->IsPiceUnlock(shown->item.ID, int(i));
  return n;
}

bool AlbumHand::TapCoveredPiece(ArtAlbumManager& album, long frame, eng::ScriptedInput& script) {
  before_ = Uncovered(album);
  for (const eng::Ref<UnlockButton>& piece : album.UnHideButton)
    if (piece && Shows(piece->UnhideBtn.Get())) {
      Tap(*piece->UnhideBtn, frame, script);
      return true;
    }
  return false;
}

bool AlbumHand::Act(long frame, eng::ScriptedInput& script) {
  UIManager* ui = Singleton<UIManager>::Instance();
  Helper* store = Singleton<Helper>::Instance();
  if (!ui || !store) return false;
  ArtAlbumManager* album = ui->ArtPanel.Get();
  const bool open = album && album->gameObject().activeInHierarchy();

  if (!open) {
    if (step_ >= 0) step_ = -1;  // the visit ended
    const int level = store->GetLevel();
    // A pop-up over the lobby (the gift, a hint) goes first: its veil would take the tap.
    GameManager* gm = Singleton<GameManager>::Instance();
    const bool popup = gm && gm->_isShowPopup;
    if (popup || !Shows(ui->Btn_Album.Get()) || level - lastVisitLevel_ < kLevelsBetweenVisits) {
      shownSince_ = -1;
      return false;
    }
    if (shownSince_ < 0) shownSince_ = frame;
    if (frame - shownSince_ < kSettleFrames) return true;  // the lobby settles first, the swipe waits
    lastVisitLevel_ = level;
    Tap(*ui->Btn_Album, frame, script);
    nextAt_ = frame + 4;
    return true;
  }
  if (step_ < 0) {
    step_ = 0;
    ++visits_;
    lastVisitLevel_ = store->GetLevel();
    nextAt_ = frame + kSettleFrames;
  }
  if (frame < nextAt_) return true;

  // Steps: a piece of the picture in the middle (0), what it uncovered and a tap on the next
  // icon (1), a piece of the picture that brought in (2), what it uncovered (3); then back.
  switch (step_) {
    case 0: TapCoveredPiece(*album, frame, script); break;
    case 1: {
      uncovered_ += Uncovered(*album) - before_;
      shownBefore_ = album->Current();
      const int count = int(album->buttons.size());
      int next = 0;
      for (int i = 0; i < count; ++i)
        if (album->buttons[std::size_t(i)].Get() == album->Current()) next = (i + 1) % count;
      ButtonItem* icon = count > 0 ? album->buttons[std::size_t(next)].Get() : nullptr;
      if (auto* press = icon ? icon->gameObject().GetComponent<eng::ui::Button>() : nullptr) Tap(*press, frame, script);
      break;
    }
    case 2:
      browsed_ += album->Current() != shownBefore_;
      TapCoveredPiece(*album, frame, script);
      break;
    case 3: uncovered_ += Uncovered(*album) - before_; break;
    default:
      if (Shows(album->Btn_Back.Get())) Tap(*album->Btn_Back, frame, script);
      break;
  }
  ++step_;
  nextAt_ = frame + kSettleFrames;
  return true;
}

}  // namespace bot
