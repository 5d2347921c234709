/*
 * Starts the game and drives it each frame. Awake registers component types, initialises the
 * services in a fixed order, and wires screens, loading and ads together through hooks, so those
 * parts need not know each other. Start then picks the first screen from the player's progress,
 * and Update ticks the services and reports save trouble. The observer and the tip presenter are
 * static, so they can be set before an instance exists.
 */
#include "app/GameBase.h"

#include <chrono>

#include "app/ClockManager.h"
#include "app/Lobby.h"
#include "app/PlayerManager.h"
#include "battle/BattleManager.h"
#include "campaign/ChapterSystem.h"
#include "battle/CoroHelper.h"
#include "campaign/MapBlockHandler.h"
#include "core/TypeName.h"
#include "data/assets/LoadManager.h"
#include "data/assets/PoolManager.h"
#include "data/assets/ResourceManager.h"
#include "data/audio/AudioManager.h"
#include "data/audio/ColorAssistManager.h"
#include "battle/input/TimingSettings.h"
#include "presentation/PresentationComponents.h"
#include "data/save/GameDataManager.h"
#include "data/text/TextManager.h"
#include "engine/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Time.h"
#include "platform/AdsManager.h"
#include "platform/LocalAdNetwork.h"
#include "platform/PlatformManager.h"
#include "engine/platform/Input.h"
#include "ui/screens/AdBreakUI.h"
#include "ui/core/UIManager.h"
#include "ui/screens/DramaUI.h"
#include "ui/screens/LobbyScreens.h"
#include "ui/screens/StartUI.h"
#include "ui/screens/TranLanUI.h"

#ifndef VORNEL_ANALYTICS_USER_ID
#error "VORNEL_ANALYTICS_USER_ID is a build setting (see CMakeLists.txt)"
#endif

namespace vornel {

namespace {

// A function-local static is built on first use, so the setter works whatever the order of static
// initialisation.
GameBase::InitializeObserver& Observer() {
  static GameBase::InitializeObserver observer;
  return observer;
}

WarningTips::ShowTip& TipPresenter() {
  static WarningTips::ShowTip show;
  return show;
}

constexpr std::chrono::minutes kAnalyticsSessionTimeout{30};

}  // namespace

// Set it before Awake: Boot reads it as each service comes up, and services already initialised
// are not reported again.
void GameBase::SetInitializeObserver(InitializeObserver observer) {
  Observer() = std::move(observer);
}

void GameBase::RegisterComponent() {
  // Makes repeated calls harmless to the registry.
  if (engine::ComponentRegistry::Has("GameBase")) return;
  engine::ComponentRegistry::Register(
      "GameBase", [] { return std::unique_ptr<engine::Component>(new GameBase()); });
}

void GameBase::SetTipPresenter(WarningTips::ShowTip show) {
  TipPresenter() = std::move(show);
}

void GameBase::Awake() {
  Boot();
}

// The observer hears the name before the service initialises, so the last name heard is the one
// that was starting if boot stops.
template <typename M>
void GameBase::InitializeService() {
  if (Observer()) Observer()(SimpleTypeName<M>());
  M::Instance().InitializeManager(this);
}

void GameBase::Boot() {
  PlatformManager::Instance().CheckAndFixDependenciesAsync(
      *this, [this](DependencyStatus status) { OnDependencyStatus(status); });

  // Single touch: the engine's input follows one pointer only (mouse and the first finger), so
  // there is no multi-touch switch to turn off.

  UIManager::RegisterComponents();
  PresentationComponents::Register();
  // Component names are registered before the services start, so that whatever they load can refer
  // to them.
  Lobby::RegisterComponent();
  CoroHelper::RegisterComponent();
  MapBlockHandler::RegisterComponent();
  InitializeService<ColorAssistManager>();
  TimingSettings::Current() = TimingSettings::FromPrefs();
  InitializeService<ResourceManager>();
  InitializeService<UIManager>();
  InitializeService<PoolManager>();
  InitializeService<PlatformManager>();
  InitializeService<AdsManager>();
  InitializeService<AudioManager>();
  InitializeService<TextManager>();
  InitializeService<GameDataManager>();
  InitializeService<LoadManager>();
  // The load manager gets its screen and audio effects as functions; each audio hook looks up the
  // manager when called, not now.
  LoadManager::Hooks hooks;
  UIManager::FillSceneChangeHooks(hooks);
  hooks.muteTemporarily = [] { AudioManager::Instance().TempMuteAudio(); };
  hooks.undoTemporaryMute = [] { AudioManager::Instance().TempRevertMuteAudio(); };
  hooks.stopMusic = [] { AudioManager::Instance().StopMusic(); };
  hooks.playMusic = [](const std::string& id) { AudioManager::Instance().PlayMusic(id); };
  LoadManager::Instance().SetHooks(std::move(hooks));
  InitializeService<PlayerManager>();
  ConnectFirstScreens();
  ConnectLobbyScreens();

  // The object carrying this behaviour must outlive scene changes, or Update would stop ticking
  // the services.
  engine::GameObject::DontDestroyOnLoad(&GetGameObject());

  m_tips = std::make_unique<WarningTips>(TipPresenter());
  m_tips->Register();
  ConnectAdBreaks();
}

// The first two screens read the player's progress through the chapter system.
void GameBase::ConnectFirstScreens() {
  // Looked up on each call, so the hooks follow the current chapter system and cope with there
  // being none.
  const auto chapters = [] { return PlayerManager::Instance().GetAspect<ChapterSystem>(); };
  StartUI::SetHooks({.isNewer = [chapters] {
    const ChapterSystem* system = chapters();
    return system != nullptr && system->IsNewer();
  }});
  TranLanUI::SetHooks({.guideStep =
                           [chapters] {
                             const ChapterSystem* system = chapters();
                             // Without a chapter system the guide counts as being at step 0.
                             return system != nullptr ? system->data.GuideStep : 0;
                           },
                       .playFirstDrama =
                           [] {
                             if (auto* drama = UIManager::Instance().OpenUI<DramaUI>())
                               drama->StartFirstDrama();
                           }});
  // The opening story ends in the first chapter; when that cannot start, on the title screen
  // rather than on nothing.
  DramaUI::SetHooks({.goNewer = [chapters] {
    // GoNewer reports nothing back; a load in progress is the sign that it worked, so the title
    // screen opens only when none is running.
    if (ChapterSystem* system = chapters()) system->GoNewer();
    if (!LoadManager::Instance().IsLoading()) UIManager::Instance().OpenUI<StartUI>();
  }});
  // The start screen resumes an interrupted run from the chapter system's run record.
  BattleManager::Instance().SetRunRecordSource([chapters]() -> std::shared_ptr<ChapterCacheData> {
    ChapterSystem* system = chapters();
    if (system == nullptr || !system->cacheData) return nullptr;
    // Ending a battle deletes the record's file; the copy still held is of a finished run.
    if (!GameDataManager::Instance().Exist<ChapterCacheData>()) {
      // Dropping the held copy as well keeps a finished run from being offered again, here or to
      // other readers of cacheData.
      system->cacheData.reset();
      return nullptr;
    }
    return system->cacheData;
  });
}

// The local ad network plays its breaks on a screen of the game.
void GameBase::ConnectAdBreaks() {
  // Set before RequestAd below, so a presenter is in place by the time an ad can be shown.
  LocalAdNetwork::SetBreakPresenter(
      [](std::string_view, int seconds, std::function<void(bool)> done) {
        auto* ui = UIManager::Instance().OpenUI<AdBreakUI>();
        if (ui == nullptr) {
          // No screen to play it on: the break cannot be watched.
          engine::Log::Error("AdBreakUI could not open; the ad counts as not watched");
          // The callback is still answered, so whoever waits for the break learns that it was not
          // watched.
          done(false);
          return;
        }
        ui->Begin(seconds, std::move(done));
      });
  // Keep one ad ready from the start, so the screens can offer it.
  AdsManager::Instance().RequestAd();
}

void GameBase::Start() {
  TextManager::Instance().InitTextManager();
  const ChapterSystem* chapters = PlayerManager::Instance().GetAspect<ChapterSystem>();
  // A missing chapter system is treated as a new player here, whereas the isNewer hook answers
  // false in that case.
  if (chapters == nullptr || chapters->IsNewer()) {
    engine::Log::Info("打开文本选择界面");
    UIManager::Instance().OpenUI(NewPlayerScreen);
  } else {
    engine::Log::Info("打开开始界面");
    UIManager::Instance().OpenUI(StartScreen);
  }
}

void GameBase::Update() {
  const float delta = engine::Time::DeltaTime();
  AudioManager::Instance().OnUpdate(delta);
  PlayerManager::Instance().OnUpdate();
  ClockManager::Instance().OnUpdate();
  AdsManager::Instance().OnUpdate(delta);
  // A press or any input event in this frame counts as the player being active.
  PlatformManager::Instance().TrackActivity(engine::Input::PointerDownThisFrame() ||
                                            !engine::Input::Events().empty());
  TellSaveTrouble();
}

// Compares a running count first, so a frame without new trouble costs one comparison. Each kind
// of trouble is told at most once per instance, however many files it hits later, and both tips
// can appear in the same frame.
void GameBase::TellSaveTrouble() {
  const GameDataManager& saves = GameDataManager::Instance();
  if (saves.TroubleCount() == m_saveTroubleSeen) return;
  // Stored before the lists are read, so the same trouble is not looked at again next frame.
  m_saveTroubleSeen = saves.TroubleCount();
  const auto show = [](int textId) {
    const std::string tip = TextManager::GetText(textId);
    if (TipPresenter())
      TipPresenter()(tip);
    else
      UIManager::ShowTip(tip);
  };
  if (!m_toldUnreadable && !saves.UnreadableFiles().empty()) {
    m_toldUnreadable = true;
    show(UnreadableSaveText);
  }
  if (!m_toldUnsaved && !saves.UnsavedFiles().empty()) {
    m_toldUnsaved = true;
    show(UnsavedProgressText);
  }
}

void GameBase::OnDestroy() {
  // m_tips is still null if the object goes before Boot has reached it.
  if (m_tips) m_tips->Unregister();
  // The presenter is static and would otherwise outlive this object.
  LocalAdNetwork::SetBreakPresenter({});
}

// Analytics start only when the dependencies are available; any other status is logged and the
// game carries on without them.
void GameBase::OnDependencyStatus(DependencyStatus status) {
  dependencyStatus = status;
  if (status == DependencyStatus::Available) {
    InitializeAnalytics();
  } else {
    engine::Log::Error("Could not resolve all analytics dependencies: {}",
                       DependencyStatusName(status));
  }
}

void GameBase::InitializeAnalytics() {
  PlatformManager& platform = PlatformManager::Instance();
  engine::Log::Info("Enabling data collection.");
  platform.SetAnalyticsCollectionEnabled(true);
  engine::Log::Info("Set user properties.");
  platform.SetUserProperty("sign_up_method", "Google");
  platform.SetUserId(VORNEL_ANALYTICS_USER_ID);
  platform.SetSessionTimeoutDuration(kAnalyticsSessionTimeout);
  // Set after the collection, user and session settings, so a true flag means they have all been
  // handed to the platform.
  analyticsInitialized = true;
  // Counts start-up itself as activity, before any input has arrived.
  platform.TrackActivity(true);
}

}  // namespace vornel
