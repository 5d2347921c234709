#pragma once

namespace vornel {

// How a screen presents itself; a value of the screen asset.
enum class UIType : int {
  TypeNormal = 0,
  TypeFullScreen = 1,  // hides everything below it in its own layer
  TypeModel = 2,       // dimmed background; tapping it closes the screen
  TypeModelStay = 3,   // dimmed background that does not close it
  TypeGuide = 4,       // tutorial screen over the guide background
};

}  // namespace vornel
