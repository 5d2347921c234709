#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Math.h"
#include "ui/core/BoundUI.h"
#include "ui/core/IGuideBG.h"

namespace lumenra {
class EventThroughView;
}

namespace engine {
struct PointerEventData;
}

namespace vornel {

// One motion of a guide step: `Center` moves (Type 1) or moves and takes the shape (Type 0)
// of `Target`, starting `Delay` s after the step shows and lasting `Time` s.
struct GuidePair {
  int Type = 0;
  engine::Handle<engine::GameObject> Center;
  engine::Handle<engine::GameObject> Target;
  float Delay = 0.0f;
  float Time = 0.0f;
};

// Where a moved element was, so it goes back when its step ends.
struct GuidePairCache {
  engine::Vec2 SizeDelta{};
  engine::Vec2 Pivot{};
  engine::Vec2 AnchorMin{};
  engine::Vec2 AnchorMax{};
  engine::Vec3 Position{};
};

// One step of a guide: its motions and an optional cover hidden after MaskKill seconds.
class GuideNode : public engine::Behaviour {
 public:
  std::vector<GuidePair> GuidePairs;
  engine::Handle<engine::GameObject> Mask;
  float MaskKill = 0.0f;
  std::vector<std::size_t> TriggerdPair;  // indexes into GuidePairs already started
  float time = 0.0f;                     // seconds since the step showed
  std::map<std::size_t, GuidePairCache> PairCaches;
  bool Triggerd = false;

  // Shows the step and starts its clock.
  void Active();
  // Hides the step; its moved elements go back where they were.
  void Deactivate();

  void Deserialize(const nlohmann::ordered_json& fields,
                   const engine::FieldContext& context) override;

 protected:
  void Update() override;

 private:
  void Restore();
  std::vector<std::string> m_centerPaths;
  std::vector<std::string> m_targetPaths;
  std::string m_maskPath;
};

// A dark cover with a window cut around a point: four frames (top, bottom, left, right).
class HighLightCtr : public engine::Behaviour {
 public:
  // Leaves a `width` x `hight` window (screen pixels) around `center` (UI point).
  void SetUp(engine::Vec2 center, float hight, float width);

  void Deserialize(const nlohmann::ordered_json& fields,
                   const engine::FieldContext& context) override;

 private:
  std::vector<std::string> m_framePaths;
};

// A step guide: each tap or swipe on its background shows the next step; after the last it
// closes.
class GuideUI : public BoundUI {
 public:
  bool eventThrough = true;  // taps also reach the controls under the guide
  int count = 0;             // steps shown so far

  void SetGuide(int step);
  void SetGuide(int step, engine::Vec2 pos, float hight, float width);
  // Shows the next step; false when the last one was shown.
  bool TryNextStep();
  std::size_t StepCount() const { return m_steps.size(); }

  void OnOpen() override;
  void OnClose() override;

  void Deserialize(const nlohmann::ordered_json& fields,
                   const engine::FieldContext& context) override;

 private:
  std::vector<GuideNode*> Steps() const;
  std::vector<std::string> m_steps;
  std::string m_highLight;
};

// The background the screen manager puts behind every guide screen: catches taps and swipes
// to advance the guide, and lets them through to the controls under it while the guide says
// so.
class GuideBG : public engine::Behaviour, public IGuideBG {
 public:
  void InitBG(UIBase* ui, const std::string& uiName) override;
  bool OnClick(engine::GameObject* target, engine::PointerEventData& eventData);
  bool OnEndDrag(engine::GameObject* target, engine::PointerEventData& eventData);
  void NextStep();

 private:
  bool PassOn() const;
  lumenra::EventThroughView* m_eventThroughView = nullptr;
  engine::Handle<UIBase> m_ui;
  std::string m_name;
};

}  // namespace vornel
