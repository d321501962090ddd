#pragma once
// PNG files to and from RGBA8 images (screenshots, test fixtures).
#include <optional>
#include <string>

#include "eng/render/Texture.h"

namespace eng {

/// Writes `image` as a PNG at `path`; false (logged) on failure.
bool SavePng(const Image& image, const std::string& path);
/// Reads a PNG (any channel count, expanded to RGBA8); nothing (logged) on failure.
std::optional<Image> LoadPng(const std::string& path);

}  // namespace eng
