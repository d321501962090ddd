#pragma once
// The UI of a world: lays out every canvas (after Update, and again before drawing) and builds
// the frame's 2D draw list after the 3D scene, canvases by sort order, each in hierarchy order.
// It owns the default fonts and the default sprite atlas.
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "eng/core/Ref.h"
#include "eng/core/World.h"
#include "eng/platform/Paths.h"
#include "eng/render/DrawList2D.h"
#include "eng/ui/Font.h"
#include "eng/ui/Sprite.h"

namespace eng::ui {

class Canvas;
class Graphic;

struct RaycastHit {
  GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
};

class UiModule final : public WorldModule {
 public:
  /// The current world's UI module (created on first use).
  static UiModule& Get();
  UiModule();
  ~UiModule() override;

  /// After the 3D renderer (RenderModule::kOrder) in every phase.
  int Order() const override { return 110; }
  void AfterUpdate() override { Layout(); }
  void Render() override;

  /// Sizes and places every UI object of every active canvas now.
  void Layout();
  /// Builds the draw list from the current layout now and returns it.
  const DrawList2D& BuildDrawList();
  /// The list the last Render (or BuildDrawList) made; valid until the next one. Render hands
  /// it to the world's RenderModule when there is one.
  const DrawList2D& LastDrawList() const { return drawList_; }

  /// Every raycast target under `screen` pixels, topmost first.
  std::vector<RaycastHit> RaycastAll(Vec2 screen) const;

  /// The default faces; loaded on first use from Paths::FontFile (the installed fonts, else the system's).
  FontRef DefaultFont(bool bold = false);
  /// Changes where the default faces come from; takes effect for labels drawn from now on.
  void SetFontPaths(std::string regular, std::string bold);
  /// The atlas text labels search for inline sprites.
  const std::shared_ptr<SpriteAtlas>& spriteAtlas() const { return atlas_; }
  /// Replaces the atlas; null makes a fresh empty one. Labels look it up when they next lay out.
  void SetSpriteAtlas(std::shared_ptr<SpriteAtlas> atlas);

  /// Active root canvases, lowest sort order first.
  std::vector<Canvas*> SortedCanvases() const;

  // Used by Canvas.
  void Register(Canvas* canvas);
  void Unregister(Canvas* canvas);
  /// Logs `message` as a warning the first time `key` is seen in this world.
  void WarnOnce(const std::string& key, const std::string& message);
  /// Bumped whenever the default fonts change, so labels know to lay out again.
  int fontGeneration() const { return fontGeneration_; }

 private:
  std::vector<Ref<Canvas>> canvases_;
  DrawList2D drawList_;
  std::string fontPath_ = Paths::FontFile("DejaVuSans.ttf");
  std::string boldPath_ = Paths::FontFile("DejaVuSans-Bold.ttf");
  FontRef regular_, bold_;
  std::shared_ptr<SpriteAtlas> atlas_;
  std::unordered_set<std::string> warned_;
  int fontGeneration_ = 0;
};

}  // namespace eng::ui
