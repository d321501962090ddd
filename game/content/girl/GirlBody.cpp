/*
 * Builds the two meshes the girl starts with, bare body and underwear, out of shared shape
 * helpers. Each is made on the first call and kept in a function static, so later calls return the
 * same mesh. The body's sub-meshes must stay in the order of the materials BuildGirlModel passes:
 * skin first, then face.
 */
#include "content/girl/GirlFace.h"
#include "content/girl/GirlPalette.h"
#include "content/girl/GirlShape.h"
#include "content/girl/GirlWardrobe.h"

namespace content::girl {

eng::MeshRef BodyMesh() {
  static eng::MeshRef mesh = [] {
    RigMeshBuilder b;
    AddTorso(b, 0);
    AddRounds(b, Round::Breast, 0);
    AddRounds(b, Round::Butt, 0);
    AddRounds(b, Round::Shoulder, 0);
    for (float side : {-1.0f, 1.0f})
      for (Limb limb : {Limb::UpperArm, Limb::LowerArm, Limb::Thigh, Limb::Shin}) AddLimb(b, limb, side, 0);
    AddNeck(b, 0);
    AddHead(b);
    AddEars(b);
    AddHands(b, 0);
    for (float side : {-1.0f, 1.0f}) AddFoot(b, side, 0);
    // The decal needs a sub-mesh of its own to be drawn with the face material.
    b.NextSubMesh();
    AddFaceDecal(b);
    return b.Build("GirlBody", Channels::Body);
  }();
  return mesh;
}

eng::MeshRef UnderwearMesh() {
  static eng::MeshRef mesh = [] {
    RigMeshBuilder b;
    AddRounds(b, Round::Breast, 0.006f);
    AddTorso(b, 0.006f, 1.185f, 1.235f);        // the band under the cups
    AddTorso(b, 0.006f, kTorsoBottom, 0.935f);  // briefs
    AddRounds(b, Round::Butt, 0.006f);
    return b.Build("Bra", Channels::Outfit);
  }();
  return mesh;
}

eng::MaterialRef UnderwearMaterial() { return Cloth("Underwear", pastel::kPink); }

}  // namespace content::girl
