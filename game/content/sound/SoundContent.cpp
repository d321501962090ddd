/*
 * Makes the game's clips in two batches and hands them out through shared futures. StartMaking
 * sets up both futures, then runs the making on a worker thread, or on the spot in the browser.
 * Ready polls a batch without blocking, while Sounds blocks until the batch is there. Assign then
 * gives the sound manager whatever clips a batch holds, so the two can be assigned at different
 * times.
 */
#include "content/sound/SoundContent.h"

#include <future>
#include <memory>
#include <mutex>
#include <thread>

#include "core/SoundLightManager.h"

namespace content::sound {

namespace {

struct Maker {
  std::once_flag started;
  std::shared_future<GameSounds> first, rest;
  std::thread worker;
  // A std::thread destroyed while still joinable terminates the program, so exit waits here for a
  // worker that is still busy.
  ~Maker() {
    if (worker.joinable()) worker.join();
  }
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
  // Callers that arrive during the first call wait here until it returns, so Sounds finds both
  // futures set.
  std::call_once(m.started, [&m] {
    // The promises are shared with the lambda, so they outlive this block while the worker runs.
    auto first = std::make_shared<std::promise<GameSounds>>();
    auto rest = std::make_shared<std::promise<GameSounds>>();
    m.first = first->get_future().share();
    m.rest = rest->get_future().share();
    auto make = [first, rest] {
      GameSounds a;
      MakeMusic(a, MusicPart::Loading);
      MakeEffects(a);
      first->set_value(std::move(a));
      GameSounds b;
      MakeMusic(b, MusicPart::Rest);
      rest->set_value(std::move(b));
    };
#ifdef __EMSCRIPTEN__
    // In the browser a worker that writes (a log line, a file) waits for the page's thread,
    // so the page's thread must never wait for the worker: the clips are made here at once.
    make();
#else
    m.worker = std::thread(make);
#endif
  });
}

bool Ready(Batch batch) {
  const std::shared_future<GameSounds>& f = batch == Batch::First ? M().first : M().rest;
  // Waiting on a future that was never set is undefined, so valid() must come first.
  return f.valid() && f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

const GameSounds& Sounds(Batch batch) {
  StartMaking();
  return (batch == Batch::First ? M().first : M().rest).get();
}

void Assign(SoundLightManager& m, const GameSounds& s) {
  auto give = [](eng::AudioClipRef& to, const eng::AudioClipRef& from) {
    if (from) to = from;
  };
  give(m.LoadingBG, s.LoadingBG);
  give(m.RunBG, s.RunBG);
  give(m.PlayBG, s.PlayBG);
  give(m.ShopBG, s.ShopBG);
  give(m.LobbyBG, s.LobbyBG);
  give(m.Win, s.Win);
  give(m.OufitChange, s.OufitChange);
  give(m.Bounce, s.Bounce);
  give(m.DyeHair, s.DyeHair);
  give(m.Pop, s.Pop);
  give(m.Boing, s.Boing);
  give(m.Butt, s.Butt);
  give(m.Click, s.Click);
  give(m.Eat, s.Eat);
  give(m.EatJunk, s.EatJunk);
  give(m.GlassBreak, s.GlassBreak);
  give(m.Coin, s.Coin);
  give(m.Lose, s.Lose);
  give(m.Typing, s.Typing);
}

}  // namespace content::sound
