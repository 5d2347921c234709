#pragma once

#include <string>

namespace engine {
struct Sprite;
}

namespace vornel {

// One pending line of the pop-up information list.
struct PopInfoData {
  std::string Str;
  const engine::Sprite* Icon = nullptr;  // none when the message named no known picture
};

}  // namespace vornel
