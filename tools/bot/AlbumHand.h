#pragma once
// The bot's visits to the album: when the lobby's album button shows (its first-time hint may
// open the album instead), now and then it goes in, uncovers a piece of the picture in the
// middle with a rewarded advert, taps the next icon so the row brings that picture in, uncovers
// one of its pieces too, and goes back to the lobby. The advert hand watches or closes the
// adverts; a closed one uncovers nothing.
#include "eng/input/Input.h"

namespace eng::ui {
class Button;
}
class ArtAlbumManager;

namespace bot {

class AlbumHand {
 public:
  /// Taps for this frame; true while a visit goes on (the lobby's swipe waits for it).
  bool Act(long frame, eng::ScriptedInput& script);
  int visits() const { return visits_; }
  int uncovered() const { return uncovered_; }  // pieces the visits' adverts uncovered
  int browsed() const { return browsed_; }      // taps on an icon that brought its picture in

  static constexpr int kLevelsBetweenVisits = 4;

 private:
  void Tap(eng::ui::Button& button, long frame, eng::ScriptedInput& script);
  bool TapCoveredPiece(ArtAlbumManager& album, long frame, eng::ScriptedInput& script);
  int Uncovered(ArtAlbumManager& album) const;  // stored pieces of the picture shown

  int step_ = -1;           // -1 outside; 0.. the visit's steps
  long nextAt_ = -1;        // frame of the next step
  long shownSince_ = -1;    // frame the lobby's album button showed from
  int lastVisitLevel_ = -1000;
  int before_ = 0;          // uncovered pieces before the last piece tap
  const void* shownBefore_ = nullptr;
  int visits_ = 0, uncovered_ = 0, browsed_ = 0;
};

}  // namespace bot
