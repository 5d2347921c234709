#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "campaign/DramaSystem.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"
#include "ui/core/UIBase.h"

namespace vornel {

class IDramaWorld;

// The dialogue and opening-story screen. Its parts, found by path from the root:
//   Frame/Story                    the opening story; its "Pictures" children in order, and a
//   Frame/Story/TapArea            button over it (DramaCheckCall)
//   Frame/Dialogue                 the dialogue; a button over it at "TapArea" (DialogueCall)
//   Frame/Dialogue/Panel/PlayerName, .../EnemyName   name plates with a "Text" child
//   Frame/Dialogue/Panel/Line      the line being typed
//   Frame/Dialogue/Panel/Next      the marker shown when a tap goes on
class DramaUI : public UIBase {
 public:
  struct Hooks {
    // Starts the new player's first chapter once the story is over. Empty: the title screen
    // opens, so the story never ends on an empty screen.
    std::function<void()> goNewer = {};
  };
  static void SetHooks(Hooks hooks);
  static Hooks& GetHooks();

  void Awake() override;

  // Plays dialogue group `groupId` on the screen `ui` for the drama of `link` (routine; ends
  // at once when either is gone). A group whose Change is [n, g2] and which has played n
  // times or more plays g2 instead; the group actually played is counted.
  static engine::Routine DialogueCoro(engine::Handle<DramaUI> ui,
                                      std::shared_ptr<DramaSystem::Link> link, int groupId);
  // Starts the opening story on this screen; it closes the screen and calls goNewer at its end.
  void StartFirstDrama();

  // A tap on the dialogue / on the story: counts only while a tap is awaited.
  void DialogueCall();
  void DramaCheckCall();

  bool CanTap() const { return m_canTap; }
  // Seconds waited after each typed character.
  float typingDelay = 0.05f;

  void Deserialize(const nlohmann::ordered_json& fields,
                   const engine::FieldContext& context) override;

 private:
  static engine::Routine FirstDramaCoro(engine::Handle<DramaUI> ui);
  void ClearTap();
  void BeginLine();
  void ShowSpeaker(int camp, const IDramaWorld* world);
  void SetLine(std::string_view text);
  void ShowNode(const char* path, bool shown);
  void SetPictureActive(engine::GameObject& picture, bool active);

  bool m_canTap = false;
  bool m_tapped = false;
  bool m_bound = false;
};

}  // namespace vornel
