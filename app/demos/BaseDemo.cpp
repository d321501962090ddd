// The game scene entered into the base the way a won level enters it (the win panel's
// collection), from a save that has come so far, with the man walked by the bot's base hand
// (joystick touches only). Its frames in the base are the ones --measure counts.
//   base         the third level's base: the tutorial line, the first spot paid with thrown
//                coins, its girl, its option panel held open a while, a toast, then the gate
//   base-kayak   three spots open: the kayak ride
//   base-fishing four spots open: the fishing pier's option panel, then fishing
//   base-cafe    every spot open: coffee at the café
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Demos.h"
#include "base/BaseManager.h"
#include "base/ManController.h"
#include "base/PLayGirlGame.h"
#include "base/SpeenCoinModul.h"
#include "base/StateSpeenCoin.h"
#include "bot/AdCloser.h"
#include "bot/BaseBot.h"
#include "content/Content.h"
#include "content/scenes/MasterScene.h"
#include "core/GameManager.h"
#include "eng/core/Component.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/Scene.h"
#include "eng/core/Time.h"
#include "eng/core/World.h"
#include "eng/physics/Rigidbody.h"
#include "eng/storage/Preferences.h"
#include "progress/Helper.h"
#include "ui/GameWinPanel.h"
#include "ui/InGameUI.h"
#include "ui/LoobyUI.h"
#include "ui/OptionPanel.h"
#include "ui/UIManager.h"

namespace demos {

namespace {

// How far the save has come: the stored level and the first `open` spots paid, each with a
// girl waiting.
struct Save {
  int level = 2;
  int open = 0;
};

// A girl for each open spot, dressed apart from her neighbours.
GirlBodyInformation SpotGirl(int i) {
  return {.GirlDressIndex = i % 6, .GirlHairIndex = (i * 2 + 1) % 6, .GirlFriendWeight = float(15 + (i * 17) % 50),
          .GirlSkinIndex = i % 3, .GirlHairColorIndex = i % 3};
}

void Prepare(GameManager& gm, Helper& store, const Save& save) {
  eng::Preferences::SetInt(std::string(Helper::LEVEL), save.level);
  for (int i = 0; i < save.open; ++i) {
    const auto game = static_cast<PLayGirlGame>(i);
    store.SetStateOfGame(game, StateSpeenCoin::Ready);
    store.SetPriceLeft(game, 0);
    store.HasMakeLove(game);
    gm.SaveGirlData(std::string(PLayGirlGameName(game)), SpotGirl(i));
  }
}

// On the game's first frame writes the save (the base reads it 2 s after the scene starts),
// then collects the win as the win panel's button would.
class CollectWin : public eng::Behaviour {
 public:
  Save save;
  float after = 2.1f;  // seconds of game time
  bool prepared = false, done = false;
  void Update() override {
    GameManager* gm = eng::FindObjectOfType<GameManager>();
    Helper* store = eng::FindObjectOfType<Helper>();
    if (!prepared && gm && store) {
      Prepare(*gm, *store, save);
      prepared = true;
    }
    if (done || eng::Time::time() < after) return;
    UIManager* ui = eng::FindObjectOfType<UIManager>();
    if (!gm || !ui || !ui->_InGameUI || !ui->_InGameUI->_GameWinPanel) return;
    done = true;
    if (ui->_LoobyUI) ui->_LoobyUI->_Active(false);
    ui->DisableBtn();
    gm->CurrentGameState = GameState::Win;
    ui->_InGameUI->_GameWinPanel->_Active(true);
    ui->_InGameUI->_GameWinPanel->OnClickNormalCollectCoin();
  }
};

DemoBuilder Build(Save save) {
  return [save](eng::Scene& scene) {
    content::RegisterAll();
    // The lobby reads these as it is built: the level, and its gift pop-up seen before the run.
    eng::Preferences::SetInt(std::string(Helper::LEVEL), save.level);
    for (int l = save.level; l <= save.level + 1; ++l) eng::Preferences::SetInt("Level" + std::to_string(l), 1);
    content::BuildMasterScene(scene);
    eng::GameObject::Create("Collect Win")->AddComponent<CollectWin>()->save = save;
  };
}

// The bot's base hand and its advert closer, fed before each frame; notes the moments worth a
// screenshot in the log.
class BaseHand {
 public:
  explicit BaseHand(bot::BaseAim aim) : walker_(script_, aim) {}

  bool Step(eng::World& world, long frame) {
    if (!gm_) gm_ = eng::FindObjectOfType<GameManager>();
    const bool covered = closer_.BeforeFrame(world, frame, script_);
    const bool inBase = gm_ && bot::BaseBot::InBase(*gm_);
    if (inBase && !began_) {
      walker_.Begin(*gm_, frame);
      began_ = true;
      arrived_ = frame;
    }
    // He looks round the island for a second before the first step.
    if (covered) walker_.LetGo(frame);
    else if (inBase && frame - arrived_ >= kLookFrames) walker_.Step(*gm_, frame);
    script_.Feed(world.input(), frame);
    if (began_) Note(inBase, frame);
    return inBase;
  }

 private:
  void Note(bool inBase, long frame) {
    ManController* man = gm_->SugarDaddy.Get();
    SpeenCoinModul* spot = man ? man->currentCoinModul.Get() : nullptr;
    UIManager* ui = Singleton<UIManager>::Instance();
    OptionPanel* panel = ui && ui->_InGameUI ? ui->_InGameUI->optionPanel.Get() : nullptr;
    std::string now = !inBase ? "lobby"
                      : !gm_->gameObject().activeSelf() ? "date " + (man ? man->parameter : std::string())
                      : panel && panel->gameObject().activeInHierarchy() ? "option panel"
                      : spot ? std::string("at ") + std::string(PLayGirlGameName(spot->gameType))
                      : man && man->rb && eng::Magnitude(man->rb->velocity()) > 0 ? std::string("walking")
                                                                                 : std::string("standing");
    if (now == last_) return;
    eng::Log::Info("base demo: ", now, " from frame ", frame);
    last_ = std::move(now);
  }

  eng::ScriptedInput script_;
  bot::AdCloser closer_{1};
  bot::BaseBot walker_;
  eng::Ref<GameManager> gm_;
  static constexpr long kLookFrames = 60;
  bool began_ = false;
  long arrived_ = 0;
  std::string last_;
};

DemoDriver Drive(bot::BaseAim aim) {
  auto hand = std::make_shared<BaseHand>(aim);
  return [hand](eng::World& world, long frame) { return hand->Step(world, frame); };
}

const DemoRegistration kBase("base", Build({.level = 2, .open = 0}), Drive({.optionFrames = 90}));
const DemoRegistration kKayak("base-kayak", Build({.level = 8, .open = 3}), Drive({.spot = PLayGirlGame::Kayak1}));
const DemoRegistration kFishing("base-fishing", Build({.level = 9, .open = 4}),
                                Drive({.spot = PLayGirlGame::Kayak2, .optionFrames = 30}));
const DemoRegistration kCafe("base-cafe", Build({.level = 20, .open = 13}), Drive({.spot = PLayGirlGame::Caffe, .optionFrames = 30}));

}  // namespace

}  // namespace demos
