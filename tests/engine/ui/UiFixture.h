#pragma once
// A world with one canvas on a screen of a chosen size, and helpers to place boxes and to feed
// a scripted finger.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/core/GameObject.h"
#include "eng/core/World.h"
#include "eng/input/Input.h"
#include "eng/platform/Screen.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/UiModule.h"

namespace uitest {

struct BoxLayout {
  eng::Vec2 anchorMin{0.5f, 0.5f};
  eng::Vec2 anchorMax{0.5f, 0.5f};
  eng::Vec2 pivot{0.5f, 0.5f};
  eng::Vec2 position{0, 0};
  eng::Vec2 size{100, 100};
};

class UiFixture : public ::testing::Test {
 protected:
  // The reference resolution, so one canvas unit is one screen pixel unless a test says otherwise.
  explicit UiFixture(int w = 1080, int h = 1920) {
    eng::Screen::Set(w, h);
    world.pollInput = [this] { script.Feed(world.input(), world.time().frameCount); };
    canvas = MakeCanvas("Canvas", 0);
  }
  ~UiFixture() override { eng::Screen::Set(540, 960); }

  eng::ui::Canvas* MakeCanvas(const std::string& name, int sortingOrder) {
    auto* go = eng::GameObject::Create(name);
    auto* c = go->AddComponent<eng::ui::Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
  }
  eng::ui::RectTransform& root() { return canvas->rectTransform(); }

  eng::ui::RectTransform* Box(eng::ui::RectTransform* parent, const BoxLayout& s, const std::string& name = "box") {
    auto* rt = eng::ui::CreateUiObject(name, parent ? parent : &root());
    rt->SetAnchors(s.anchorMin, s.anchorMax);
    rt->SetPivot(s.pivot);
    rt->SetSizeDelta(s.size);
    rt->SetAnchoredPosition(s.position);
    return rt;
  }

  eng::ui::UiModule& ui() { return eng::ui::UiModule::Get(); }
  void Frame(float dt = 1.0f / 60.0f) { world.Frame(dt); }
  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) world.Frame(dt);
  }
  long NextFrame() const { return const_cast<eng::World&>(world).time().frameCount + 1; }

  eng::World world;
  eng::ScriptedInput script;
  eng::ui::Canvas* canvas = nullptr;
};

}  // namespace uitest
