/*
 * Builds a battle world for dialogue tests: a small set of chapter, wave, dialogue and text
 * tables, plus helpers that read, tap and wait on the dialogue screen. A test starts a battle,
 * arms groups by passing a wave row to the drama system, sends battle messages and then reads the
 * dialogue to its end. The tables are filled in the constructor, before a test can start a battle.
 */
#pragma once

#include <string>

#include "battle/BattleControllor.h"
#include "campaign/DramaSystem.h"
#include "data/config/CampaignConfigs.h"
#include "data/config/ConfigManager.h"
#include "engine/ui/Text.h"
#include "ui/BattleUiWorld.h"
#include "ui/screens/DramaUI.h"

namespace vornel::test {

// A chapter on map 3 whose waves arm dialogue groups, and the dialogue screen's assets.
//   21: one line, after 3 attacks      22, 25: one line each, after 1 attack
//   23: no trigger type                24: after a perfect block, plays once, reset each battle
//   26: after a perfect block, plays once     31: Change [2, 32]      33: a three-line talk
class DramaWorld : public BattleUiWorld {
 public:
  // GoogleTest runs this once before the suite's first test, so the assets are set up one time for
  // all of them.
  static void SetUpTestSuite() {
    SetUpBattleAssets({"System/UI/DramaUI.json", "UI/Battle/dialogue_panel.svg",
                       "UI/Battle/name_plate.svg", "UI/Battle/next_marker.svg",
                       "UI/Story/story_01.svg", "UI/Story/story_02.svg", "UI/Story/story_03.svg",
                       "UI/Story/story_04.svg"});
  }

  DramaWorld() {
    tables["ChapterCfg"] =
        "1|150010|150011|1|100|Chapter/chapter_01|3|1,2,3|300,600|100,200|6,6|101,201|8,8|1\n";
    tables["WaveCfg"] =
        "101|1|10101|0|9,14|8|100|0,1||0|0|0|21\n"
        "102|1|10102|0|9,14|8|100|0,1||0|0|0|22,25\n"
        "103|1|10103|0|9,14|8|100|0,1||0|0|0|21,22\n"
        "104|1|10104|0|9,14|8|100|0,1||0|0|0|24,26\n"
        "105|1|10105|0|9,14|8|100|0,1||0|0|0|23\n";
    // The fields that matter here are the group id, its lines, the play limit, the replacement
    // groups, the trigger type, the event count and the reset flag. Row 21 therefore waits for
    // trigger 2, an attack, three times; row 24 may play once and is reset.
    tables["DialogueGroupCfg"] =
        "21|9211|0||2|3|0\n"
        "22|9221|0||2|1|0\n"
        "23|9231|0||0|1|0\n"
        "24|9241|1||1|1|1\n"
        "25|9251|0||2|1|0\n"
        "26|9261|1||1|1|0\n"
        "31|9311|0|2,32|0|0|0\n"
        "32|9321|0||0|0|0\n"
        "33|9331,9332,9333|0||0|0|0\n";
    tables["DialogueCfg"] =
        "9211|0|9211|0|||0||\n"
        "9221|0|9221|0|||0||\n"
        "9231|0|9231|0|||0||\n"
        "9241|0|9241|0|||0||\n"
        "9251|0|9251|0|||0||\n"
        "9261|0|9261|0|||0||\n"
        "9311|0|9311|0|||0||\n"
        "9321|0|9321|0|||0||\n"
        "9331|0|9331|0|||0||\n"
        "9332|1|9332|0|||0||\n"
        "9333|5|9333|0|||0||\n";
    texts =
        "9211|三次|three|三次|三次|三回\n"
        "9221|一次|once|一次|一次|一回\n"
        "9231|无|none|無|無|無\n"
        "9241|完美|perfect|完美|完美|完璧\n"
        "9251|又一|again|又一|又一|また\n"
        "9261|完美二|perfect two|完美二|完美二|完璧二\n"
        "9311|原本|own|原本|原本|元\n"
        "9321|替换|other|替換|替換|代わり\n"
        "9331|你好|abc|你好|你好|やあ\n"
        "9332|再见|de|再見|再見|また\n"
        "9333|好|f|好|好|よし\n";
    ReloadTexts();
    // The hooks are static, so they are cleared here and again in the destructor to keep one
    // test's hooks out of the next.
    DramaUI::SetHooks({});
  }
  ~DramaWorld() override { DramaUI::SetHooks({}); }

  // Needs a running battle, since the system is looked up in it and dereferenced.
  DramaSystem& Drama() { return *BattleManager::Instance().GetSystem<DramaSystem>(); }
  static const WaveCfg* Wave(int id) { return ConfigManager::GetConfigByID<WaveCfg>(id); }
  DramaUI* Screen() { return ui().GetUI<DramaUI>(); }
  // The placeholder keeps a missing screen apart from a screen whose line is still empty.
  std::string Line() {
    DramaUI* screen = Screen();
    if (screen == nullptr) return "<no screen>";
    return screen->GetGameObject()
        .Find("Frame/Dialogue/Panel/Line")
        ->GetComponent<engine::Text>()
        ->GetText();
  }
  // A missing screen or path counts as not shown, and so does an object whose parent is inactive.
  bool Shown(const char* path) {
    DramaUI* screen = Screen();
    engine::GameObject* go = screen ? screen->GetGameObject().Find(path) : nullptr;
    return go != nullptr && go->ActiveInHierarchy();
  }
  void TapDialogue() { TapOn(Screen()->GetGameObject().Find("Frame/Dialogue/TapArea")); }
  bool Paused() { return BattleManager::Instance().Controllor()->Pause; }

  // Steps frames, tapping the dialogue whenever it waits for a tap, until `done` holds
  // (at most `frames` frames).
  template <typename Done>
  void ReadUntil(Done done, int frames = 200) {
    // The condition is tested before every pass, so it may also be used to sample the screen. A
    // pass either taps or steps one frame, and both use up the limit. Running out of passes is not
    // reported, so callers check the outcome themselves.
    for (int i = 0; i < frames && !done(); ++i) {
      if (Screen() != nullptr && Screen()->CanTap())
        TapDialogue();
      else
        app.Step();
    }
  }
};

}  // namespace vornel::test
