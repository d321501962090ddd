#pragma once
// CPU-side RGBA8 images and the textures made from them. The renderer uploads a texture when
// its version changes; nothing outside engine/src/render sees the GPU side.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct Image {
  int width = 0;   // pixels
  int height = 0;
  std::vector<std::uint8_t> pixels;  // RGBA8, rows top to bottom
  Image() = default;
  Image(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0) {}
  /// Pixel (x, y) from the top-left corner: four bytes R, G, B, A.
  std::uint8_t* At(int x, int y) { return pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4; }
  const std::uint8_t* At(int x, int y) const { return pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4; }
};

enum class TextureFilter { Linear, Nearest };

class Texture {
 public:
  explicit Texture(Image image, std::string name = {}, TextureFilter filter = TextureFilter::Linear)
      : image_(std::move(image)), name_(std::move(name)), filter_(filter) {}
  const Image& image() const { return image_; }
  /// Edits the pixels; the next draw uploads them again.
  Image& EditImage() {
    ++version_;
    return image_;
  }
  std::uint64_t version() const { return version_; }
  const std::string& name() const { return name_; }
  TextureFilter filter() const { return filter_; }
  /// Pixels.
  int width() const { return image_.width; }
  int height() const { return image_.height; }

  /// Renderer-private slot (GL texture name and the version it holds).
  std::uint32_t gpuHandle = 0;
  std::uint64_t gpuVersion = 0;

 private:
  Image image_;
  std::string name_;
  TextureFilter filter_;
  std::uint64_t version_ = 1;
};

using TextureRef = std::shared_ptr<Texture>;

}  // namespace eng
