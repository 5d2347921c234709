#pragma once

#include <optional>
#include <vector>

#include "core/Aspect.h"
#include "core/IStart.h"
#include "data/save/GemsSaveData.h"

namespace vornel {

class GemsCfg;

// The gem store and the selection that links the equipment screen's sockets, the gem bag and
// the synthesis panel. Inlaid gems stay in the store, marked; the piece holds a copy by socket.
class GemsSystem : public corvid::common::container::Aspect,
                   public corvid::common::structures::IStart {
 public:
  // Loads GemsSaveData (a new, empty store is written at its first change).
  void OnStart() override;

  // A new gem of that config and level, added to the store and saved; nullopt (logged) when
  // GemsCfg has no such row.
  std::optional<GemsData> CreateGems(int cfgID, int lv);
  // Removes that gem if present; saves.
  void RemoveGems(int id);
  // Removes the first free (not inlaid) gem of that config and level, in store order; saves.
  // False when there was none.
  bool RemoveGemsByCfgID(int cfgID, int level);
  // Sets the inlay mark, saves, sends CALLBACK_FRESH_GEMSLIST_ITEM (arg1 id). Nothing for an
  // id the store does not hold.
  void SetGemsState(int id, bool isInlay);
  // Puts a gem taken out of a piece back into the bag: unmarked, and added again when the store
  // had lost it. Saves.
  void ReturnGem(const GemsData& gem);
  void ClearGemsState();
  GemsSaveData& GetGemsSave() { return data; }
  // How many free (not inlaid) gems of that config and level the store holds.
  int FreeGemCount(int cfgID, int level) const;

  // ---- The gem bag and the sockets (screen hooks) ----
  // A socket was tapped: remember it and the gem in it (0 when empty).
  void OpenGemBag(int gemId, int equipId, int gemIndex);
  // A bag toggle switched on (a gem) or off (nullopt).
  void SelectBagGem(std::optional<GemsData> gem);
  // The add button: UI_HAS_INLAY_GEM on an occupied socket, UI_GEM_NO_SEL without a chosen
  // gem; otherwise inlays it, sends CALLBACK_FRESH_GEMSSYN_LIST. True when inlaid (the bag
  // then closes).
  bool GemBagAdd();
  // The remove button: UI_GEM_NO_INLAY on an empty socket; otherwise unloads and sends
  // CALLBACK_FRESH_GEMSSYN_LIST.
  void GemBagRemove();
  // The bag closed: forgets the chosen gem and the socket's gem.
  void CloseGemBag() { ClearGemsState(); }
  // What the bag lists: free gems whose config exists, in store order.
  std::vector<GemsData> GetBagGems() const;

  // The new gem record of a config at a level, id not yet given.
  static GemsData MakeGem(const GemsCfg& cfg, int lv);

  GemsSaveData data;
  int curEquipID = 0;
  int curGemIndex = 0;
  int curEquipGemSelID = 0;
  std::optional<GemsData> curBagGemSelData;

 private:
  int NextGemId() const;
  void Save();
};

}  // namespace vornel
