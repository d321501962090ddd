#pragma once
// How a surface is shaded. Materials are shared (MaterialRef); renderers that share one material
// and one mesh are drawn together, so keep one material per look rather than one per object.
#include <memory>
#include <string>

#include "eng/core/Math.h"
#include "eng/render/Texture.h"

namespace eng {

enum class Shading {
  Toon,     // soft two-tone light with a rim: characters and props
  Lambert,  // smooth diffuse with a rim: roads, water, scenery
  Unlit,    // colour (and emission) only
};

enum class BlendMode {
  Opaque,
  Transparent,  // alpha blended, drawn back to front after the opaque pass (glass)
  Additive,     // glows, sparks
};

struct Material {
  std::string name;
  Vec4 color{1, 1, 1, 1};  // straight RGBA 0..1; alpha matters for Transparent
  TextureRef texture;      // multiplied with colour; null for none
  Vec3 emission{0, 0, 0};  // added after lighting, linear 0..1
  Shading shading = Shading::Toon;
  BlendMode blend = BlendMode::Opaque;
  float rimStrength = 0.35f;  // 0 turns the rim light off
  bool doubleSided = false;
  /// Draws this material without fog (sky props, UI-like world objects).
  bool ignoreFog = false;
};

using MaterialRef = std::shared_ptr<Material>;

/// A fresh shared material (a convenience for designated initialisers).
inline MaterialRef MakeMaterial(Material m) { return std::make_shared<Material>(std::move(m)); }

}  // namespace eng
