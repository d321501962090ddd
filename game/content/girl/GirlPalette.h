#pragma once
// The girls' materials: skins, hair colours, the face, underwear and cloth. Each look is one
// shared material, made on first use and kept for the process.
#include <string>

#include "core/HairColorTag.h"
#include "core/SkinColorTag.h"
#include "eng/core/Math.h"
#include "eng/render/Material.h"

class GameManager;

namespace content::girl {

eng::MaterialRef SkinMaterial(SkinColorTag tag);
/// The frame of a skin gate that turns her this colour.
eng::MaterialRef SkinGateMaterial(SkinColorTag tag);
eng::MaterialRef HairMaterial(HairColorTag tag);
/// The colour hair styles come in before any dye.
eng::MaterialRef TemplateHairMaterial();
/// The painted face (eyes, smile, blush), drawn over the head.
eng::MaterialRef FaceMaterial();
/// A toon cloth of `color`, shared by name.
eng::MaterialRef Cloth(const std::string& name, eng::Vec4 color, bool doubleSided = false);

/// Colours of the girls' clothes and props.
namespace pastel {
inline constexpr eng::Vec4 kPink{1.00f, 0.62f, 0.76f, 1};
inline constexpr eng::Vec4 kHotPink{1.00f, 0.40f, 0.62f, 1};
inline constexpr eng::Vec4 kMint{0.56f, 0.92f, 0.78f, 1};
inline constexpr eng::Vec4 kSky{0.58f, 0.78f, 1.00f, 1};
inline constexpr eng::Vec4 kDenim{0.45f, 0.60f, 0.92f, 1};
inline constexpr eng::Vec4 kButter{1.00f, 0.90f, 0.48f, 1};
inline constexpr eng::Vec4 kLilac{0.76f, 0.64f, 1.00f, 1};
inline constexpr eng::Vec4 kRose{0.95f, 0.38f, 0.55f, 1};
inline constexpr eng::Vec4 kCoral{1.00f, 0.52f, 0.45f, 1};
inline constexpr eng::Vec4 kAqua{0.36f, 0.86f, 0.92f, 1};
inline constexpr eng::Vec4 kNavy{0.24f, 0.28f, 0.55f, 1};
inline constexpr eng::Vec4 kWhite{0.98f, 0.97f, 0.99f, 1};
inline constexpr eng::Vec4 kRed{0.92f, 0.25f, 0.35f, 1};
inline constexpr eng::Vec4 kBrown{0.50f, 0.32f, 0.24f, 1};
inline constexpr eng::Vec4 kGold{1.00f, 0.80f, 0.35f, 1};
inline constexpr eng::Vec4 kPeach{1.00f, 0.78f, 0.62f, 1};
}  // namespace pastel

/// Gives the flow manager's colour tables their materials (body, gate, hair), matched by
/// colour tag; the effect colours stay as the tunables set them.
void ApplyGirlColours(GameManager& gm);

}  // namespace content::girl
