/*
 * Makes the girls' materials on request and keeps them in one cache keyed by name, so equal
 * requests share one material. The public functions look up a slot, fill it if it is empty and
 * return it. ApplyGirlColours uses them to fill the game manager's skin and hair tables, picking
 * by each entry's colour tag and not by its place in the table.
 */
#include "content/girl/GirlPalette.h"

#include <map>

#include "content/girl/GirlFace.h"
#include "core/GameManager.h"

namespace content::girl {

namespace {

struct Tone {
  eng::Vec4 body;
  eng::Vec4 gate;
};

Tone ToneOf(SkinColorTag tag) {
  switch (tag) {
    case SkinColorTag::Dark: return {{0.74f, 0.50f, 0.36f, 1}, {0.66f, 0.42f, 0.30f, 1}};
    case SkinColorTag::Normal: return {{1.00f, 0.80f, 0.68f, 1}, {1.00f, 0.70f, 0.56f, 1}};
    case SkinColorTag::Light: return {{1.00f, 0.90f, 0.86f, 1}, {1.00f, 0.93f, 0.92f, 1}};
  }
  return {};
}

eng::Vec4 HairTone(HairColorTag tag) {
  switch (tag) {
    case HairColorTag::Color1: return {1.00f, 0.52f, 0.72f, 1};  // candy pink
    case HairColorTag::Color2: return {0.52f, 0.70f, 1.00f, 1};  // sky blue
    case HairColorTag::Color3: return {1.00f, 0.84f, 0.42f, 1};  // honey blonde
  }
  return {1, 1, 1, 1};
}

const char* SkinName(SkinColorTag tag) {
  return tag == SkinColorTag::Dark ? "Dark" : tag == SkinColorTag::Normal ? "Normal" : "Light";
}

// Returns the slot itself, empty on first use, so the caller can fill it in place. A std::map does
// not move its entries on insertion, which keeps the reference good while other materials are
// made. All kinds share this map, hence the prefixes on the keys.
eng::MaterialRef& Cached(const std::string& key) {
  static std::map<std::string, eng::MaterialRef> cache;
  return cache[key];
}

}  // namespace

eng::MaterialRef SkinMaterial(SkinColorTag tag) {
  eng::MaterialRef& m = Cached(std::string("Skin_") + SkinName(tag));
  if (!m) m = eng::MakeMaterial({.name = std::string("Skin_") + SkinName(tag), .color = ToneOf(tag).body, .rimStrength = 0.42f});
  return m;
}

eng::MaterialRef SkinGateMaterial(SkinColorTag tag) {
  eng::MaterialRef& m = Cached(std::string("SkinGate_") + SkinName(tag));
  if (!m) {
    eng::Vec4 c = ToneOf(tag).gate;
    // The gate glows with 12% of its own colour: for Normal, about (0.12, 0.084, 0.067) is added
    // as emission.
    m = eng::MakeMaterial({.name = std::string("SkinGate_") + SkinName(tag), .color = c,
                           .emission = eng::Vec3(c) * 0.12f, .rimStrength = 0.6f});
  }
  return m;
}

eng::MaterialRef HairMaterial(HairColorTag tag) {
  // Numbered from the tag's integer value plus one, so value 0 becomes "Hair_1".
  std::string name = "Hair_" + std::to_string(static_cast<int>(tag) + 1);
  eng::MaterialRef& m = Cached(name);
  if (!m) m = eng::MakeMaterial({.name = name, .color = HairTone(tag), .rimStrength = 0.5f, .doubleSided = true});
  return m;
}

eng::MaterialRef TemplateHairMaterial() {
  eng::MaterialRef& m = Cached("Hair_Template");
  if (!m) m = eng::MakeMaterial({.name = "Hair_Template", .color = {0.52f, 0.31f, 0.22f, 1}, .rimStrength = 0.5f, .doubleSided = true});
  return m;
}

eng::MaterialRef FaceMaterial() {
  eng::MaterialRef& m = Cached("Face");
  if (!m)
    m = eng::MakeMaterial({.name = "Face", .color = {1, 1, 1, 1}, .texture = FaceTexture(),
                           .blend = eng::BlendMode::Transparent, .rimStrength = 0.0f});
  return m;
}

eng::MaterialRef Cloth(const std::string& name, eng::Vec4 color, bool doubleSided) {
  // Only the name is the key. The first call for a name fixes its colour and sidedness; a later
  // call with other values gets the first material back.
  eng::MaterialRef& m = Cached("Cloth_" + name);
  if (!m) m = eng::MakeMaterial({.name = name, .color = color, .rimStrength = 0.35f, .doubleSided = doubleSided});
  return m;
}

void ApplyGirlColours(GameManager& gm) {
  // Taken by reference, so the manager's own entries are changed.
  for (Skin& skin : gm.SkinColor) {
    skin.material = SkinMaterial(skin.colorTag);
    skin.GateMaterial = SkinGateMaterial(skin.colorTag);
  }
  for (::HairColor& hair : gm.HairColor) hair.material = HairMaterial(hair.colorTag);
}

}  // namespace content::girl
