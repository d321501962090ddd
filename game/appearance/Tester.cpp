#include "appearance/Tester.h"

#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/input/Input.h"
#include "eng/platform/Screen.h"
#include "eng/render/RenderModule.h"
#include "eng/resources/Resources.h"
#include "progress/Helper.h"

std::vector<Tester::Button> Tester::Buttons() {
  std::vector<Button> buttons;
  const std::vector<Item>& outfits = HP()->Data.ClotherList.Items;
  for (size_t i = 0; i < outfits.size(); ++i) {
    const std::string& path = outfits[i].ClotherObject;
    size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    buttons.push_back({{0, kButtonHeight * static_cast<float>(i), kButtonWidth, kButtonHeight}, name});
  }
  return buttons;
}

void Tester::Press(int index) {
  const std::vector<Item>& outfits = HP()->Data.ClotherList.Items;
  if (index < 0 || index >= static_cast<int>(outfits.size())) return;
  if (current) {
    current->SetActive(false);
    eng::Destroy(current.Get());
  }
  current = nullptr;
  eng::Prefab prefab = eng::Resources::Load(outfits[static_cast<size_t>(index)].ClotherObject);
  if (!prefab || !avatar) {
    eng::Log::Warning("Tester: cannot put on outfit ", index, prefab ? " (no avatar)" : " (no template)");
    return;
  }
  eng::Transform& skeleton = avatar->transform();
  current = stitcher.Stitch(eng::Instantiate(prefab, skeleton.position(), skeleton.rotation()), avatar);
}

void Tester::LateUpdate() {
  std::vector<Button> buttons = Buttons();
  const float screenHeight = static_cast<float>(eng::Screen::height());
  if (eng::Input::GetMouseButtonDown(0)) {
    eng::Vec2 mouse = eng::Input::mousePosition();
    eng::Vec2 fromTop{mouse.x, screenHeight - mouse.y};
    for (size_t i = 0; i < buttons.size(); ++i) {
      const eng::Vec4& r = buttons[i].rect;
      if (fromTop.x >= r.x && fromTop.x < r.x + r.z && fromTop.y >= r.y && fromTop.y < r.y + r.w) {
        Press(static_cast<int>(i));
        break;
      }
    }
  }

  eng::RenderModule* render = eng::World::Current().FindModule<eng::RenderModule>();
  if (!render || buttons.empty()) return;
  list_.Clear();
  auto quad = [this, screenHeight](eng::Vec4 r, eng::Vec4 colour) {
    auto base = static_cast<std::uint32_t>(list_.vertices.size());
    float top = screenHeight - r.y, bottom = screenHeight - r.y - r.w;
    list_.vertices.push_back({{r.x, bottom}, {0, 1}, colour});
    list_.vertices.push_back({{r.x + r.z, bottom}, {1, 1}, colour});
    list_.vertices.push_back({{r.x + r.z, top}, {1, 0}, colour});
    list_.vertices.push_back({{r.x, top}, {0, 0}, colour});
    for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) list_.indices.push_back(base + k);
  };
  for (size_t i = 0; i < buttons.size(); ++i) {
    const eng::Vec4& r = buttons[i].rect;
    quad(r, {0.35f, 0.25f, 0.45f, 0.9f});
    quad({r.x + 1, r.y + 1, r.z - 2, r.w - 2}, current ? eng::Vec4{1.0f, 0.86f, 0.93f, 0.95f} : eng::Vec4{0.93f, 0.9f, 1.0f, 0.95f});
  }
  list_.commands.push_back({.texture = nullptr, .firstIndex = 0, .indexCount = static_cast<std::uint32_t>(list_.indices.size())});
  render->SubmitUi(list_);
}
