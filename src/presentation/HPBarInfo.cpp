/*
 * Drives the sliders, texts and animators of a life bar from plain numbers. The setters write
 * health, poise, wind-up and stun straight to their widgets, while OnUpdate moves the bar to its
 * anchor and lets the trailing slider chase the health slider. SetHP and UpdateFollow share
 * m_waitTime, the hold before that chase. Widgets are looked up on use and may be absent, in which
 * case that part is skipped.
 */
#include "presentation/HPBarInfo.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/services/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "math/MathUtils.h"

namespace vornel {

void HPBarInfo::Setup(engine::RectTransform* parent, engine::GameObject* bindTrans,
                      const std::string& msg) {
  // Comes first because Reposition works from the parent and the anchor given here.
  BattleInfoBase::Setup(parent, bindTrans, msg);
  Reposition();
  ShowStun(false);
  m_hpValue = 1.0f;
  SetSlider(hpSlider.Get(GetGameObject()), 1.0f);
  SetSlider(followSlider.Get(GetGameObject()), 0.0f);
  SetSlider(poiseSlider.Get(GetGameObject()), 0.0f);
}

void HPBarInfo::SetSlider(engine::Slider* slider, float value) {
  if (slider != nullptr) slider->SetValue(value, false);
}

// A missing slider reads as 0, the same as an empty one.
float HPBarInfo::SliderValue(engine::Slider* slider) {
  return slider != nullptr ? slider->Value() : 0.0f;
}

void HPBarInfo::SetHP(int curValue, int maxValue) {
  const float value = static_cast<float>(curValue) / static_cast<float>(maxValue);
  // 0 of 0 is not a number and shows a full bar; 30 of 120 gives 0.25.
  m_hpValue = std::isnan(value) ? 1.0f : value;
  SetSlider(hpSlider.Get(GetGameObject()), m_hpValue);
  // A hold already running is not restarted, so a quick string of hits cannot keep putting off the
  // catch-up.
  if (m_waitTime <= 0.0f) m_waitTime = HitHold;
  if (engine::Animator* animator = Animator.Get(GetGameObject());
      animator != nullptr && m_hpValue <= HitThreshold) {
    animator->SetTrigger("Hit");
    if (engine::Animator* floatAnim = FloatAnim.Get(GetGameObject())) floatAnim->SetTrigger("Active");
  }
  if (engine::Text* count = HpCount.Get(GetGameObject())) {
    count->SetText(MathUtils::GetHugeValueNum(curValue) + "/" + MathUtils::GetHugeValueNum(maxValue));
  }
}

void HPBarInfo::SetPoise(int curValue, int maxValue) {
  // The bar runs opposite to health: 30 poise left of 100 gives 0.7, and full poise gives 0.
  const float lost = 1.0f - static_cast<float>(curValue) / static_cast<float>(maxValue);
  SetSlider(poiseSlider.Get(GetGameObject()), std::isnan(lost) ? 0.0f : lost);
}

void HPBarInfo::SetName(const std::string& name) {
  if (engine::Text* text = Name.Get(GetGameObject())) text->SetText(name);
}

void HPBarInfo::SetAttackState(float perc) {
  SetSlider(AttackSlider.Get(GetGameObject()), perc);
}

void HPBarInfo::SetStunState(float perc) {
  SetSlider(StunSlider.Get(GetGameObject()), perc);
}

void HPBarInfo::ShowStun(bool on) {
  if (engine::GameObject* stun = StunObj.Object(GetGameObject())) stun->SetActive(on);
}

void HPBarInfo::OnUpdate() {
  Reposition();
  UpdateFollow(engine::Time::DeltaTime());
}

void HPBarInfo::UpdateFollow(float deltaTime) {
  if (m_waitTime > 0.0f) {
    // The frame that uses up the hold does not move the bar as well; following starts on the next
    // one.
    m_waitTime -= deltaTime;
    return;
  }
  engine::Slider* follow = followSlider.Get(GetGameObject());
  if (follow == nullptr) return;
  const float from = follow->Value();
  const float to = SliderValue(hpSlider.Get(GetGameObject()));
  // Covers a share of the remaining gap each frame, so it slows as it closes in. At speed 4 and a
  // 0.05 s frame the share is 0.2: from 1.0 towards 0.5 it goes to 0.9. The clamp stops a frame
  // longer than 0.25 s from overshooting.
  follow->SetValue(from + (to - from) * std::clamp(cacheSpeed * deltaTime, 0.0f, 1.0f), false);
}

void HPBarInfo::Reposition() {
  engine::RectTransform* parent = m_parent.Get();
  engine::RectTransform* own = GetGameObject().GetRectTransform();
  if (parent == nullptr || own == nullptr) return;
  engine::Vec2 pos = AnchorInParent();
  const float W = parent->LocalRect().width;
  const float h = own->LocalRect().width * 0.5f;
  // pos.x is measured from the parent's centre, p from its left edge, and h is half the bar's
  // width. With a parent 1000 wide and a bar 200 wide, pos.x = -450 gives p = 50, less than h =
  // 100, so pos.x becomes -400; on the right, 450 becomes 400.
  const float p = pos.x + W / 2.0f;
  if (p < h) {
    pos.x = h - W / 2.0f;
  } else if (p + h > W) {
    pos.x = W - h - W / 2.0f;
  }
  // The hit shake: a few pixels sideways while the animator is in its hit state.
  if (engine::Animator* animator = Animator.Get(GetGameObject());
      animator != nullptr && animator->IsInState("Hit")) {
    // Added after the clamp, so the shake still shows on a bar held at the edge. The sine makes
    // one full swing per 0.5 of pose time.
    pos.x += HitShake * std::sin(animator->PoseTime() * 4.0f * 3.14159265f);
  }
  PlaceAt(pos);
}

float HPBarInfo::HpFill() {
  return SliderValue(hpSlider.Get(GetGameObject()));
}
float HPBarInfo::FollowFill() {
  return SliderValue(followSlider.Get(GetGameObject()));
}
float HPBarInfo::PoiseFill() {
  return SliderValue(poiseSlider.Get(GetGameObject()));
}
std::string HPBarInfo::HpCountText() {
  engine::Text* count = HpCount.Get(GetGameObject());
  return count != nullptr ? count->GetText() : std::string();
}
bool HPBarInfo::StunShown() {
  engine::GameObject* stun = StunObj.Object(GetGameObject());
  return stun != nullptr && stun->ActiveSelf();
}

// The strings are the keys of the stored data, so renaming a member must leave its key alone.
void HPBarInfo::Deserialize(const nlohmann::ordered_json& fields,
                            const engine::FieldContext& context) {
  hpSlider.Read(fields, "hpSlider", context);
  followSlider.Read(fields, "followSlider", context);
  poiseSlider.Read(fields, "poiseSlider", context);
  AttackSlider.Read(fields, "AttackSlider", context);
  StunSlider.Read(fields, "StunSlider", context);
  Name.Read(fields, "Name", context);
  HpCount.Read(fields, "HpCount", context);
  StunObj.Read(fields, "StunObj", context);
  Animator.Read(fields, "Animator", context);
  FloatAnim.Read(fields, "FloatAnim", context);
  engine::ReadField(fields, "cacheSpeed", cacheSpeed, context);
}

}  // namespace vornel
