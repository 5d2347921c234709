#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "app/WarningTips.h"
#include "engine/scene/Behaviour.h"
#include "platform/DependencyStatus.h"

namespace vornel {

// The game's root behaviour, on the first scene's root object. When it is created it boots
// the game: the analytics check, the services in their fixed order, survival across scene
// changes and the warning tips. In its first frame it picks the language and opens the first
// screen; every frame after that it ticks audio, the player manager, delayed actions and ads,
// and tells the player (one tip per kind and run) when saves cannot be read or written.
class GameBase : public engine::Behaviour {
 public:
  // Called with each service's class name just before its InitializeManager (tests).
  using InitializeObserver = std::function<void(std::string_view managerName)>;
  static void SetInitializeObserver(InitializeObserver observer);
  // Makes "GameBase" nameable in scene files (the boot scene may carry it itself).
  static void RegisterComponent();

  // Tips for save trouble: a save file that cannot be read, saves that cannot be written.
  static constexpr int UnreadableSaveText = 180090;
  static constexpr int UnsavedProgressText = 180091;

  // The first screen a player sees: the language choice for a new player, else the start
  // screen.
  static constexpr std::string_view NewPlayerScreen = "TranLanUI";
  static constexpr std::string_view StartScreen = "StartUI";

  DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;
  bool analyticsInitialized = false;

  // Replaces how tips are shown (tests); must be called before the behaviour is added.
  static void SetTipPresenter(WarningTips::ShowTip show);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Boot();
  void ConnectFirstScreens();
  void ConnectAdBreaks();
  template <typename M>
  void InitializeService();
  void OnDependencyStatus(DependencyStatus status);
  void InitializeAnalytics();
  void TellSaveTrouble();

  std::unique_ptr<WarningTips> m_tips;
  // The player hears once per run of each kind of save trouble.
  int m_saveTroubleSeen = 0;
  bool m_toldUnreadable = false;
  bool m_toldUnsaved = false;
};

}  // namespace vornel
