#pragma once
// LoobyUI: the screen before a run. It picks the picture the gift works towards, opens the gift
// pop-up at most once per level, offers the shop and album hints at their levels and starts the
// run.
#include <cstdint>

#include "eng/core/Ref.h"
#include "ui/UIController.h"

class ArtAlbumManager;

class LoobyUI : public UIController {
 public:
  std::int32_t CurrentIDArt = 0;      // the picture the gift pop-up works towards; -1: all won
  eng::Ref<ArtAlbumManager> artAlbum;  // set by the scene author

  /// The lobby's play action: starts the run and closes the lobby.
  void LetPlay();

  static constexpr int kFirstGiftLevel = 4;  // stored level

 protected:
  void OnEnable() override;
};
