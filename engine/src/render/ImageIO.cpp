#include "eng/render/ImageIO.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include "eng/core/Log.h"

namespace eng {

bool SavePng(const Image& image, const std::string& path) {
  if (image.width <= 0 || image.height <= 0 || image.pixels.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
    Log::Error("SavePng: empty or short image for ", path);
    return false;
  }
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4)) {
    Log::Error("SavePng: cannot write ", path);
    return false;
  }
  return true;
}

std::optional<Image> LoadPng(const std::string& path) {
  int w = 0, h = 0, channels = 0;
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) {
    Log::Error("LoadPng: cannot read ", path, ": ", stbi_failure_reason() ? stbi_failure_reason() : "unknown error");
    return std::nullopt;
  }
  Image img(w, h);
  std::copy(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4, img.pixels.begin());
  stbi_image_free(data);
  return img;
}

}  // namespace eng
