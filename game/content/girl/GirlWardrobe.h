#pragma once
// What a girl is made of and what she can wear: the body and underwear meshes, the outfits and
// hair styles of the shop, the roller skates and the umbrella, and the props she holds.
#include <functional>
#include <string>
#include <vector>

#include "eng/render/Material.h"
#include "eng/render/Mesh.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace content::girl {

/// A skinned piece worn over the skeleton, built on first use and shared.
struct Wearable {
  std::string name;  // the prefab's name (last part of its path) and its mesh object's name
  std::function<eng::MeshRef()> mesh;
  std::function<std::vector<eng::MaterialRef>()> materials;
};

/// The body: skin (sub-mesh 0, its material is the skin colour) and the face (sub-mesh 1);
/// blend shapes bottom, chest, weight.
eng::MeshRef BodyMesh();
/// The underwear shown without an outfit; blend shapes chest, bottom, weight like an outfit.
eng::MeshRef UnderwearMesh();
eng::MaterialRef UnderwearMaterial();

/// In shop order: an outfit's ID is its position. Blend shapes chest, bottom, weight.
const std::vector<Wearable>& Outfits();
/// In shop order. Sub-mesh 0 takes the hair colour; further ones are ribbons and ties.
const std::vector<Wearable>& HairStyles();
const Wearable& RollerSkates();
/// Held in the right hand: the shaft runs down the arm's line, so with the arm raised the
/// canopy is over her head.
const Wearable& Umbrella();

/// The props of date actions, hidden, under the bones that hold them.
struct Props {
  eng::GameObject* Glass = nullptr;
  eng::GameObject* Saxophone = nullptr;
  eng::GameObject* Violon = nullptr;
  eng::GameObject* ViolonStick = nullptr;
  eng::GameObject* Giutar = nullptr;
  eng::GameObject* GolfStick = nullptr;
};
Props AddProps(eng::Transform& rightHand, eng::Transform& leftHand, eng::Transform& chest);

}  // namespace content::girl
