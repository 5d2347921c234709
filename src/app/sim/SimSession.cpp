/*
 * Boots the game in this process, plays one chapter with a bot or from a recording, and gives back
 * the numbers and a recording. Play holds the order: Boot sets up folder, clock, seed, content and
 * player; PlayFrames gives input, steps the app and observes the battle until it is over; Collect
 * reads the result, and LeaveResult walks on to the lobby. Much of the state sits in process-wide
 * singletons, so sessions must not overlap, and the destructor resets what Boot changed there. A
 * replay matches when seed, frame steps, content and inputs are those of the recording.
 */
#include "app/sim/SimSession.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <ostream>
#include <random>
#include <stdexcept>
#include <thread>

#include <unistd.h>

#include "app/GameBase.h"
#include "app/GameRunner.h"
#include "app/PlayerManager.h"
#include "app/sim/Bot.h"
#include "app/sim/BotProfile.h"
#include "app/sim/Fingers.h"
#include "app/sim/PlayerProfile.h"
#include "app/sim/SimCounters.h"
#include "battle/BaseBattleLogic.h"
#include "battle/BattleDigest.h"
#include "battle/BattleManager.h"
#include "battle/input/TimingSettings.h"
#include "battle/WorldSystem.h"
#include "battle/units/Role.h"
#include "battle/units/UnitSystem.h"
#include "campaign/ChapterSystem.h"
#include "data/assets/LoadManager.h"
#include "data/assets/ResConst.h"
#include "data/assets/ResourceManager.h"
#include "data/assets/SceneSource.h"
#include "data/config/CampaignConfigs.h"
#include "data/config/ConfigError.h"
#include "data/config/ConfigManager.h"
#include "data/config/ContentVersion.h"
#include "data/save/ChapterCacheData.h"
#include "engine/anim/Animator.h"
#include "engine/app/App.h"
#include "engine/driver/UiDriver.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Clock.h"
#include "engine/services/FolderLock.h"
#include "engine/services/Paths.h"
#include "engine/services/Prefs.h"
#include "engine/services/Random.h"
#include "engine/services/Screen.h"
#include "engine/services/Time.h"
#include "engine/platform/InputEvent.h"
#include "engine/ui/ToolkitComponents.h"
#include "platform/AdSettings.h"
#include "presentation/BattleControllUI.h"
#include "presentation/TouchButton.h"
#include "progression/EquipmentSystem.h"
#include "progression/WalletSystem.h"
#include "ui/core/UIManager.h"
#include "data/text/LanguageType.h"
#include "data/text/TextManager.h"
#include "ui/screens/DramaUI.h"

namespace vornel {

namespace {

constexpr const char* kAttackButton = "BattleControllUI/Frame/Attack";
constexpr const char* kBlockButton = "BattleControllUI/Frame/Block";
constexpr const char* kResultBack = "GameOverUI/Frame/Panel/BackBtn";
constexpr int kResultWaitMs = 20000;

// Where a run's throwaway saves go: memory when the system offers a memory file system, since
// every save write flushes to disk and a profile's build-up writes over a thousand of them.
std::filesystem::path ScratchRoot() {
  std::error_code ec;
  const std::filesystem::path shm = "/dev/shm";
  // The error code keeps a missing folder from throwing, and access() asks for write permission,
  // which the folder's existence does not prove.
  if (std::filesystem::is_directory(shm, ec) && ::access(shm.c_str(), W_OK) == 0) return shm;
  return std::filesystem::temp_directory_path();
}

// A fresh folder for one run's saves, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    // Two random numbers in the name keep simulators that run side by side out of each other's
    // folder.
    std::random_device device;
    m_dir = ScratchRoot() /
            ("vornel-sim-" + std::to_string(device()) + std::to_string(device()));
    std::filesystem::create_directories(m_dir);
  }
  ~TempFolder() {
    // The error code form does not throw on a file that cannot be removed, which in a destructor
    // would end the program.
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& Dir() const { return m_dir; }

 private:
  std::filesystem::path m_dir;
};

// The clock every simulated run sees: midday UTC on a fixed day.
engine::Clock::TimePoint FixedNow() {
  using namespace std::chrono;
  // Built from calendar days, so the time zone of the machine plays no part.
  return engine::Clock::TimePoint(sys_days(year(2026) / 1 / 1).time_since_epoch() + hours(12));
}

// Looked up anew on each call rather than kept; the callers test the pointer before they use it.
WorldSystem* World() { return BattleManager::Instance().GetSystem<WorldSystem>(); }

std::string DifficultyName(eChapterDif dif) { return dif == eChapterDif::Hard ? "hard" : "normal"; }

}  // namespace

// The booted game of one run and what plays it.
struct SimWorld {
  SimWorld(engine::IWindowBackend* window, engine::IFrameDrawer* drawer) : app(window, drawer) {}

  // Members go in reverse order of declaration. The driver and the fingers take the app by
  // reference, so they stand after it and go before it. The scene source is handed to SceneManager
  // as a pointer and outlives the app, and the temporary folder is removed last of all, after the
  // lock on it.
  std::optional<TempFolder> temp;
  std::optional<engine::FolderLock> lock;
  SceneSource scenes;
  engine::App app;
  engine::UiDriver driver{app};
  Fingers fingers{app};
  std::optional<Bot> bot;
  std::optional<SimCounters> counters;
  BattleDigest digest;
  std::shared_ptr<ChapterCacheData> run;
  // Taken when the world is built, so wall_ms covers the boot as well as the frames.
  std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
  std::string contentVersion;
};

SimSession::SimSession(const SimSetup& setup, const SimRecording* replay, std::ostream& err)
    : m_setup(setup), m_replay(replay), m_err(err), m_world(std::make_unique<SimWorld>(setup.window, setup.drawer)) {}

// The order matters. The counters unregister before GameRunner takes the game down; clock, screen
// and timing go back to their defaults after that, once the game no longer runs on them. The lock
// is let go before the world goes, because that deletes a temporary folder. This also runs after a
// Boot that stopped early, when resetting an optional that was never filled does nothing.
SimSession::~SimSession() {
  m_world->counters.reset();
  GameRunner::Shutdown();
  engine::Clock::Reset();
  engine::Screen::Reset();
  TimingSettings::Current() = TimingSettings{};
  m_world->lock.reset();
  engine::Paths::Reset();
  m_world.reset();
}

// Plays one run from start to end. The result and the recording are filled on the way to kOk; an
// earlier return leaves both untouched, and the session's destructor clears up what was booted.
int SimSession::Play(const SimSetup& setup, const SimRecording* replay, SimResult& result,
                     SimRecording& recording, std::ostream& err) {
  const BotProfile* profile = BotProfile::Find(setup.bot);
  // A replay takes its input from the recording, so there the bot's name is just a label and may
  // be unknown.
  if (profile == nullptr && replay == nullptr) {
    err << "vornel-sim: unknown bot '" << setup.bot << "' (bots: " << BotProfile::NameList()
        << ")\n";
    return kUsage;
  }
  GameRunner::Shutdown();
  SimSession session(setup, replay, err);
  if (const int booted = session.Boot(); booted != kOk) return booted;
  if (profile != nullptr && replay == nullptr) {
    // Asked for after Boot, when the battle's controls can exist. The bot is given the button's
    // longTouchTime times 1000, so 0.2 becomes 200; without the controls or the button it gets
    // 100.
    double hold = 100.0;
    if (auto* controls = UIManager::Instance().GetUI<BattleControllUI>()) {
      if (TouchButton* block = controls->BlockButton()) hold = block->longTouchTime * 1000.0;
    }
    session.m_world->bot.emplace(*profile, setup.seed, hold);
  }
  if (const int played = session.PlayFrames(); played != kOk) return played;
  // Collect comes first because it reads the live battle, which leaving the result screen may take
  // away.
  session.Collect(result);
  session.LeaveResult();
  recording.contentVersion = session.m_world->contentVersion;
  recording.chapter = setup.chapter;
  recording.difficulty = DifficultyName(setup.dif);
  recording.bot = setup.bot;
  recording.profile = PlayerProfile::Name(setup.profile);
  recording.seed = setup.seed;
  // What follows covers the parts a simulator's own run has; the keys, own frame steps and player
  // files of a replayed recording are not copied over.
  recording.frameSeconds = kFrameSeconds;
  recording.frames = session.m_frame;
  recording.touches = session.m_world->fingers.Touches();
  recording.digest = result.digest;
  recording.outcome = result.outcome;
  return kOk;
}

// Brings the game to the chapter's start. Each stage needs the one before: the locked folder, then
// the recorded files in it, then the content, the running game, the prepared player and at last
// the chapter. A chapter that does not exist gives kUsage, the other failures kFailed.
int SimSession::Boot() {
  SimWorld& w = *m_world;
  // A folder named in the setup is used and left in place; otherwise the run gets a temporary one
  // that goes with the SimWorld.
  if (m_setup.dataDir) {
    engine::Paths::SetDataDir(*m_setup.dataDir);
  } else {
    w.temp.emplace();
    engine::Paths::SetDataDir(w.temp->Dir());
  }
  engine::Paths::EnsureDataDir();
  // Locked before RestorePlayer writes, so the saves of another running game are not overwritten.
  w.lock.emplace(engine::Paths::DataDir());
  if (w.lock->GetState() == engine::FolderLock::State::InUse) {
    m_err << "vornel-sim: the data folder " << engine::Paths::DataDir().string()
          << " is in use by another Vornel\n";
    return kFailed;
  }
  // The recorded files must be on disk before the game starts below and loads the player from
  // them.
  if (m_replay != nullptr && !RestorePlayer()) return kFailed;
  engine::Prefs::Reset();
  AdSettings ads;
  ads.instant = true;  // nobody watches: an ad plays out at once
  AdSettings::Current() = ads;
  engine::Clock::Set(FixedNow(), std::chrono::seconds(0));
  engine::RegisterToolkitComponents();
  // Seeded ahead of the content and the game objects, so that random numbers drawn while booting
  // repeat too.
  engine::Random::Seed(m_setup.seed);
  try {
    ResourceManager::Instance().Initialize();
    if (ResourceManager::Instance().GetManifest() == nullptr) {
      m_err << "vornel-sim: no asset bundle manifest in " << ResConst::DataPath() << "\n";
      return kFailed;
    }
    ConfigManager::CheckOrInitAllConfigs();
  } catch (const ConfigError& e) {
    m_err << "vornel-sim: content table error: " << e.what() << "\n";
    return kFailed;
  }
  // Can be asked once the tables are loaded. The message gives the first and last chapter, so the
  // caller can correct the number.
  if (!ConfigManager::CheckConfigByID<ChapterCfg>(m_setup.chapter)) {
    const auto chapters = ConfigManager::GetConfigList<ChapterCfg>();
    m_err << "vornel-sim: --chapter " << m_setup.chapter << ": no such chapter (the content has "
          << chapters.size() << " chapters";
    if (!chapters.empty()) m_err << ", " << chapters[0].ID << " to " << chapters[chapters.size() - 1].ID;
    m_err << ")\n";
    return kUsage;
  }
  w.contentVersion = ContentVersion::Current();
  // A recording holds inputs, not states. With other tables the same touches would lead to another
  // battle, so the versions must be equal.
  if (m_replay != nullptr && m_replay->contentVersion != w.contentVersion) {
    m_err << "vornel-sim: the recording was made with other content (tables " << m_replay->contentVersion
          << ", this build has " << w.contentVersion << "); it cannot be replayed\n";
    return kFailed;
  }
  // A player's run is played on a screen of the size it was played on.
  if (m_replay != nullptr && m_replay->screenWidth > 0 && m_setup.window == nullptr) {
    // A real window keeps its own size instead, and m_touchScale below makes up for the
    // difference.
    engine::Screen::SetSize({static_cast<float>(m_replay->screenWidth),
                             static_cast<float>(m_replay->screenHeight)});
  }
  GameBase::RegisterComponent();
  w.scenes.Load();
  engine::SceneManager::SetSceneSource(&w.scenes);
  engine::SceneManager::LoadScene(0);
  engine::GameObject::Create("GameBase")->AddComponent<GameBase>();
  w.app.SetFixedFrameTime(m_replay != nullptr ? m_replay->frameSeconds : kFrameSeconds);
  // These frames let GameBase start before PreparePlayer asks for the player's records. They do
  // not advance m_frame, so recorded frame numbers leave them out.
  if (w.app.RunFrames(3) != 0) {
    m_err << "vornel-sim: the game failed to start: " << w.app.FailureMessage() << "\n";
    return kFailed;
  }
  if (!PreparePlayer()) return kFailed;
  // Bots aim at the normal window; a recording brings the choices it was played with.
  TimingSettings::Current() = m_replay != nullptr ? m_replay->timing : TimingSettings{};
  if (m_replay != nullptr && m_replay->screenWidth > 0) {
    // Touches are in pixels of the recorded screen. Recorded at 1280 wide and played at 640, they
    // are scaled by 0.5.
    m_touchScale = engine::Screen::Width() / static_cast<float>(m_replay->screenWidth);
  }
  // Created right before the chapter starts, so the messages of its first moments are counted and
  // those of the boot are not.
  w.counters.emplace();
  // The run's seed is the simulator's, so its battles are seeded from it.
  BattleManager::Instance().SetFixedRunSeed(m_setup.seed);
  ChapterSystem* chapters = PlayerManager::Instance().GetAspect<ChapterSystem>();
  if (!chapters->ChapterStart(m_setup.chapter, m_setup.dif)) {
    m_err << "vornel-sim: chapter " << m_setup.chapter << " (" << DifficultyName(m_setup.dif)
          << ") did not start (see the log)\n";
    return kFailed;
  }
  // Holding the shared pointer lets Collect read the run's gold and level even if the chapter
  // system has dropped its own.
  w.run = chapters->cacheData;
  // Revives lower RestartTime, so the value at the start is needed to tell how many were used.
  m_restartsAtStart = w.run ? w.run->RestartTime : 0;
  return kOk;
}

// What the player needs to start the chapter: a weapon, the chapters before it passed (and
// the chapter itself on Normal for Hard), the stamina. Anything already there is kept.
bool SimSession::PreparePlayer() {
  PlayerManager& player = PlayerManager::Instance();
  auto* chapters = player.GetAspect<ChapterSystem>();
  auto* equipment = player.GetAspect<EquipmentSystem>();
  auto* wallet = player.GetAspect<WalletSystem>();
  if (chapters == nullptr || equipment == nullptr || wallet == nullptr) {
    m_err << "vornel-sim: the player's records did not load (see the log)\n";
    return false;
  }
  // A returning player: the language chosen and the opening story seen, so the title's first
  // screen is not in the way of the battle; the fight's guide still shows on the first fight.
  if (chapters->data.IsNewer) {
    TextManager::SetLanguageType(LanguageType::en);
    chapters->data.IsNewer = false;
    chapters->Save();
  }
  // Closed even for a player who is not new, since a start screen would cover the battle's
  // controls.
  UIManager::Instance().CloseUI(GameBase::NewPlayerScreen);
  UIManager::Instance().CloseUI(GameBase::StartScreen);
  if (equipment->IsEmpty(EquipmentSystem::weapon)) {
    equipment->equipmentData.Equipments[EquipmentSystem::weapon].CfgID = kStartingWeapon;
  }
  // Chapter 5 on Normal needs 4 passed, on Hard it needs 5. The stored progress is raised to that
  // but not lowered.
  const int passed = m_setup.dif == eChapterDif::Hard ? m_setup.chapter : m_setup.chapter - 1;
  if (chapters->data.LastPassChapterId < passed) {
    chapters->data.LastPassChapterId = passed;
    chapters->Save();
  }
  PlayerProfile::Summary profile;
  std::string problem;
  if (!PlayerProfile::Apply(m_setup.profile, profile, problem)) {
    m_err << "vornel-sim: --profile " << PlayerProfile::Name(m_setup.profile) << ": " << problem
          << "\n";
    return false;
  }
  m_profileGold = profile.goldEarned;
  m_profileTraining = profile.trainingLevels;
  m_profilePieceLevels = profile.pieceLevels;
  m_profileGems = profile.gemsInlaid;
  // Adds just the shortfall: with a cost of 20 and 15 in hand, 5 are given.
  const int cost = chapters->StaminaCost(m_setup.chapter, m_setup.dif);
  if (!wallet->HasStamina(cost)) wallet->StaminaGet(cost - wallet->StaminaCurrent(), false);
  return true;
}

// One pass is one rendered frame: input, step, observe. The end is tested at the top, so the frame
// that ended the battle has been observed and counted, and m_frame is then the number of frames
// played, which Play records.
int SimSession::PlayFrames() {
  SimWorld& w = *m_world;
  for (; m_frame < kMaxFrames; ++m_frame) {
    WorldSystem* world = World();
    if (world != nullptr && world->IsGameOver) return kOk;
    const float step = m_replay != nullptr ? m_replay->StepOf(m_frame) : w.app.FixedFrameTime();
    if (m_replay != nullptr) {
      // The time the coming Step will reach, so that the ages of touches and keys count back from
      // the frame that takes them in.
      GiveInput(engine::Time::UnscaledTime() + step);
      // The end of the battle was tested above, so getting here means the replay has drifted from
      // the recording. If 500 frames were recorded, the battle must be over when m_frame is 500;
      // touches still due put this off until they are given.
      if (m_frame >= m_replay->frames && m_nextTouch >= m_replay->touches.size()) {
        m_err << "vornel-sim: the replay did not end where the recording did (frame "
              << m_replay->frames << ")\n";
        return kFailed;
      }
    } else if (w.bot) {
      Act();
    }
    const auto frameStart = std::chrono::steady_clock::now();
    if (!w.app.Step(step)) {
      m_err << "vornel-sim: the game failed: " << w.app.FailureMessage() << "\n";
      return kFailed;
    }
    Observe();
    // Watched in a window, each frame takes as long as it did.
    if (m_setup.window != nullptr) {
      // Measured from before the step, so its work counts towards the wait: a 30 ms frame that
      // took 10 ms to compute sleeps for 20.
      std::this_thread::sleep_until(frameStart + std::chrono::duration<float>(step));
    }
  }
  // The limit ends a run that would otherwise go on forever, such as one stuck on a screen nothing
  // answers.
  m_err << "vornel-sim: the run did not end within " << kMaxFrames << " frames\n";
  return kFailed;
}

bool SimSession::RestorePlayer() {
  // The paths are joined as they stand; ReadPlayer does the check that they stay inside the folder
  // when a recording is read.
  for (const auto& [path, bytes] : m_replay->files) {
    const std::filesystem::path file = engine::Paths::DataDir() / path;
    std::error_code ec;
    // A failure here needs no test of its own, because the file then cannot be opened and the
    // check on the stream reports it.
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) {
      m_err << "vornel-sim: the recorded player's " << path << " cannot be written to "
            << file.string() << "\n";
      return false;
    }
  }
  return true;
}

// The recorded touches and keys of this frame; `frameTime` is the frame's unscaled time.
void SimSession::GiveInput(double frameTime) {
  SimWorld& w = *m_world;
  const auto& touches = m_replay->touches;
  // The index moves on when the frames are equal, so the list must be in ascending order: an entry
  // below the current frame would block all those after it. Several touches in one frame are given
  // in the order recorded.
  while (m_nextTouch < touches.size() && touches[m_nextTouch].frame == m_frame) {
    w.fingers.Replay(touches[m_nextTouch++], m_touchScale, frameTime);
  }
  const auto& keys = m_replay->keys;
  while (m_nextKey < keys.size() && keys[m_nextKey].frame == m_frame) {
    const KeyStroke& k = keys[m_nextKey++];
    engine::InputEvent e;
    e.type = k.down ? engine::InputEvent::Type::KeyDown : engine::InputEvent::Type::KeyUp;
    e.keyCode = k.code;
    // With a frame time of 12.5 and an age of 0.25 the event is dated 12.25. An unknown age leaves
    // the event's default time.
    if (k.age >= 0.0) e.time = frameTime - k.age;
    w.app.Inject(e);
  }
}

// The bot's turn for one frame. A tap takes two frames, down in one and up in the next; the lift
// comes first and uses up the whole turn, so no new touch begins while one is due to end. An open
// screen goes before the fight.
void SimSession::Act() {
  SimWorld& w = *m_world;
  if (m_tapUp) {
    w.fingers.Up(m_frame);
    m_tapUp = false;
    return;
  }
  if (Screens()) return;
  Fight();
}

// The control of a screen that waits for the player, if one is open.
std::optional<std::string> SimSession::ScreenControl() {
  // The first control that can be reached wins, so the order of the blocks is their priority. The
  // bot is used without a test, because this is reached through Act, which PlayFrames calls when
  // there is a bot.
  SimWorld& w = *m_world;
  engine::UiDriver& d = w.driver;
  // A path starts with its screen's name: a screen that is not open (or already closing) is
  // not searched for, which also keeps the search out of most frames.
  const auto reachable = [&](const std::string& path) {
    // For "NewUnitUI/Frame/Panel/OkBtn" this gives "NewUnitUI".
    const std::string_view screen = std::string_view(path).substr(0, path.find('/'));
    return UIManager::Instance().CheckUI(screen) && d.PointOf(path).has_value();
  };
  if (DramaUI* drama = UIManager::Instance().GetUI<DramaUI>(); drama != nullptr && drama->CanTap()) {
    for (const char* path : {"DramaUI/Frame/Dialogue/TapArea", "DramaUI/Frame/Story/TapArea"}) {
      if (reachable(path)) return path;
    }
  }
  for (const char* path : {"NewUnitUI/Frame/Panel/OkBtn", "PlayGuideUI/Frame/Panel/CloseBtn",
                           "ChapterEventUI/Frame/Panel/Result/EndBtn"}) {
    if (reachable(path)) return path;
  }
  if (engine::GameObject* choices = d.Find("ChapterEventUI/Frame/Panel/Event/Choices");
      choices != nullptr && choices->ActiveInHierarchy()) {
    std::vector<std::string> options;
    // Answers of one event share a name only when they are copies; each name is one path.
    for (std::size_t i = 0; i < choices->ChildCount(); ++i) {
      const std::string path =
          "ChapterEventUI/Frame/Panel/Event/Choices/" + choices->Child(i)->Name();
      // A name added twice would give the bot the same path under two numbers and tilt its pick
      // towards it.
      if (std::find(options.begin(), options.end(), path) == options.end() && reachable(path)) {
        options.push_back(path);
      }
    }
    if (!options.empty()) return options[static_cast<std::size_t>(w.bot->Pick(static_cast<int>(options.size())))];
  }
  std::vector<std::string> skills;
  // Slots that cannot be reached are left out and the pick counts those that remain: with slots 0
  // and 2 there, pick 1 means slot 2.
  for (int slot = 0; slot < 3; ++slot) {
    const std::string path = "LevelEventUI/Frame/Panel/Skill_" + std::to_string(slot) + "/MainBtn";
    if (reachable(path)) skills.push_back(path);
  }
  if (!skills.empty()) return skills[static_cast<std::size_t>(w.bot->Pick(static_cast<int>(skills.size())))];
  // For a bot that declines, the offer yields no control, and Act goes on to Fight.
  if (w.bot->Profile().takesSecondChance && reachable("ADRestartUI/Frame/Panel/AdBtn")) {
    return std::string("ADRestartUI/Frame/Panel/AdBtn");
  }
  return std::nullopt;
}

// Deals with an open screen and returns true when that used up the bot's turn, the wait for the
// reading delay included. False lets Act go on to the fight.
bool SimSession::Screens() {
  SimWorld& w = *m_world;
  // A choice once made is kept while its control is there.
  std::optional<std::string> control;
  // Otherwise ScreenControl could pick another answer in each frame, and the reading delay would
  // start over with each change.
  if (!m_screen.empty() && w.driver.PointOf(m_screen)) control = m_screen;
  if (!control) control = ScreenControl();
  if (!control) {
    m_screen.clear();
    return false;
  }
  // Milliseconds counted in frames rather than by the wall clock, so a slow machine does not
  // change what the bot does. With a step of 0.05 s, frame 60 is at 3000.
  const double now = static_cast<double>(m_frame) * w.app.FixedFrameTime() * 1000.0;
  if (*control != m_screen) {
    m_screen = *control;
    // The delay is asked for once, when the control is first seen, and then holds until the tap.
    m_screenAt = now + w.bot->ReadDelayMs();
  }
  if (w.fingers.IsDown()) {
    w.fingers.Up(m_frame);  // a held block comes off before the screen is tapped
    return true;
  }
  if (now >= m_screenAt) {
    Touch(*control, true);
    // Forgotten after the tap, so a control that is still there later counts as newly seen and
    // gets a new delay.
    m_screen.clear();
  }
  return true;
}

// Puts the finger down on a control, or does nothing if it has no point to touch. A tap sets
// m_tapUp, and Act lifts the finger on its next turn; otherwise it stays down until ReleaseBlock
// or an open screen takes it off.
void SimSession::Touch(std::string_view path, bool tap) {
  SimWorld& w = *m_world;
  const auto point = w.driver.PointOf(path);
  if (!point) return;
  w.fingers.Down(*point, m_frame);
  m_tapUp = tap;
}

// Gathers what the battle shows at this frame into a FightView, asks the bot for an intent and
// turns that into a touch. The view's time has the same base as the one in Screens.
void SimSession::Fight() {
  SimWorld& w = *m_world;
  FightView view;
  view.nowMs = static_cast<double>(m_frame) * w.app.FixedFrameTime() * 1000.0;
  WorldSystem* world = World();
  if (world != nullptr) {
    const Role* player = world->PlayerRole();
    const Role* enemy = world->EnemyRole();
    view.playerAlive = player != nullptr && player->IsAlive;
    // A dead enemy, or one without an animator, leaves the view's enemy fields at their defaults.
    if (enemy != nullptr && enemy->IsAlive) {
      if (const engine::Animator* animator = enemy->Animator()) {
        view.enemyShown = true;
        view.enemyPose = std::string(animator->CurrentStateName());
        view.enemyPoseCount = animator->EnterCount();
        view.enemyPoseDone = animator->NormalizedTime();
        // A speed of zero or below is replaced by 1, as dividing by it would give no usable
        // length. A pose of 0.6 s at speed 1.5 lasts 0.4 s.
        const float speed = animator->Speed() > 0.0f ? animator->Speed() : 1.0f;
        view.enemyPoseSeconds = animator->CurrentLength() / speed;
      }
    }
  }
  // Whether the fight's buttons can be reached is looked at every few frames (a ray cast is
  // the most costly thing a bot does); a player needs longer to see them come and go.
  if (m_frame >= m_controlsCheckAt) {
    // Whether the screen is open is asked first, which spares the ray cast when it is not.
    m_controlsShown = UIManager::Instance().CheckUI<BattleControllUI>() &&
                      w.driver.PointOf(kAttackButton).has_value();
    m_controlsCheckAt = m_frame + kControlsCheckFrames;
  }
  view.controlsShown = m_controlsShown;
  switch (w.bot->Decide(view, w.fingers.IsDown())) {
    case FightIntent::PressBlock:
      Touch(kBlockButton, false);
      break;
    case FightIntent::ReleaseBlock:
      if (w.fingers.IsDown()) w.fingers.Up(m_frame);
      break;
    case FightIntent::TapAttack:
      Touch(kAttackButton, true);
      break;
    case FightIntent::None:
      break;
  }
}

// After each frame: a new logic frame is folded into the digest; a drop of the player's bar
// is a hit taken.
void SimSession::Observe() {
  SimWorld& w = *m_world;
  BattleManager& battles = BattleManager::Instance();
  if (battles.Controllor() == nullptr) return;
  const int logic = battles.LogicFrameCount();
  // Rendered frames in which the logic count stands still add nothing. The test is for a different
  // number, not a higher one, so a count that starts again is noticed too.
  if (logic != m_lastLogicFrame) {
    m_lastLogicFrame = logic;
    ++m_logicFrames;
    if (const auto* units = battles.GetSystem<UnitSystem>()) w.digest.FoldFrame(logic, *units);
  }
  WorldSystem* world = World();
  const Role* player = world != nullptr ? world->PlayerRole() : nullptr;
  if (player == nullptr) return;
  const int hp = player->Properties().GetDynamicProperty(PropertyTypes::Health_Point);
  // A drop counts only against the same Role object; a new one just sets a new starting value, and
  // healing raises the value to compare with.
  if (player == m_lastPlayer && hp < m_lastPlayerHp) {
    ++m_hitsTaken;
    // At least 1, because it is divided by below.
    const int maxHp = std::max(1, player->Properties().GetProperty(PropertyTypes::Health_Point));
    const BaseBattleLogic* logic = battles.BattleLogic();
    const auto wave = static_cast<std::size_t>(std::max(0, logic != nullptr ? logic->CurWave() : 0));
    // The list grows to the current wave, and waves passed without damage stay 0: a first hit at
    // CurWave 2 gives three entries.
    if (m_waveDamage.size() <= wave) m_waveDamage.resize(wave + 1, 0);
    // From 500 to 380 health with a maximum of 800 is 1000 * 120 / 800 = 150 thousandths. Each hit
    // is rounded down on its own, and the 64-bit product cannot overflow with int health values.
    m_waveDamage[wave] += static_cast<int>(1000LL * (m_lastPlayerHp - hp) / maxHp);
  }
  m_lastPlayer = player;
  m_lastPlayerHp = hp;
}

// The result screen settles the run into the saves; its back button leads to the lobby.
// The same for every run and replay, after the digest is taken, so it is not recorded.
void SimSession::LeaveResult() {
  // A failure is reported but does not change what Play returns, since the result has been
  // collected by then.
  engine::UiDriver& driver = m_world->driver;
  if (!driver.WaitFor(kResultBack, kResultWaitMs) || !driver.Tap(kResultBack)) {
    m_err << "vornel-sim: the result screen: " << driver.Error() << "\n";
    return;
  }
  driver.WaitUntil([] { return !LoadManager::Instance().IsLoading(); }, kResultWaitMs, "the lobby");
}

// Reads the live battle, the kept run data and the session's own tallies. Where a source is
// missing, the matching fields keep the values they came in with.
void SimSession::Collect(SimResult& result) const {
  const SimWorld& w = *m_world;
  result.chapter = m_setup.chapter;
  result.difficulty = DifficultyName(m_setup.dif);
  result.bot = m_setup.bot;
  result.profile = PlayerProfile::Name(m_setup.profile);
  result.profile_gold = m_profileGold;
  result.profile_training = m_profileTraining;
  result.profile_piece_levels = m_profilePieceLevels;
  result.profile_gems = m_profileGems;
  result.seed = m_setup.seed;
  const WorldSystem* world = World();
  // Without a world the run counts as a defeat.
  result.outcome = world != nullptr && world->IsWin ? "victory" : "defeat";
  BattleManager& battles = BattleManager::Instance();
  if (const BaseBattleLogic* logic = battles.BattleLogic()) result.waves_cleared = logic->CurWave();
  if (const auto* waves = battles.GetWaveListByChapterID(m_setup.chapter)) {
    result.waves_total = static_cast<int>(waves->size());
  }
  result.logic_frames = m_logicFrames;
  if (w.run) {
    result.run_gold = w.run->Gold;
    result.run_exp = w.run->Exp;
    result.level = w.run->Level;
    result.skills = static_cast<int>(w.run->Passives.size());
    // Starting with 3 restarts and ending with 1 makes 2 revives; a count that has gone up gives 0
    // instead of a negative number.
    result.revives = std::max(0, m_restartsAtStart - w.run->RestartTime);
  }
  if (w.counters) {
    result.attacks = w.counters->attacks;
    result.blocks = w.counters->blocks;
    result.perfect_blocks = w.counters->perfectBlocks;
    result.max_combo = w.counters->maxCombo;
  }
  result.hits_taken = m_hitsTaken;
  result.wave_damage = m_waveDamage;
  result.digest = w.digest.Hex();
  result.wall_ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now() - w.started)
                       .count();
}

}  // namespace vornel
