#pragma once

#include <array>
#include <vector>

#include "ui/core/BoundUI.h"

namespace vornel {

class MsgData;
struct EquipmentData;

// The equipment tab: the six worn slots around the character, and below them the backpack's
// pieces, the fragments (buildable first) or the gem synthesis, chosen by three toggles.
class EquipmentUI : public BoundUI {
 public:
  static constexpr int kSlotCount = 6;
  static constexpr const char* kGridItem = "System/UI/Items/GridItem";
  enum class Lower { Equip, Frames, Gems };

  void ShowSlots();
  void ShowLower(Lower lower);
  Lower Shown() const { return m_lower; }
  // Whether the piece list is centred (5 pieces or more) or aligned left (fewer).
  bool ListCentred() const { return m_centred; }

  void OnOpen() override;
  void OnClose() override;
  void Refresh() override;

 private:
  void Observe(bool on);
  void ShowPieces();
  void ShowFrames();
  void ShowRole();
  void OnFreshSlots(MsgData&) { ShowSlots(); }
  void OnFreshModel(MsgData&) { ShowRole(); }
  void OnFreshBackpack(MsgData&);
  void OnChangeSlot(MsgData& msg);

  Lower m_lower = Lower::Equip;
  bool m_centred = false;
  std::array<bool, kSlotCount> m_bound{};
  std::vector<engine::GameObject*> m_items;
};

}  // namespace vornel
