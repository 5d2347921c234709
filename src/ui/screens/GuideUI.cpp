/*
 * Runs a guide screen step by step. GuideUI turns its stored paths into GuideNodes and activates
 * one at a time; an active node moves its centre objects onto their targets, each after its own
 * delay, and puts them back when deactivated. GuideBG receives clicks and drag ends from the
 * EventThroughView, asks GuideUI for the next step and closes the screen when none is left; what
 * it returns says whether the input may pass through. HighLightCtr fits the dark frames around a
 * bright rectangle.
 */
#include "ui/screens/GuideUI.h"

#include <algorithm>

#include "core/MsgDefine.h"
#include "core/MsgManager.h"
#include "engine/Log.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/services/Screen.h"
#include "engine/services/Time.h"
#include "engine/tween/Tweens.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/EventThroughView.h"

namespace vornel {

namespace {

std::vector<std::string> StringList(const nlohmann::ordered_json& fields, const char* name) {
  std::vector<std::string> out;
  auto it = fields.find(name);
  if (it == fields.end() || !it->is_array()) return out;
  // An entry that is not text becomes an empty string instead of being dropped, so later entries
  // keep their index.
  for (const auto& v : *it) out.push_back(v.is_string() ? v.get<std::string>() : std::string());
  return out;
}

std::string StringField(const nlohmann::ordered_json& fields, const char* name) {
  auto it = fields.find(name);
  return it != fields.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Paths are written from the screen's root.
engine::GameObject* FromScreen(const engine::GameObject& self, const std::string& path) {
  if (path.empty()) return nullptr;
  const engine::GameObject* root = &self;
  while (root->Parent() != nullptr && root->GetComponent<UIBase>() == nullptr) root = root->Parent();
  return const_cast<engine::GameObject*>(root)->Find(path);
}

}  // namespace

// ---- GuideNode ----

void GuideNode::Deserialize(const nlohmann::ordered_json& fields, const engine::FieldContext& context) {
  engine::Behaviour::Deserialize(fields, context);
  // The three lists are cleared and filled together: entry i of each path list belongs to
  // GuidePairs[i], and Active relies on that.
  GuidePairs.clear();
  m_centerPaths.clear();
  m_targetPaths.clear();
  if (auto it = fields.find("GuidePairs"); it != fields.end() && it->is_array()) {
    for (const auto& p : *it) {
      GuidePair pair;
      pair.Type = p.value("Type", 0);
      pair.Delay = p.value("Delay", 0.0f);
      pair.Time = p.value("Time", 0.0f);
      GuidePairs.push_back(pair);
      m_centerPaths.push_back(p.value("Center", std::string()));
      m_targetPaths.push_back(p.value("Target", std::string()));
    }
  }
  m_maskPath = StringField(fields, "Mask");
  MaskKill = fields.value("MaskKill", 0.0f);
}

void GuideNode::Active() {
  engine::Log::Info("进入引导");
  for (std::size_t i = 0; i < GuidePairs.size(); ++i) {
    // Paths are resolved on activation, not on loading. An object found earlier is kept, and one
    // that was missing or has been destroyed is looked up again.
    if (GuidePairs[i].Center.Get() == nullptr) GuidePairs[i].Center = FromScreen(GetGameObject(), m_centerPaths[i]);
    if (GuidePairs[i].Target.Get() == nullptr) GuidePairs[i].Target = FromScreen(GetGameObject(), m_targetPaths[i]);
  }
  if (Mask.Get() == nullptr) Mask = FromScreen(GetGameObject(), m_maskPath);
  if (engine::GameObject* mask = Mask.Get()) mask->SetActive(true);
  GetGameObject().SetActive(true);
  // Delays count from this moment; Update does nothing until Triggerd is set.
  time = 0.0f;
  Triggerd = true;
}

void GuideNode::Deactivate() {
  Triggerd = false;
  Restore();
  GetGameObject().SetActive(false);
}

// Puts every moved centre back as it was before its tweens. PairCaches holds only pairs whose move
// has begun, so for a node that was never active this merely clears its state.
void GuideNode::Restore() {
  for (const auto& [index, cache] : PairCaches) {
    engine::GameObject* center = GuidePairs[index].Center.Get();
    if (center == nullptr) continue;
    // Stopped first, or a tween still running would write over the restored values in the next
    // frames.
    engine::Tweens::KillAll(center->GetTransform());
    if (GuidePairs[index].Type == 0) {
      if (engine::RectTransform* rt = center->GetRectTransform()) {
        // Pivot and anchors go back before position and size, because these are measured against
        // them and could shift if they changed afterwards.
        rt->SetPivot(cache.Pivot);
        rt->SetAnchorMin(cache.AnchorMin);
        rt->SetAnchorMax(cache.AnchorMax);
        center->GetTransform().SetLocalPosition(cache.Position);
        rt->SetSizeDelta(cache.SizeDelta);
        continue;
      }
    }
    // Pairs of another type had only their position moved.
    center->GetTransform().SetLocalPosition(cache.Position);
  }
  PairCaches.clear();
  TriggerdPair.clear();
  time = 0.0f;
}

void GuideNode::Update() {
  if (!Triggerd) return;
  time += engine::Time::DeltaTime();
  for (std::size_t i = 0; i < GuidePairs.size(); ++i) {
    // TriggerdPair lists the pairs already handled, so each starts once per activation.
    if (std::find(TriggerdPair.begin(), TriggerdPair.end(), i) != TriggerdPair.end()) continue;
    const GuidePair& pair = GuidePairs[i];
    // Each delay is measured from activation, not from the previous pair: delays of 0.5 and 1.2
    // start in the first frames where time reaches 0.5 and 1.2, and a delay of 0 starts in the
    // first update.
    if (pair.Delay > time) continue;
    engine::GameObject* center = pair.Center.Get();
    engine::GameObject* target = pair.Target.Get();
    // Marked before the null check, so a pair with a missing object is passed over once and not
    // tried again every frame.
    TriggerdPair.push_back(i);
    if (center == nullptr || target == nullptr) continue;
    GuidePairCache cache;
    // Taken before any tween starts, since Restore needs the untouched values.
    cache.Position = center->GetTransform().LocalPosition();
    engine::RectTransform* from = center->GetRectTransform();
    engine::RectTransform* to = target->GetRectTransform();
    if (pair.Type == 0 && from != nullptr && to != nullptr) {
      cache.SizeDelta = from->SizeDelta();
      cache.Pivot = from->Pivot();
      cache.AnchorMin = from->AnchorMin();
      cache.AnchorMax = from->AnchorMax();
      engine::Tweens::AnchorMax(*from, to->AnchorMax(), pair.Time);
      engine::Tweens::AnchorMin(*from, to->AnchorMin(), pair.Time);
      engine::Tweens::SizeDelta(*from, to->SizeDelta(), pair.Time);
      engine::Tweens::Pivot(*from, to->Pivot(), pair.Time);
    }
    PairCaches[i] = cache;
    const engine::Transform* parent = center->Parent() != nullptr ? &center->Parent()->GetTransform() : nullptr;
    const engine::Vec3 world = target->GetTransform().Position();
    // The move runs in the space of the centre's parent, so the target's world position is
    // converted first. With an unrotated, unscaled parent at (100, 0, 0), a target at (150, 20, 0)
    // gives (50, 20, 0). The target is measured once and not followed if it moves later.
    engine::Tweens::Move(center->GetTransform(), parent != nullptr ? parent->InverseTransformPoint(world) : world,
                         pair.Time);
  }
  // With the default MaskKill of 0 the mask goes in the first update after activation.
  if (engine::GameObject* mask = Mask.Get(); mask != nullptr && MaskKill <= time) mask->SetActive(false);
}

// ---- HighLightCtr ----

void HighLightCtr::Deserialize(const nlohmann::ordered_json& fields, const engine::FieldContext& context) {
  engine::Behaviour::Deserialize(fields, context);
  m_framePaths = StringList(fields, "Frames");
}

void HighLightCtr::SetUp(engine::Vec2 center, float hight, float width) {
  if (engine::RectTransform* rt = GetGameObject().GetRectTransform()) rt->SetAnchoredPosition(center);
  const engine::Vec2 screen = engine::Screen::Size();
  // On a 1080 by 1920 screen, a rectangle 400 wide and 300 high gives bands 810 deep at top and
  // bottom and 340 at the sides. One larger than the screen gives 0, never a negative size.
  const float vertical = std::max(0.0f, (screen.y - hight) / 2.0f);
  const float horizontal = std::max(0.0f, (screen.x - width) / 2.0f);
  // Top, bottom, left, right: each frame as deep as the dark band on its side.
  for (std::size_t i = 0; i < m_framePaths.size() && i < 4; ++i) {
    engine::GameObject* frame = GetGameObject().Find(m_framePaths[i]);
    engine::RectTransform* rt = frame != nullptr ? frame->GetRectTransform() : nullptr;
    if (rt == nullptr) continue;
    const engine::Vec2 size = rt->SizeDelta();
    // Only the depth changes; the length along the screen's edge stays as laid out.
    rt->SetSizeDelta(i < 2 ? engine::Vec2{size.x, vertical} : engine::Vec2{horizontal, size.y});
  }
}

// ---- GuideUI ----

void GuideUI::Deserialize(const nlohmann::ordered_json& fields, const engine::FieldContext& context) {
  BoundUI::Deserialize(fields, context);
  m_steps = StringList(fields, "Steps");
  m_highLight = StringField(fields, "HighLight");
  eventThrough = fields.value("eventThrough", true);
}

std::vector<GuideNode*> GuideUI::Steps() const {
  std::vector<GuideNode*> steps;
  for (const std::string& path : m_steps) {
    engine::GameObject* go = GetGameObject().Find(path);
    // A step whose object or component is missing stays in the list as null, so the index remains
    // the step number.
    steps.push_back(go != nullptr ? go->GetComponent<GuideNode>() : nullptr);
  }
  return steps;
}

void GuideUI::OnOpen() {
  // SetGuide raises count to 1, which makes step 1 the next one.
  count = 0;
  SetGuide(0);
  MsgManager::Instance().SendMessage(MsgDefine::GUIDE_UI_OPEN);
}

void GuideUI::OnClose() {
  MsgManager::Instance().SendMessage(MsgDefine::GUIDE_UI_CLOSE);
}

void GuideUI::SetGuide(int step) {
  const std::vector<GuideNode*> steps = Steps();
  // All nodes are put back before one is activated, so a step that shares a centre object with the
  // last one caches its original place, not the moved one.
  for (GuideNode* node : steps) {
    if (node != nullptr) node->Deactivate();
  }
  engine::Log::Info("准备开启引导");
  if (step >= 0 && static_cast<std::size_t>(step) < steps.size() && steps[static_cast<std::size_t>(step)] != nullptr)
    steps[static_cast<std::size_t>(step)]->Active();
  // Also raised when the step had no node, so the next tap goes on past it.
  ++count;
}

// Shows the step as above, then fits the highlight to the given rectangle; without a highlight
// object only the step is shown.
void GuideUI::SetGuide(int step, engine::Vec2 pos, float hight, float width) {
  SetGuide(step);
  engine::GameObject* go = m_highLight.empty() ? nullptr : GetGameObject().Find(m_highLight);
  if (auto* highlight = go != nullptr ? go->GetComponent<HighLightCtr>() : nullptr)
    highlight->SetUp(pos, hight, width);
}

// count is the number of the next step. With three steps, opening leaves it at 1, two taps show
// steps 1 and 2 and raise it to 3, and the third tap gets false, on which GuideBG closes the
// screen.
bool GuideUI::TryNextStep() {
  if (count >= static_cast<int>(m_steps.size())) return false;
  SetGuide(count);
  return true;
}

// ---- GuideBG ----

void GuideBG::InitBG(UIBase* ui, const std::string& uiName) {
  m_ui = ui;
  m_name = uiName;
  if (engine::RectTransform* rt = GetGameObject().GetRectTransform()) {
    // Anchors in opposite corners with no extra size make the background fill its parent.
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
  }
  m_eventThroughView = GetGameObject().GetComponent<lumenra::EventThroughView>();
  if (m_eventThroughView == nullptr) {
    engine::Log::Error("GuideBG of {}: no EventThroughView; taps will not advance the guide", uiName);
    return;
  }
  // The view stays active either way: an inactive one would stop the taps before the guide
  // sees them. A guide that keeps taps to itself says so through the click hook's answer.
  m_eventThroughView->Active = true;
  // The view keeps these hooks and may outlive the background, so they hold a handle and answer
  // false once it is gone.
  engine::Handle<GuideBG> self(this);
  m_eventThroughView->PointerDragEndAfter = [self](engine::GameObject* target, engine::PointerEventData& data) {
    GuideBG* bg = self.Get();
    return bg != nullptr && bg->OnEndDrag(target, data);
  };
  m_eventThroughView->PointerClickBefore = [self](engine::GameObject* target, engine::PointerEventData& data) {
    GuideBG* bg = self.Get();
    return bg != nullptr && bg->OnClick(target, data);
  };
}

// On a screen that is not a GuideUI, or is already gone, input passes through.
bool GuideBG::PassOn() const {
  auto* guide = dynamic_cast<GuideUI*>(m_ui.Get());
  return guide == nullptr || guide->eventThrough;
}

bool GuideBG::OnClick(engine::GameObject* /*target*/, engine::PointerEventData& /*eventData*/) {
  // Read before NextStep, which may close the screen; asked afterwards, PassOn could find no guide
  // and answer true.
  const bool pass = PassOn();
  // A click that belongs to a drag does not advance, because OnEndDrag does so for that gesture
  // and one swipe would otherwise skip a step.
  if (m_eventThroughView == nullptr || !m_eventThroughView->IsDraging()) NextStep();
  return pass;
}

bool GuideBG::OnEndDrag(engine::GameObject* /*target*/, engine::PointerEventData& /*eventData*/) {
  const bool pass = PassOn();
  // Called once the drag's end went through: the view has not forgotten the drag yet.
  NextStep();
  return pass;
}

void GuideBG::NextStep() {
  auto* guide = dynamic_cast<GuideUI*>(m_ui.Get());
  if (guide == nullptr) return;
  // Closed under the name given to InitBG, so that has to be the name the UIManager knows the
  // screen by.
  if (!guide->TryNextStep()) UIManager::Instance().CloseUI(m_name);
}

}  // namespace vornel
