#pragma once

#include <optional>
#include <string_view>

#include "engine/render/IRenderer.h"

namespace engine {
class Image;
}

namespace vornel {

// Grey and dark looks for images (locked items, missing fragments). The materials come, on
// first use, from the asset "System/Material" (a Materials component), by the names "Gray" and
// "Dark". Without the asset or the name, the image is left as it is and the reason is logged
// once.
class ImageExtensions {
 public:
  static constexpr const char* MaterialPath = "System/Material";

  static void SetGray(engine::Image& image, bool on) { Set(image, "Gray", on); }
  static void SetDark(engine::Image& image, bool on) { Set(image, "Dark", on); }
  static bool IsGray(const engine::Image& image) { return Is(image, "Gray"); }
  static bool IsDark(const engine::Image& image) { return Is(image, "Dark"); }

  // The material registered under `name`, loading the asset on first use.
  static std::optional<engine::ImageMaterial> Find(std::string_view name);
  // Forgets the loaded materials (tests, a changed bundle set).
  static void Reset();

 private:
  static void Set(engine::Image& image, std::string_view name, bool on);
  static bool Is(const engine::Image& image, std::string_view name);
};

}  // namespace vornel
