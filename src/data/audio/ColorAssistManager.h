#pragma once

#include <optional>
#include <string_view>

#include "core/Manager.h"
#include "engine/render/Color.h"

namespace vornel {

// The meanings colour carries in battle. Each has a colour in the normal palette and one in
// the colour-assist palette.
enum class AssistColor : int {
  PlayerHp = 0,
  EnemyHp,
  HpTrail,  // the trailing bar behind a life bar
  Poise,    // the poise bar (fills as poise is lost)
  PerfectBlockFlash,
  BlockSpark,
  DamagePhysical,
  DamageMagical,
  DamageTrue,
  DamageCritical,
  Miss,
  Gold,
  Count
};

// The colour-assist switch, kept as a preference. With it on, the battle's bars, damage
// numbers and block flashes take a palette told apart by every common colour-vision
// deficiency (the Okabe-Ito colours: blue against vermillion and yellow, never red against
// green); shapes and texts that carry the same meanings stay as they are. Changes are
// announced with COLOR_ASSIST_TOGGLE, and everything tinted by palette listens to it.
class ColorAssistManager : public Manager<ColorAssistManager> {
  friend class Singleton<ColorAssistManager>;

 public:
  static constexpr const char* COLOR_ASSIST_KEY_NAME = "Color_AssistOnKey";

  // Reads the stored switch (1 = on, anything else off).
  void InitializeManager(engine::Behaviour* host) override;
  // Frame hook, frame time in seconds (nothing to do per frame).
  void OnUpdate(float deltaTime);

  bool IsColorAssistOn() const { return m_isColorAssistOn; }
  // Stores the switch and sends COLOR_ASSIST_TOGGLE with boolArg = on.
  void SetIsColorAssistOn(bool on);

  // The colour of a meaning in the palette in use.
  engine::Color GetColor(AssistColor meaning) const;
  // The colour of a meaning in one of the two palettes.
  static engine::Color PaletteColor(AssistColor meaning, bool assist);
  // A meaning by its enumerator name ("PerfectBlockFlash"); none for an unknown name.
  static std::optional<AssistColor> ColorByName(std::string_view name);

 private:
  ColorAssistManager() = default;
  bool m_isColorAssistOn = false;
};

}  // namespace vornel
