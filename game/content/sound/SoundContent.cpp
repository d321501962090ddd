#include "content/sound/SoundContent.h"

#include <future>
#include <mutex>

#include "core/SoundLightManager.h"

namespace content::sound {

namespace {

struct Maker {
  std::once_flag started;
  std::shared_future<GameSounds> done;
};

Maker& M() {
  static Maker m;
  return m;
}

}  // namespace

std::vector<std::pair<eng::AudioClipRef, bool>> GameSounds::All() const {
  std::vector<std::pair<eng::AudioClipRef, bool>> out;
  for (const auto& c : {LoadingBG, RunBG, PlayBG, ShopBG, LobbyBG}) out.emplace_back(c, true);
  for (const auto& c : {Win, OufitChange, Bounce, DyeHair, Pop, Boing, Butt, Click, Eat, EatJunk, GlassBreak, Coin, Lose, Typing})
    out.emplace_back(c, false);
  return out;
}

GameSounds MakeSounds() {
  GameSounds s;
  MakeMusic(s, MusicPart::Loading);
  MakeEffects(s);
  MakeMusic(s, MusicPart::Rest);
  return s;
}

void StartMaking() {
  Maker& m = M();
  std::call_once(m.started, [&m] { m.done = std::async(std::launch::async, MakeSounds).share(); });
}

bool Ready() {
  Maker& m = M();
  return m.done.valid() && m.done.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

const GameSounds& Sounds() {
  StartMaking();
  return M().done.get();
}

void Assign(SoundLightManager& m, const GameSounds& s) {
  m.LoadingBG = s.LoadingBG;
  m.RunBG = s.RunBG;
  m.PlayBG = s.PlayBG;
  m.ShopBG = s.ShopBG;
  m.LobbyBG = s.LobbyBG;
  m.Win = s.Win;
  m.OufitChange = s.OufitChange;
  m.Bounce = s.Bounce;
  m.DyeHair = s.DyeHair;
  m.Pop = s.Pop;
  m.Boing = s.Boing;
  m.Butt = s.Butt;
  m.Click = s.Click;
  m.Eat = s.Eat;
  m.EatJunk = s.EatJunk;
  m.GlassBreak = s.GlassBreak;
  m.Coin = s.Coin;
  m.Lose = s.Lose;
  m.Typing = s.Typing;
}

}  // namespace content::sound
