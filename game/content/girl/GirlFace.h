#pragma once
// The face: big eyes with highlights, a small open smile and blush, painted into a texture that
// lies on a thin shell just over the front of the head.
#include "eng/render/Texture.h"

namespace content::girl {

class RigMeshBuilder;

/// The painted face, made once.
eng::TextureRef FaceTexture();
/// Paints the face into a fresh image (rows top to bottom, transparent around the features).
eng::Image PaintFace(int width, int height);
/// Adds the shell that carries the face texture, following the head and its cheeks.
void AddFaceDecal(RigMeshBuilder& b);

// The part of the head the face covers, in degrees of yaw (0 ahead, + to her right) and pitch.
inline constexpr float kFaceYaw = 70.0f;
inline constexpr float kFacePitchLow = -58.0f;
inline constexpr float kFacePitchHigh = 38.0f;

}  // namespace content::girl
