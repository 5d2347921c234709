/*
 * Runs the pop-up screen as a coroutine that works through the system's pending lines one column
 * at a time. DisplayRoutine waits, runs ListRoutine to its end, then reports back and closes.
 * ListRoutine takes a batch, spawns its lines a moment apart and waits out the last one's life,
 * starting over early when new lines are pending.
 */
#include "presentation/PopInfoUI.h"

#include "data/assets/ResourceManager.h"
#include "engine/Log.h"
#include "engine/scene/RectTransform.h"
#include "engine/services/Time.h"
#include "engine/tween/Tweens.h"
#include "presentation/PopInfoUIItem.h"
#include "progression/PopInfoSystem.h"

namespace vornel {

float PopInfoUI::LineHeight(float padding, int count, int index) {
  // The integer division keeps one line at height 0 for every count: with padding 70, three lines
  // sit at -70, 0 and 70, and four at -70, 0, 70 and 140.
  return padding * static_cast<float>((1 - count) / 2) + padding * static_cast<float>(index);
}

void PopInfoUI::ClearObjects() {
  for (const auto& line : ObjList) engine::Object::Destroy(line.Get());
  ObjList.clear();
}

engine::Routine PopInfoUI::DisplayRoutine() {
  co_await engine::Seconds(PopDelay);
  co_await ListRoutine();
  // The system hears of the end before the screen closes.
  if (Sys != nullptr) Sys->OnDisplayEnded();
  Close();
}

engine::Routine PopInfoUI::ListRoutine() {
  for (;;) {
    // Lines of the last column that have not removed themselves yet go now.
    ClearObjects();
    std::vector<PopInfoData> lines = Sys != nullptr ? Sys->TakePending() : std::vector<PopInfoData>{};
    const int n = static_cast<int>(lines.size());
    float t = 0.0f;
    for (int i = 0; i < n; ++i) {
      engine::GameObject* object = ResourceManager::AllocObjectSync(Path, Node());
      if (object == nullptr) {
        engine::Log::Error("PopInfoUI: no line template at \"{}\"", Path);
        // A skipped line leaves a gap, since heights come from i and n and not from the lines
        // actually made.
        continue;
      }
      object->GetTransform().SetLocalScale(engine::Vec3::One());
      const float y = LineHeight(Padding, n, i);
      if (engine::RectTransform* rect = object->GetRectTransform()) {
        rect->SetAnchoredPosition({0.0f, 0.0f});
        engine::Tweens::AnchorPos(*rect, {0.0f, y}, InfoLife);
      }
      ObjList.emplace_back(object);
      auto* item = object->GetComponent<PopInfoUIItem>();
      if (item != nullptr) {
        item->Setup(lines[static_cast<std::size_t>(i)].Str, lines[static_cast<std::size_t>(i)].Icon);
        // Ends up as the last line's full life, read before its own Update starts counting it
        // down.
        t = item->Delay;
      }
      co_await engine::Seconds(0.05f);
    }
    // An empty batch leaves t at 0 and passes straight through.
    while (t > 0.0f && (Sys == nullptr || !Sys->HasPending())) {
      co_await engine::NextFrame();
      t -= engine::Time::DeltaTime();
    }
    if (Sys == nullptr || !Sys->HasPending()) co_return;
    co_await engine::Seconds(0.06f);
  }
}

void PopInfoUI::Deserialize(const nlohmann::ordered_json& fields,
                            const engine::FieldContext& context) {
  UIBase::Deserialize(fields, context);
  engine::ReadField(fields, "Path", Path, context);
  engine::ReadField(fields, "Padding", Padding, context);
  engine::ReadField(fields, "PopDelay", PopDelay, context);
  engine::ReadField(fields, "InfoLife", InfoLife, context);
  m_node.Read(fields, "Node", context);
}

}  // namespace vornel
