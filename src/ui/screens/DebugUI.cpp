/*
 * Reads a typed command line, splits it at commas and grants equipment or fragments through
 * EquipmentSystem. The first part selects the command, and two of the three commands also need two
 * whole numbers. Pieces are made by MakePiece, which leaves saving to Execute.
 */
#include "ui/screens/DebugUI.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

#include "app/PlayerManager.h"
#include "data/config/ConfigManager.h"
#include "data/config/ProgressionConfigs.h"
#include "engine/ui/InputField.h"
#include "progression/EquipmentSystem.h"
#include "ui/core/UIManager.h"

namespace vornel {

namespace {

// Keeps empty parts and returns at least one: "a,,b" gives "a", "", "b", and an empty line gives
// one empty string. Execute relies on this when it takes the front.
std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = line.find(',', start);
    // Without a further comma the length is huge and substr stops at the end of the line.
    parts.push_back(line.substr(start, comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return parts;
}

// Accepts a number only if it fills the whole text and fits an int; "12x", " 12" and an empty part
// give nullopt.
std::optional<int> Number(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

void MakePiece(EquipmentSystem& equipment, int cfgId, int rarity) {
  EquipmentData* piece = equipment.EquipmentGet(cfgId);
  if (piece == nullptr) return;
  // Rarity is held to 0-4, so 9 becomes 4. It is set before the bonuses are refreshed.
  piece->SetProperty(eEquipmentProperty::rare, std::clamp(rarity, 0, 4));
  piece->FreshPlusProperty();
}

}  // namespace

void DebugUI::OnOpen() {
  OnClick("confirmBtn", [this] {
    auto* input = Ref<engine::InputField>("input");
    Execute(input != nullptr ? input->GetText() : std::string());
  });
  OnClick("closeBtn", [this] { Close(); });
}

void DebugUI::OnClose() {
  ClearInput();
}

void DebugUI::ClearInput() {
  if (auto* input = Ref<engine::InputField>("input")) input->SetText(std::string(), false);
}

void DebugUI::Execute(const std::string& line) {
  EquipmentSystem* equipment = PlayerManager::Instance().GetAspect<EquipmentSystem>();
  if (equipment == nullptr) return;
  const std::vector<std::string> parts = Split(line);
  const std::string& word = parts.front();
  if (word == kFrames || word == kPiece) {
    // Parts after the third are ignored; with fewer than three both values stay empty and the
    // format message follows.
    const std::optional<int> id = parts.size() >= 3 ? Number(parts[1]) : std::nullopt;
    const std::optional<int> value = parts.size() >= 3 ? Number(parts[2]) : std::nullopt;
    // The line stays in the field here, while an unknown command clears it.
    if (!id || !value) {
      UIManager::PopInfo(kNeedsTwo);
      return;
    }
    if (word == kFrames) {
      equipment->EquipmentFrameGet(*id, *value, true);
    } else {
      MakePiece(*equipment, *id, *value);
      equipment->Save();
    }
    return;
  }
  if (word == kAll) {
    for (const EquipmentCfg& cfg : ConfigManager::GetConfigList<EquipmentCfg>()) {
      if (!cfg.Show) continue;
      for (int rarity = 0; rarity <= 4; ++rarity) MakePiece(*equipment, cfg.ID, rarity);
    }
    // Saved once after the loop rather than for each piece.
    equipment->Save();
    return;
  }
  UIManager::PopInfo(kUnknown);
  ClearInput();
}

}  // namespace vornel
