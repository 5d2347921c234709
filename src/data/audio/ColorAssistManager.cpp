#include "data/audio/ColorAssistManager.h"

#include <array>

#include "core/MsgDefine.h"
#include "core/MsgManager.h"
#include "engine/services/Prefs.h"

namespace vornel {

namespace {

struct Entry {
  std::string_view name;
  engine::Color normal;
  engine::Color assist;
};

constexpr engine::Color Rgb(int r, int g, int b) {
  return {static_cast<float>(r) / 255.f, static_cast<float>(g) / 255.f,
          static_cast<float>(b) / 255.f, 1.f};
}

// Normal: the game's warm look (green life against red, gold flash). Assist: Okabe-Ito, with
// the two fighters' bars as blue and vermillion and every pair that meets on screen differing
// in lightness as well as hue.
constexpr std::array<Entry, static_cast<std::size_t>(AssistColor::Count)> kPalette = {{
    {"PlayerHp", Rgb(76, 201, 76), Rgb(86, 180, 233)},
    {"EnemyHp", Rgb(210, 58, 42), Rgb(213, 94, 0)},
    {"HpTrail", Rgb(242, 212, 107), Rgb(255, 255, 255)},
    {"Poise", Rgb(232, 163, 58), Rgb(240, 228, 66)},
    // The flash and spark colours of the block effects' own art (gold, dull).
    {"PerfectBlockFlash", {1.f, 0.82f, 0.36f, 1.f}, Rgb(86, 180, 233)},
    {"BlockSpark", {0.85f, 0.8f, 0.65f, 1.f}, Rgb(204, 204, 204)},
    {"DamagePhysical", Rgb(255, 255, 255), Rgb(255, 255, 255)},
    {"DamageMagical", Rgb(155, 107, 255), Rgb(86, 180, 233)},
    {"DamageTrue", Rgb(255, 90, 160), Rgb(204, 121, 167)},
    {"DamageCritical", Rgb(255, 59, 48), Rgb(213, 94, 0)},
    {"Miss", Rgb(190, 190, 190), Rgb(190, 190, 190)},
    {"Gold", Rgb(255, 214, 64), Rgb(240, 228, 66)},
}};

}  // namespace

void ColorAssistManager::InitializeManager(engine::Behaviour* host) {
  (void)host;
  m_isColorAssistOn = engine::Prefs::GetInt(COLOR_ASSIST_KEY_NAME, 0) == 1;
}

void ColorAssistManager::OnUpdate(float deltaTime) {
  (void)deltaTime;
}

void ColorAssistManager::SetIsColorAssistOn(bool on) {
  m_isColorAssistOn = on;
  engine::Prefs::SetInt(COLOR_ASSIST_KEY_NAME, on ? 1 : 0);
  MsgManager::Instance().SendMessage(MsgDefine::COLOR_ASSIST_TOGGLE, on);
}

engine::Color ColorAssistManager::GetColor(AssistColor meaning) const {
  return PaletteColor(meaning, m_isColorAssistOn);
}

engine::Color ColorAssistManager::PaletteColor(AssistColor meaning, bool assist) {
  const auto index = static_cast<std::size_t>(meaning);
  if (index >= kPalette.size()) return engine::Color::White();
  return assist ? kPalette[index].assist : kPalette[index].normal;
}

std::optional<AssistColor> ColorAssistManager::ColorByName(std::string_view name) {
  for (std::size_t i = 0; i < kPalette.size(); ++i) {
    if (kPalette[i].name == name) return static_cast<AssistColor>(i);
  }
  return std::nullopt;
}

}  // namespace vornel
