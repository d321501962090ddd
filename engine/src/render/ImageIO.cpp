#include "eng/render/ImageIO.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <stb_image.h>
#include <stb_image_write.h>

// Part of libstb, though its header declares it only with the implementation.
extern "C" unsigned char* stbi_write_png_to_mem(const unsigned char* pixels, int stride_bytes, int x, int y, int n,
                                                int* out_len);

#include "eng/core/Log.h"

namespace eng {

bool SavePng(const Image& image, const std::string& path) {
  if (image.width <= 0 || image.height <= 0 || image.pixels.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
    Log::Error("SavePng: empty or short image for ", path);
    return false;
  }
  int size = 0;
  unsigned char* png = stbi_write_png_to_mem(image.pixels.data(), image.width * 4, image.width, image.height, 4, &size);
  if (!png) {
    Log::Error("SavePng: cannot encode ", path);
    return false;
  }
  // Written here rather than by stb's own writer, which ignores a failed write or close (a full
  // disk left a cut-off file reported as written).
  errno = 0;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  bool ok = file && std::fwrite(png, 1, size_t(size), file) == size_t(size);
  if (file) ok = std::fclose(file) == 0 && ok;
  const int why = errno;
  std::free(png);
  if (!ok) {
    Log::Error("SavePng: cannot write ", path, ": ", why ? std::strerror(why) : "unknown error");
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
