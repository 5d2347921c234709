/*
 * Shows a long scroll list with a small set of reused cells. Init sizes the content, listens to
 * the scroll area and fills the first lines; after that OnScrolled turns the content's offset into
 * a line number and UpdateLine moves cells between m_active and m_spare. An active cell holds its
 * data index, a parked one -1. The grid arithmetic in EffectiveCount, CellPosition and ContentSize
 * must agree, as cells are placed by one and the scroll range comes from the others.
 */
#include "ui/widgets/InfiniteView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/assets/ResourceManager.h"
#include "engine/Log.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiFields.h"
#include "ui/widgets/InfiniteItem.h"

namespace vornel {

namespace {

// Goes through the whole subtree, because the layer is set on one object at a time.
void SetLayerDown(engine::GameObject& o, int layer) {
  o.SetLayer(layer);
  for (std::size_t i = 0; i < o.ChildCount(); ++i) SetLayerDown(*o.Child(i), layer);
}

std::string TwoDigits(int index) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d", index);
  return buffer;
}

}  // namespace

engine::ScrollRect* InfiniteView::Scroll() const {
  engine::GameObject* o = engine::ResolveObjectRef(GetGameObject(), m_scroll, m_scrollName);
  return o != nullptr ? o->GetComponent<engine::ScrollRect>() : nullptr;
}

engine::RectTransform* InfiniteView::Content() const {
  engine::GameObject* o = engine::ResolveObjectRef(GetGameObject(), m_content, m_contentName);
  return o != nullptr ? o->GetRectTransform() : nullptr;
}

void InfiniteView::SetScrollRect(engine::ScrollRect* scroll) {
  m_scroll = scroll != nullptr ? &scroll->GetGameObject() : nullptr;
}

void InfiniteView::SetContent(engine::RectTransform* content) {
  m_content = content != nullptr ? &content->GetGameObject() : nullptr;
}

int InfiniteView::EffectiveCount() const {
  int n = std::max(m_dataCount, minViewCount);
  const int perLine = std::max(1, maxPerLine);
  // With 7 items, 3 per line and keepWholeLine, 7 % 3 is 1, so 2 are added and n is 9.
  if (keepWholeLine && n % perLine != 0) n += perLine - n % perLine;
  return n;
}

// With 200 by 200 cells, 3 per line and no gaps or offsets, index 7 is column 1, row 2 in a
// vertical list, so its centre is at (300, -500). A horizontal list swaps the two and gives (500,
// -300). Y is negative because rows run down from the top edge.
engine::Vec2 InfiniteView::CellPosition(int index) const {
  const int perLine = std::max(1, maxPerLine);
  int column = index % perLine;
  int row = index / perLine;
  if (arrangement == Arrangement::Horizontal) std::swap(column, row);
  return {static_cast<float>(column) * (cellWidth + cellWidthSpace) + leftOffset + cellWidth / 2,
          -(static_cast<float>(row) * (cellHeight + cellHeightSpace)) - topOffset - cellHeight / 2};
}

engine::Vec2 InfiniteView::ContentSize(engine::Vec2 current) const {
  const int perLine = std::max(1, maxPerLine);
  const int n = EffectiveCount();
  // Rounds up: 7 items at 3 per line need 3 lines. With cells 200 high and gaps of 10, no offsets,
  // the height is 3 * 200 + 2 * 10 = 620, as gaps lie only between lines.
  const float lines = static_cast<float>((n + perLine - 1) / perLine);
  if (arrangement == Arrangement::Vertical) {
    current.y = topOffset + cellHeight * lines + cellHeightSpace * (lines - 1) + bottomOffset;
  } else {
    current.x = leftOffset + cellWidth * lines + cellWidthSpace * (lines - 1) + rightOffset;
  }
  return current;
}

int InfiniteView::FirstVisibleLine() const {
  const engine::RectTransform* content = Content();
  if (content == nullptr) return 0;
  const engine::Vec2 at = content->AnchoredPosition();
  // A horizontal list scrolls left, so its offset grows negative; it is read as it stands,
  // and negative values count as 0, as for a vertical list.
  const float offset = arrangement == Arrangement::Vertical ? at.y : at.x;
  const float step = arrangement == Arrangement::Vertical ? cellHeight + cellHeightSpace
                                                          : cellWidth + cellWidthSpace;
  if (offset <= 0.0f || step <= 0.0f) return 0;
  return static_cast<int>(std::floor(offset / step));
}

void InfiniteView::ResizeContent() {
  engine::RectTransform* content = Content();
  if (content == nullptr) return;
  const engine::Rect r = content->LocalRect();
  content->SetSize(ContentSize({r.width, r.height}));
}

void InfiniteView::Init(int count) {
  engine::RectTransform* content = Content();
  engine::ScrollRect* scroll = Scroll();
  if (content != nullptr) {
    // Walks from the last child to the first, so the indexes still to be visited stay valid while
    // children are destroyed.
    for (std::size_t i = content->GetGameObject().ChildCount(); i-- > 0;)
      engine::Object::Destroy(content->GetGameObject().Child(i));
  }
  m_active.clear();
  m_spare.clear();
  m_dataCount = 0;
  // -1 means nothing is laid out; it stays so if Init returns early below.
  curScrollPerLineIndex = -1;
  if (scroll == nullptr || content == nullptr || itemAsset.empty()) {
    engine::Log::Error("InfiniteView on {}: scroll area {}, content {}, item asset \"{}\"",
                       GetGameObject().Name(), scroll != nullptr ? "set" : "missing",
                       content != nullptr ? "set" : "missing", itemAsset);
    return;
  }
  // A negative count leaves the list empty, with the content size unchanged.
  if (count < 0) return;
  m_dataCount = count;
  ResizeContent();
  // Subscribes only when the scroll area has changed, so calling Init again does not add a second
  // listener, and an old scroll area stops driving this list.
  if (m_listenedScroll.Get() != scroll) {
    if (engine::ScrollRect* old = m_listenedScroll.Get())
      old->onValueChanged.RemoveListener(m_listener);
    // The listener holds a handle and checks it on each call, since the scroll area may outlive
    // this view.
    engine::Handle<InfiniteView> self(this);
    m_listener = scroll->onValueChanged.AddListener([self](engine::Vec2 position) {
      if (InfiniteView* view = self.Get()) view->OnScrolled(position);
    });
    m_listenedScroll = scroll;
  }
  curScrollPerLineIndex = 0;
  UpdateLine(0);
}

void InfiniteView::OnScrolled(engine::Vec2 position) {
  // The outside callback hears every movement, even one that stays within the same line.
  if (onValueChanged) onValueChanged(position);
  const int line = FirstVisibleLine();
  // Cells need to move only when another line becomes the first, so small movements cost no layout
  // work.
  if (line == curScrollPerLineIndex) return;
  curScrollPerLineIndex = line;
  UpdateLine(line);
}

// Fills no cells, even if the new count brings indexes into view; RefreshItemInView does that.
void InfiniteView::SetDataCount(int count) {
  m_dataCount = std::max(0, count);
  ResizeContent();
}

// Parks each live cell and lets UpdateLine take them back. This is what forces a refill: a cell
// that stayed active with its index would be skipped there as already shown.
void InfiniteView::RefreshItemInView(int count) {
  SetDataCount(count);
  // Before a successful Init the line is -1, which would give negative indexes.
  const int line = std::max(0, curScrollPerLineIndex);
  for (auto& handle : m_active) {
    if (InfiniteItem* item = handle.Get()) {
      item->SetIndex(-1);
      m_spare.push_back(handle);
    }
  }
  m_active.clear();
  UpdateLine(line);
}

void InfiniteView::SetCurrentPosition(int index) {
  engine::RectTransform* content = Content();
  if (content == nullptr || index < 0 || index >= EffectiveCount()) return;
  // With cells 200 wide and gaps of 10, index 3 gives 10 - 210 * 3 = -620. Only x is animated; y
  // keeps its present value.
  const float x = cellWidthSpace - (cellWidth + cellWidthSpace) * static_cast<float>(index);
  engine::Tweens::AnchorPos(*content, {x, content->AnchoredPosition().y}, 0.5f);
}

void InfiniteView::UpdateLine(int line) {
  const int perLine = std::max(1, maxPerLine);
  const int first = line * perLine;
  const int end = (line + viewCount) * perLine;
  std::erase_if(m_active, [&](engine::Handle<InfiniteItem>& handle) {
    InfiniteItem* item = handle.Get();
    // A cell whose object is gone is dropped, not parked.
    if (item == nullptr) return true;
    if (item->Index() >= first && item->Index() < end) return false;
    item->SetIndex(-1);
    m_spare.push_back(handle);
    return true;
  });
  const int n = EffectiveCount();
  // Runs to the effective count, not the data count, so onInitializeItem can get padding indexes
  // at or above DataCount and must cope with them.
  for (int index = first; index < end && index < n; ++index) {
    const bool shown = std::any_of(m_active.begin(), m_active.end(), [&](const auto& h) {
      return h.Get() != nullptr && h.Get()->Index() == index;
    });
    if (shown) continue;
    InfiniteItem* item = TakeItem();
    // If one cell cannot be made, the rest of this pass is given up, so the error is logged once
    // and not for each index.
    if (item == nullptr) return;
    m_active.emplace_back(item);
    Place(*item, index);
  }
}

// Reuses the cell that was parked longest, passing over those that no longer exist, and makes a
// copy of the asset only when none is left.
InfiniteItem* InfiniteView::TakeItem() {
  while (!m_spare.empty()) {
    InfiniteItem* item = m_spare.front().Get();
    m_spare.pop_front();
    if (item != nullptr) return item;
  }
  engine::RectTransform* content = Content();
  if (content == nullptr) return nullptr;
  engine::GameObject* go = ResourceManager::AllocObjectSync(itemAsset, &content->GetGameObject());
  if (go == nullptr) {
    engine::Log::Error("InfiniteView on {}: item asset {} cannot be made", GetGameObject().Name(),
                       itemAsset);
    return nullptr;
  }
  // A new copy takes over the content's layer, children included, whatever layer the asset was
  // saved with.
  SetLayerDown(*go, content->GetGameObject().Layer());
  InfiniteItem* item = go->GetComponent<InfiniteItem>();
  // The asset need not carry an InfiniteItem; one is added when it is absent.
  return item != nullptr ? item : &go->AddComponent<InfiniteItem>();
}

void InfiniteView::Place(InfiniteItem& item, int index) {
  // Set before the callback below, so that code filling the cell can already read its Index.
  item.SetIndex(index);
  engine::GameObject& go = item.GetGameObject();
  if (engine::RectTransform* rt = go.GetRectTransform()) {
    // Both anchors sit at the upper-left corner, the point CellPosition measures from; with others
    // the same numbers would land elsewhere.
    rt->SetAnchorMin({0.0f, 1.0f});
    rt->SetAnchorMax({0.0f, 1.0f});
    rt->SetAnchoredPosition(CellPosition(index));
  }
  go.SetName(TwoDigits(index));
  if (index >= 0 && onInitializeItem) onInitializeItem(&go, index);
}

void InfiniteView::Deserialize(const nlohmann::ordered_json& fields,
                               const engine::FieldContext& context) {
  engine::ReadEnumField(fields, "arrangement", arrangement, 2, context);
  engine::ReadField(fields, "maxPerLine", maxPerLine, context);
  engine::ReadField(fields, "cellWidth", cellWidth, context);
  engine::ReadField(fields, "cellHeight", cellHeight, context);
  engine::ReadField(fields, "cellWidthSpace", cellWidthSpace, context);
  engine::ReadField(fields, "cellHeightSpace", cellHeightSpace, context);
  engine::ReadField(fields, "viewCount", viewCount, context);
  engine::ReadField(fields, "minViewCount", minViewCount, context);
  engine::ReadField(fields, "keepWholeLine", keepWholeLine, context);
  engine::ReadField(fields, "leftOffset", leftOffset, context);
  engine::ReadField(fields, "rightOffset", rightOffset, context);
  engine::ReadField(fields, "topOffset", topOffset, context);
  engine::ReadField(fields, "bottomOffset", bottomOffset, context);
  engine::ReadField(fields, "itemAsset", itemAsset, context);
  m_scroll = engine::ReadObjectRefField(fields, "scrollRect", context, m_scrollName);
  m_content = engine::ReadObjectRefField(fields, "content", context, m_contentName);
  // Bad data is refused here, while the layout methods clamp to 1 for themselves because code can
  // also set this public field.
  if (maxPerLine < 1) engine::ThrowFieldError("maxPerLine", "must be 1 or more", context);
}

}  // namespace vornel
