#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Math.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace vornel {

class InfiniteItem;

// A scroll list that keeps only the cells in view: `viewCount` lines of `maxPerLine` cells are
// alive at a time; cells that scroll out are parked and handed the next indexes that scroll
// in. Cells are copies of the item asset, laid out on a grid from the content's upper-left
// corner; onInitializeItem fills a cell for its index.
class InfiniteView : public engine::Behaviour {
 public:
  enum class Arrangement : int { Horizontal = 0, Vertical = 1 };

  Arrangement arrangement = Arrangement::Vertical;
  int maxPerLine = 1;
  float cellWidth = 200.0f;
  float cellHeight = 200.0f;
  float cellWidthSpace = 0.0f;
  float cellHeightSpace = 0.0f;
  int viewCount = 5;
  int minViewCount = 0;
  bool keepWholeLine = false;
  float leftOffset = 0.0f;
  float rightOffset = 0.0f;
  float topOffset = 0.0f;
  float bottomOffset = 0.0f;
  std::string itemAsset;  // asset path of the cell prefab

  std::function<void(engine::GameObject*, int)> onInitializeItem;
  std::function<void(engine::Vec2)> onValueChanged;

  // Empties the list and shows `count` items from the first line. Logs an error naming this
  // object when the scroll area, the content or the item asset is missing.
  void Init(int count);
  // Changes the item count and the content's size; the cells in view stay as they are.
  void SetDataCount(int count);
  // Changes the item count and the content's size and fills every cell in view again.
  void RefreshItemInView(int count);
  // Slides a horizontal list to show `index` first (0.5 s). Ignored for an invalid index.
  void SetCurrentPosition(int index);

  // n = max(dataCount, minViewCount), rounded up to whole lines with keepWholeLine.
  int EffectiveCount() const;
  // Where cell `index` goes in the content (anchored position of its centre).
  engine::Vec2 CellPosition(int index) const;
  // The content size the list needs (the dimension across the list is left as it is).
  engine::Vec2 ContentSize(engine::Vec2 current) const;
  // The first line in view for the content's current place.
  int FirstVisibleLine() const;

  int DataCount() const { return m_dataCount; }
  // The live cells, in no particular order, and the parked ones.
  const std::vector<engine::Handle<InfiniteItem>>& ActiveItems() const { return m_active; }
  std::size_t SpareCount() const { return m_spare.size(); }

  void SetScrollRect(engine::ScrollRect* scroll);
  void SetContent(engine::RectTransform* content);

  void Deserialize(const nlohmann::ordered_json& fields,
                   const engine::FieldContext& context) override;

 private:
  engine::ScrollRect* Scroll() const;
  engine::RectTransform* Content() const;
  void UpdateLine(int line);
  void Place(InfiniteItem& item, int index);
  InfiniteItem* TakeItem();
  void ResizeContent();
  void OnScrolled(engine::Vec2 position);

  int m_dataCount = 0;
  int curScrollPerLineIndex = -1;
  std::vector<engine::Handle<InfiniteItem>> m_active;
  std::deque<engine::Handle<InfiniteItem>> m_spare;
  int m_listener = 0;
  engine::Handle<engine::ScrollRect> m_listenedScroll;
  mutable engine::Handle<engine::GameObject> m_scroll;
  mutable std::string m_scrollName;
  mutable engine::Handle<engine::GameObject> m_content;
  mutable std::string m_contentName;
};

}  // namespace vornel
