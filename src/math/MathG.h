#pragma once

#include <cstdint>
#include <nlohmann/ordered_map.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/services/Clock.h"

namespace vornel {

// Small scene and parsing helpers of the game.
class MathG {
 public:
  // Destroys every object in the list (at the end of the frame, as all destruction is), then
  // empties it. Null entries are skipped; a null list is left alone.
  template <typename T>
  static void ClearList(std::vector<T*>* list) {
    static_assert(std::is_base_of_v<engine::Object, T>, "ClearList needs scene objects");
    if (list == nullptr) return;
    for (T* object : *list) engine::Object::Destroy(object);
    list->clear();
  }

  // The direct child named targetName if there is one; otherwise each child's subtree in
  // order, searched the same way. Inactive objects count. Nullptr when absent or no parent.
  static engine::GameObject* DeepFindChild(const engine::GameObject* parent,
                                           std::string_view targetName);

  // Key text to integer, in the order the keys first appear.
  using ValueMap = nlohmann::ordered_map<std::string, int32_t>;

  // Parses "key,value;key,value;..." into a map. A later duplicate key overwrites the value
  // of the earlier one. An item with more than two parts logs "错误配置" and is read from its
  // first two parts. Empty items are skipped; an item without an integer value logs a line
  // naming the item and the whole text, and is skipped while the good items are kept.
  static ValueMap ListValues(std::string_view str);

  // Reads a "year-month-day hour:minute:second" text as a local date-time ("-", " " and ":"
  // all separate). Logs "获取网络时间:" with the text, then "正确时间格式" when it has six
  // valid numbers; otherwise logs "非法时间格式" with the reason and returns the current
  // local time.
  static engine::DateTime SplitTime(std::string_view dateTime);
};

}  // namespace vornel
