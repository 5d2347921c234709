#pragma once

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "presentation/HPBarInfo.h"

namespace vornel {

// The player's life bar: fixed on the battle state screen (or floating over the player when
// no screen holds one), with the run's experience bar, a trailing experience bar and the run
// level.
class HPBarInfoPlayer : public HPBarInfo {
 public:
  float ExpBarSpeed = 4.0f;

  // Hides the stun marker, shows `level` and sets the experience bar to `levelPercTh` / 1000;
  // full health, empty trailing and poise bars.
  void Init(int level, int levelPercTh);
  // The fixed bar's frame step: trailing health and experience bars, no repositioning.
  void Tick(float deltaTime);
  // As a floating item: repositioned too.
  void OnUpdate() override;

  void SetExpPerc(float perc);
  void SetLevel(int lv);
  float ExpFill();
  float ExpLateFill();

  void Deserialize(const nlohmann::ordered_json& fields,
                   const engine::FieldContext& context) override;

 private:
  void UpdateExp(float deltaTime);

  ComponentRef<engine::Slider> ExpBar;
  ComponentRef<engine::Slider> ExpBarLate;
  ComponentRef<engine::Text> Level;
};

}  // namespace vornel
