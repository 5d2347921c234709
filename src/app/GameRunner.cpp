/*
 * Turns parsed command-line options into one complete run of the game. Run refuses unusable
 * options first, then takes the data folder's lock, opens the platform, loads the manifest and the
 * content tables, and only then loads the first scene and adds the root behaviour. Faults found
 * while loading travel as exceptions to the handlers in Run, which turn them into an exit code, so
 * the services are still shut down. Frames then come from a script, a fixed count or the app's own
 * loop, and saving is checked before the result is returned. A replay branches off before the data
 * folder is touched and is played by Simulator.
 */
#include "app/GameRunner.h"

#include <charconv>
#include <exception>
#include <filesystem>
#include <memory>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "app/ClockManager.h"
#include "app/GameBase.h"
#include "app/RunRecorder.h"
#include "app/sim/SimRecording.h"
#include "app/sim/Simulator.h"
#include "app/GlobalUtils.h"
#include "app/PlayerManager.h"
#include "battle/BattleManager.h"
#include "campaign/ChapterSystem.h"
#include "core/MsgDefine.h"
#include "core/MsgManager.h"
#include "data/assets/AtlasManager.h"
#include "data/assets/LoadManager.h"
#include "data/assets/PoolManager.h"
#include "data/assets/ResConst.h"
#include "data/assets/ResourceManager.h"
#include "data/assets/SceneSource.h"
#include "data/audio/AudioManager.h"
#include "data/audio/ColorAssistManager.h"
#include "data/config/CampaignConfigs.h"
#include "data/config/ConfigError.h"
#include "data/config/ConfigManager.h"
#include "data/config/DataChecker.h"
#include "data/save/ChapterCacheData.h"
#include "data/save/GameDataManager.h"
#include "data/text/TextManager.h"
#include "engine/Log.h"
#include "engine/app/App.h"
#include "engine/driver/UiDriver.h"
#include "engine/driver/UiScript.h"
#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/WindowPrefs.h"
#include "engine/render/SceneDrawer.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/FolderLock.h"
#include "engine/services/Paths.h"
#include "engine/services/Prefs.h"
#include "engine/services/Random.h"
#include "engine/services/Screen.h"
#include "engine/services/Time.h"
#include "engine/tween/Tweens.h"
#include "platform/AdSettings.h"
#include "platform/AdsManager.h"
#include "platform/PlatformManager.h"
#include "ui/core/UIManager.h"

namespace vornel {

namespace {

constexpr const char* kRootName = "GameBase";
constexpr int kFirstScene = 0;

// Puts the root behaviour on the first scene's root object (made when the scene has none).
void CreateRoot() {
  // A boot scene may already carry the behaviour; a second one would boot the services again.
  if (engine::GameObject::FindObjectOfType<GameBase>() != nullptr) return;
  engine::GameObject* root = engine::GameObject::FindInScenes(kRootName);
  if (root == nullptr) root = engine::GameObject::Create(kRootName);
  root->AddComponent<GameBase>();
  // The player's runs are kept as replays.
  root->AddComponent<RunRecorder>();
}

// Gives kOk only when both the opening frame and the script succeed. The driver explains a failed
// opening frame, `problem` a failed script.
int RunScript(const engine::UiScript& script, engine::App& app, bool windowed, std::ostream& err) {
  engine::UiDriver driver(app);
  // A person watching a window sees the steps at the game's own pace.
  driver.SetRealTimePacing(windowed);
  std::string problem;
  // One frame first, so the first scene has started and the screen has its size.
  if (!driver.Frames(1)) {
    err << "vornel: " << driver.Error() << "\n";
    return GameRunner::kFailed;
  }
  if (script.Run(driver, problem)) return GameRunner::kOk;
  err << "vornel: script " << problem << "\n";
  return GameRunner::kFailed;
}

// The content checker found faults the game must not start on.
class ContentRejected : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Caps the printed list: with 14 problems the first 10 are shown, then the line that points to the
// tool.
constexpr std::size_t kProblemsShown = 10;

// The cross-reference checks of `vornel-tool data check`, on the tables the game just loaded.
void CheckContent() {
  DataChecker checker([](const std::string& path) { return ConfigManager::ReadText(path); });
  const std::vector<DataProblem> problems = checker.Run();
  // Warnings are logged whether or not there are problems too, and alone they do not stop the
  // start.
  for (const DataProblem& warning : checker.Warnings())
    engine::Log::Warn("content: {}", warning.ToString());
  if (problems.empty()) return;
  std::string text = "vornel: the content check found " + std::to_string(problems.size()) +
                     " problem(s); the game does not start on them:\n";
  for (std::size_t i = 0; i < problems.size() && i < kProblemsShown; ++i)
    text += "vornel:   " + problems[i].ToString() + "\n";
  if (problems.size() > kProblemsShown)
    text += "vornel:   … (vornel-tool data check lists them all)\n";
  // The handler in Run prints this text as it stands, so the prefixes and line ends are already
  // part of it.
  throw ContentRejected(text);
}

// Saves whose latest write failed: one line each. False when there is any.
bool ReportUnsaved(std::ostream& err) {
  // Run calls this after failed frames as well, so lost progress is named even when the run has
  // another error.
  const auto unsaved = GameDataManager::Instance().UnsavedFiles();
  for (const GameDataManager::Trouble& trouble : unsaved)
    err << "vornel: not saved: " << trouble.file.string() << ": " << trouble.reason << "\n";
  return unsaved.empty();
}

}  // namespace

bool GameRunner::StartChapterNow(engine::App& app, int chapter, bool hard) {
  // One frame first: the root behaviour opens its first screens, which the battle replaces.
  if (!app.Step()) return false;
  // Aspects exist only once the root behaviour has set up PlayerManager, which is why a frame is
  // stepped before this look-up. Null here means that the set-up did not happen.
  ChapterSystem* chapters = PlayerManager::Instance().GetAspect<ChapterSystem>();
  if (chapters == nullptr) return false;
  // One shared record serves the chapter system, the save and the battle, so all three start from
  // the same chapter and difficulty.
  auto record = std::make_shared<ChapterCacheData>(chapter);
  record->dif = hard ? eChapterDif::Hard : eChapterDif::Normal;
  chapters->cacheData = record;
  GameDataManager::Instance().Save(*record);
  // Which of the two screens is open depends on whether the player is new, so both are asked to
  // close.
  UIManager::Instance().CloseUI(GameBase::NewPlayerScreen);
  UIManager::Instance().CloseUI(GameBase::StartScreen);
  // A refused battle returns before the message below, so no run start is announced for it.
  if (!BattleManager::Instance().StartBattle(record)) return false;
  // Kept as a replay like a run started from the chapter page.
  MsgManager::Instance().SendMessage(MsgDefine::BATTLE_RUN_START);
  return true;
}

// Returns the first conflict found, so a command line with several mistakes reports them one at a
// time. It only looks at the options and the file system and changes nothing.
std::string GameRunner::CheckOptions(const RunOptions& options) {
  if (options.frames && (*options.frames < 0 || *options.frames > kMaxFrames)) {
    return "--frames must be 0 to " + std::to_string(kMaxFrames);
  }
  // With an error code the file system calls report trouble instead of throwing. A path that
  // cannot be examined counts as "not a folder" and passes here; reading or writing it later gives
  // the real reason.
  std::error_code ec;
  if (options.script && std::filesystem::is_directory(*options.script, ec)) {
    return "--script " + options.script->string() + " is a folder, not a file";
  }
  if (options.screenshot && std::filesystem::is_directory(*options.screenshot, ec)) {
    return "--screenshot " + options.screenshot->string() + " is a folder, not a file";
  }
  if (options.dataDir && options.dataDir->empty()) return "--data-dir needs a folder";
  // A file in the folder's place would make every save fail while the run reports success.
  if (options.dataDir) {
    std::error_code ec;
    const auto status = std::filesystem::status(*options.dataDir, ec);
    // Only something that exists and is not a folder is refused. A path that does not exist yet
    // passes, and Run calls EnsureDataDir on it later.
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) {
      return "--data-dir " + options.dataDir->string() + " is not a folder";
    }
  }
  if (options.script && (options.frames || options.screenshot)) {
    return "--script runs until its last step: leave out --frames and --screenshot";
  }
  if (options.window && options.headless) return "--window needs a window: leave out --headless";
  if (options.fullscreen && options.headless) {
    return "--fullscreen needs a window: leave out --headless";
  }
  if (options.window && options.fullscreen) return "--window and --fullscreen exclude each other";
  // Without a window nobody can close the game, so a headless run has to bring its own end.
  if (options.headless && !options.frames && !options.script && !options.replay) {
    return "--headless needs --frames N, --script FILE or --replay FILE";
  }
  if (options.screenshot && options.headless) {
    return "--screenshot needs a window: the headless run draws no pixels";
  }
  // The picture is taken after the last frame, so the run needs a known end.
  if (options.screenshot && !options.frames) return "--screenshot needs --frames N";
  return {};
}

int GameRunner::RunReplay(const RunOptions& options, std::ostream& err) {
  std::string problem;
  // Read here for the screen size and the closing message; Simulator::Replay is given the path and
  // not this object.
  const std::optional<SimRecording> recording = SimRecording::Read(*options.replay, problem);
  if (!recording) {
    err << "vornel: --replay " << problem << "\n";
    return kFailed;
  }
  // The replay plays on a player of its own in a temporary folder: no save of this player's
  // is touched.
  engine::WindowSettings settings;
  // A recording without a screen size leaves the default window settings in place.
  if (recording->screenWidth > 0) {
    settings.width = recording->screenWidth;
    settings.height = recording->screenHeight;
  }
  settings.title = "Vornel - replay";
  engine::Screen::SetWidestAspect(UIManager::kWidestAspect);
  std::unique_ptr<engine::Platform> platform = engine::Platform::Open(options.headless, settings);
  // Open can hand back a headless platform when a window was asked for, so the outcome is compared
  // with the request.
  if (!options.headless && platform->IsHeadless()) {
    err << "vornel: cannot open a window (see the log); watch it on a virtual display "
           "(xvfb-run vornel --replay FILE) or check it with vornel --headless --replay FILE\n";
    return kFailed;
  }
  engine::SceneDrawer drawer;
  // Replay needs somewhere to write its JSON result; this buffer is dropped, and the user reads
  // `err` instead.
  std::ostringstream json;
  // The platform has a window object even when headless, so null is passed explicitly to replay
  // without drawing.
  const int code = Simulator::Replay(*options.replay, true, json, err,
                                     platform->IsHeadless() ? nullptr : &platform->Window(),
                                     platform->IsHeadless() ? nullptr : &drawer);
  if (code == kOk) {
    err << "vornel: the replay of chapter " << recording->chapter << " ended as recorded: "
        << recording->outcome << ", digest " << recording->digest
        << (recording->assisted ? " (assisted)" : "") << "\n";
  }
  // Any other code from the simulator becomes kFailed, so it cannot be mistaken for one of this
  // class's exit codes such as kUsage.
  return code == kOk ? kOk : kFailed;
}

int GameRunner::Run(const RunOptions& options, std::ostream& err) {
  if (const std::string problem = CheckOptions(options); !problem.empty()) {
    err << "vornel: " << problem << "\n";
    return kUsage;
  }
  // Set before the first engine call that may log, so the chosen level covers the whole start.
  if (!engine::Log::SetLevel(options.logLevel)) {
    err << "vornel: unknown log level '" << options.logLevel
        << "' (trace, debug, info, warn, error, critical, off)\n";
    return kUsage;
  }
  // Loaded before the lock and the window, so an unreadable script ends the run without touching
  // the player's data.
  std::optional<engine::UiScript> script;
  if (options.script) {
    std::string problem;
    script = engine::UiScript::Load(*options.script, problem);
    if (!script) {
      err << "vornel: script " << problem << "\n";
      return kFailed;
    }
  }
  // Leaves before the seed and the data folder are applied: neither --seed nor --data-dir affects
  // a replay.
  if (options.replay) return RunReplay(options, err);
  if (options.seed) engine::Random::Seed(*options.seed);
  if (options.dataDir) engine::Paths::SetDataDir(*options.dataDir);

  // One game per data folder: a second one would write the same saves.
  engine::Paths::EnsureDataDir();
  // This local lives until Run returns, so the folder stays claimed through play, the last saves
  // and Shutdown. The folder is ensured first because the lock is taken on it.
  const engine::FolderLock lock(engine::Paths::DataDir());
  if (lock.GetState() == engine::FolderLock::State::InUse) {
    err << "vornel: the data folder " << engine::Paths::DataDir().string()
        << " is in use by another Vornel; close that one or start with --data-dir DIR\n";
    return kFailed;
  }
  // Only a folder in use stops the start; one that cannot be locked gets a warning and the game
  // goes on.
  if (lock.GetState() == engine::FolderLock::State::Unavailable) {
    engine::Log::Warn("The data folder cannot be locked ({}); saves will likely fail", lock.Reason());
  }
  // Nobody watches a headless run: its ads load and play out at once.
  AdSettings::Current().instant = options.headless;

  // The window as it was left last time, unless the command line says otherwise; the game is
  // drawn in its portrait area of it.
  engine::WindowSettings settings;
  engine::WindowPrefs::Load(settings);
  // A size on the command line also means windowed, even when the stored settings were fullscreen.
  // This must follow Load, which would otherwise overwrite it.
  if (options.window) {
    settings.width = options.window->width;
    settings.height = options.window->height;
    settings.fullscreen = false;
  }
  if (options.fullscreen) settings.fullscreen = true;
  engine::Screen::SetWidestAspect(UIManager::kWidestAspect);

  // The window (or the null one), the audio device and the UI toolkit's components.
  std::unique_ptr<engine::Platform> platform = engine::Platform::Open(options.headless, settings);
  // As in RunReplay, a failed window shows up as a headless platform; going on would run a game
  // that nobody sees.
  if (!options.headless && platform->IsHeadless()) {
    err << "vornel: cannot open a window (see the log); without a display run "
           "--headless --frames N, or give the game a virtual one: xvfb-run vornel\n";
    return kFailed;
  }
  engine::IWindowBackend* window = &platform->Window();

  engine::SceneDrawer drawer;
  engine::App app(window, &drawer);
  // Each frame counts as 1/60 s, so --frames 600 covers 10 seconds of game time.
  app.SetFixedFrameTime(1.0f / 60.0f);
  // SceneManager keeps a pointer to this object, so it is declared outside the try block and must
  // outlive Shutdown, which clears that pointer.
  SceneSource scenes;

  int result = kOk;
  try {
    // The bundle folder beside the executable: the manifest, then the content tables, which
    // must all read whole before anything starts.
    ResourceManager::Instance().Initialize();
    if (ResourceManager::Instance().GetManifest() == nullptr) {
      throw std::runtime_error("no asset bundle manifest in " + ResConst::DataPath());
    }
    ConfigManager::CheckOrInitAllConfigs();
    CheckContent();
    // Has to come before the scenes are loaded, since a scene file may name the component.
    GameBase::RegisterComponent();
    scenes.Load();
    engine::SceneManager::SetSceneSource(&scenes);
    if (!engine::SceneManager::LoadScene(kFirstScene)) {
      throw std::runtime_error("the scene list has no first scene");
    }
    // Only this process writes here now: what killed writers left half-done goes.
    GameDataManager::Instance().RemoveLeftoverTemps();
    // The chapter table is needed for this test, so it waits until the content is loaded. It
    // returns from inside the try block and therefore has to call Shutdown itself.
    if (options.chapter && !ConfigManager::CheckConfigByID<ChapterCfg>(*options.chapter)) {
      err << "vornel: --chapter " << *options.chapter << ": there is no such chapter\n";
      Shutdown();
      return kUsage;
    }
    // The battle's run seed is set apart from engine::Random, and before StartChapterNow can start
    // a battle.
    if (options.seed) BattleManager::Instance().SetFixedRunSeed(*options.seed);
    CreateRoot();
    if (options.chapter && !StartChapterNow(app, *options.chapter, options.hard)) {
      throw std::runtime_error("chapter " + std::to_string(*options.chapter) +
                               " could not be started (see the log)");
    }
  } catch (const ConfigError& e) {
    // The specific handlers stand before the one for std::exception, which would otherwise take
    // ContentRejected and put "cannot start" before its finished text.
    err << "vornel: content table error: " << e.what() << "\n";
    result = kFailed;
  } catch (const ContentRejected& e) {
    err << e.what();
    result = kFailed;
  } catch (const std::exception& e) {
    err << "vornel: cannot start: " << e.what() << "\n";
    result = kFailed;
  }

  // After a failed start neither branch runs and control falls through to Shutdown.
  if (result == kOk && script) {
    result = RunScript(*script, app, !platform->IsHeadless(), err);
    if (result == kOk) engine::WindowPrefs::Store(*window);
    if (result == kOk && !engine::Prefs::Save()) {
      err << "vornel: the preferences could not be saved (see the log)\n";
      result = kFailed;
    }
    // Checked even after a failed script; it can turn kOk into kFailed but never the other way
    // round.
    if (!ReportUnsaved(err)) result = kFailed;
  } else if (result == kOk) {
    // Without --frames the app's own loop decides when the run ends.
    result = options.frames ? app.RunFrames(*options.frames) : app.Run();
    if (result != kOk) err << "vornel: " << app.FailureMessage() << "\n";
    // Taken while the window and its renderer still exist, and only after a clean run.
    if (result == kOk && options.screenshot &&
        !window->Renderer().SaveScreenshot(options.screenshot->string())) {
      err << "vornel: could not write the screenshot " << options.screenshot->string() << "\n";
      result = kFailed;
    }
    // A failed frame may have left records half-changed; only a clean run keeps its options.
    if (result == kOk) engine::WindowPrefs::Store(*window);
    if (result == kOk && !engine::Prefs::Save()) {
      err << "vornel: the preferences could not be saved (see the log)\n";
      result = kFailed;
    }
    // Progress that did not reach the disk is never a silent success.
    if (!ReportUnsaved(err)) result = kFailed;
  }

  // The platform, app, scene source and folder lock are locals of Run, so they are still alive
  // while the services are destroyed.
  Shutdown();
  return result;
}

std::optional<WindowSize> GameRunner::ParseWindowSize(std::string_view text, std::string& problem) {
  // Splits at the first x: "1280x720" gives 1280 and 720, while "12x34x5" leaves "34x5", which is
  // refused as a number.
  const auto x = text.find_first_of("xX");
  WindowSize size;
  // The whole part must be digits, with at most a leading minus: from_chars takes no spaces or
  // plus sign, the end test refuses trailing text, and a value too large for int sets `ec`.
  auto number = [](std::string_view part, int& out) {
    const char* end = part.data() + part.size();
    auto [ptr, ec] = std::from_chars(part.data(), end, out);
    return ec == std::errc() && ptr == end && !part.empty();
  };
  // The npos test must stay first: npos + 1 wraps to 0 and would read the whole text as the
  // height.
  if (x == std::string_view::npos || !number(text.substr(0, x), size.width) ||
      !number(text.substr(x + 1), size.height)) {
    problem = "--window expects WIDTHxHEIGHT, e.g. 1280x720, got '" + std::string(text) + "'";
    return std::nullopt;
  }
  constexpr int lo = engine::WindowPrefs::kMinSize;
  constexpr int hi = engine::WindowPrefs::kMaxSize;
  // Negative numbers parse, so this range test also has to keep them out.
  if (size.width < lo || size.height < lo || size.width > hi || size.height > hi) {
    problem = "--window " + std::string(text) + ": each side must be " + std::to_string(lo) +
              " to " + std::to_string(hi) + " pixels";
    return std::nullopt;
  }
  return size;
}

// The order matters. Scenes go first, while the services their objects use still exist.
// PlayerManager goes long before MsgManager, because its destructor lets the aspects unsubscribe.
// The engine's own state is reset last.
void GameRunner::Shutdown() {
  engine::Screen::SetWidestAspect(0.0f);
  engine::SceneManager::Reset();
  // The source is a local of Run; a pointer left here would dangle once Run returns.
  engine::SceneManager::SetSceneSource(nullptr);
  PlayerManager::ResetInstance();
  BattleManager::ResetInstance();
  UIManager::ResetInstance();
  LoadManager::ResetInstance();
  PoolManager::ResetInstance();
  AtlasManager::ResetInstance();
  ResourceManager::ResetInstance();
  TextManager::ResetInstance();
  GameDataManager::ResetInstance();
  ConfigManager::ResetInstance();
  ClockManager::ResetInstance();
  AudioManager::ResetInstance();
  ColorAssistManager::ResetInstance();
  PlatformManager::ResetInstance();
  AdsManager::ResetInstance();
  GlobalUtils::ResetInstance();
  MsgManager::ResetInstance();
  engine::RoutineScheduler::Reset();
  engine::Tweens::Reset();
  engine::Lifecycle::Reset();
  engine::Input::Reset();
  engine::Time::Reset();
  engine::Random::Reset();
  engine::Prefs::Reset();
}

}  // namespace vornel
