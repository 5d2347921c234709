/*
 * Turns a live run into a replay file. The BATTLE_RUN_START message fills m_recording with the
 * run's setup and the player's files, after which Update adds the step and input of each later
 * frame. LateUpdate folds the battle's state into a digest and calls Finish once the game is over,
 * which writes the file and thins out old ones. m_recording is also the on/off switch: while it is
 * empty, Update and LateUpdate return at once.
 */
#include "app/RunRecorder.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <vector>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "app/PlayerManager.h"
#include "battle/BattleManager.h"
#include "battle/WorldSystem.h"
#include "battle/input/TimingSettings.h"
#include "battle/units/UnitSystem.h"
#include "campaign/ChapterSystem.h"
#include "core/MsgDefine.h"
#include "core/MsgManager.h"
#include "data/config/ContentVersion.h"
#include "data/save/ChapterCacheData.h"
#include "data/save/SaveDataSystem.h"
#include "engine/Log.h"
#include "engine/app/App.h"
#include "engine/services/Clock.h"
#include "engine/services/Paths.h"
#include "engine/services/Prefs.h"
#include "engine/services/Screen.h"
#include "engine/services/Time.h"

namespace vornel {

namespace {

// The run record is the run's own, written again when it is replayed.
constexpr const char* kRunRecordFile = "Vornel.chaptercachedata";

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Gives how many seconds before now the event happened: one stamped 9.98 and read at 10.00 has age
// 0.02. A stamp later than the current time is clamped to 0, so -1 is left to mean that the event
// carried no time.
double AgeOf(const engine::InputEvent& e) {
  return e.time >= 0.0 ? std::max(0.0, engine::Time::UnscaledTime() - e.time) : -1.0;
}

}  // namespace

void RunRecorder::OnEnable() {
  // The flag keeps repeated enabling from adding a second observer, which would start the
  // recording twice per run.
  if (m_listening) return;
  MsgManager::Instance().AddObserver(MsgDefine::BATTLE_RUN_START, Handler());
  m_listening = true;
}

void RunRecorder::OnDisable() {
  if (!m_listening) return;
  MsgManager::Instance().RemoveObserver(MsgDefine::BATTLE_RUN_START, Handler());
  m_listening = false;
}

void RunRecorder::OnRunStart(MsgData& msg) {
  (void)msg;
  const ChapterSystem* chapters = PlayerManager::Instance().GetAspect<ChapterSystem>();
  const auto run = chapters != nullptr ? chapters->GetCacheData() : nullptr;
  if (!run) return;
  SimRecording r;
  r.contentVersion = ContentVersion::Current();
  r.chapter = run->ChapterId;
  r.difficulty = run->dif == eChapterDif::Hard ? "hard" : "normal";
  r.bot = "player";
  r.seed = run->Seed;
  // The step of the frame the run starts in is kept apart here, because Update leaves that frame
  // out of frameSteps.
  r.frameSeconds = engine::Time::UnscaledDeltaTime();
  r.screenWidth = static_cast<int>(engine::Screen::Width());
  r.screenHeight = static_cast<int>(engine::Screen::Height());
  r.timing = TimingSettings::Current();
  r.assisted = run->Assisted;
  // Room for about nine minutes of frames and plenty of touches before anything grows.
  r.frameSteps.reserve(1 << 15);
  // 32768 steps last about 546 seconds at 60 frames a second; 4096 touch entries hold 2048 presses
  // with their releases.
  r.touches.reserve(1 << 12);
  // Must come before TakePlayer, which writes into m_recording->files.
  m_recording = std::move(r);
  TakePlayer();
  m_digest = BattleDigest();
  m_lastLogicFrame = 0;
  // The next frame is the run's first.
  m_frame = 0;
  // Remembered so that Update can skip the rest of this frame, whether it runs before or after the
  // message arrives.
  m_startFrame = engine::Time::FrameCount();
  engine::Log::Debug("recording the run of chapter {} (seed {})", run->ChapterId, run->Seed);
}

// The saves and preferences as they are now, with what is only in memory written first.
void RunRecorder::TakePlayer() {
  // The files are read from disk below, so pending changes have to be written out first or the
  // replay would begin from an older player.
  if (SaveDataSystem* saves = PlayerManager::Instance().SaveDataSystem()) saves->SaveIfDirty();
  engine::Prefs::Save();
  const std::filesystem::path dir = engine::Paths::DataDir();
  std::error_code ec;
  const std::filesystem::path prefs = dir / SimRecording::kPrefsFile;
  if (std::filesystem::is_regular_file(prefs, ec)) {
    m_recording->files[SimRecording::kPrefsFile] = ReadFile(prefs);
  }
  const std::filesystem::path saves = dir / SimRecording::kSavesFolder;
  // With the error code given, a missing saves folder yields an empty loop instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(saves, ec)) {
    if (!entry.is_regular_file() || entry.path().filename() == kRunRecordFile) continue;
    const std::string name = entry.path().filename().string();
    if (name.ends_with(".tmp")) continue;
    m_recording->files[std::string(SimRecording::kSavesFolder) + "/" + name] = ReadFile(entry.path());
  }
}

void RunRecorder::Update() {
  if (!m_recording || engine::Time::FrameCount() == m_startFrame) return;
  Capture();
}

// This frame's step, touches and keys.
void RunRecorder::Capture() {
  SimRecording& r = *m_recording;
  // The number before the increment is the index of this frame's entry in frameSteps, so touches
  // and keys can be matched to their step. Afterwards m_frame equals the number of steps stored.
  const std::int64_t frame = m_frame++;
  // Stored before the app check, so that a frame without an app still counts as a step.
  r.frameSteps.push_back(engine::Time::UnscaledDeltaTime());
  const engine::App* app = engine::App::Current();
  if (app == nullptr) return;
  using Type = engine::InputEvent::Type;
  // Key repeats and events of other types are dropped; a held key is described by its down and up
  // entries alone.
  for (const engine::InputEvent& e : app->Events()) {
    if (e.type == Type::PointerDown || e.type == Type::PointerUp) {
      r.touches.push_back(Touch{frame, e.type == Type::PointerDown, e.x, e.y, AgeOf(e)});
    } else if ((e.type == Type::KeyDown && !e.repeat) || e.type == Type::KeyUp) {
      r.keys.push_back(KeyStroke{frame, e.type == Type::KeyDown, e.keyCode, AgeOf(e)});
    }
  }
}

void RunRecorder::LateUpdate() {
  if (!m_recording) return;
  BattleManager& battles = BattleManager::Instance();
  if (battles.Controllor() == nullptr) {
    // The battle went away without an end (left for the lobby): nothing to keep.
    if (engine::Time::FrameCount() != m_startFrame) m_recording.reset();
    return;
  }
  const int logic = battles.LogicFrameCount();
  // Several rendered frames can share one logic frame, and each number is folded once. If the
  // count reads 5, 5, 7 on successive calls, the state is folded at 5 and at 7.
  if (logic != m_lastLogicFrame) {
    m_lastLogicFrame = logic;
    if (const auto* units = battles.GetSystem<UnitSystem>()) m_digest.FoldFrame(logic, *units);
  }
  const WorldSystem* world = battles.GetSystem<WorldSystem>();
  if (world != nullptr && world->IsGameOver) Finish();
}

// Needs a recording in progress, which LateUpdate has checked. A missing WorldSystem counts as a
// defeat.
void RunRecorder::Finish() {
  SimRecording& r = *m_recording;
  const WorldSystem* world = BattleManager::Instance().GetSystem<WorldSystem>();
  r.outcome = world != nullptr && world->IsWin ? "victory" : "defeat";
  r.digest = m_digest.Hex();
  r.frames = m_frame;
  const std::filesystem::path folder = engine::Paths::DataDir() / Folder;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // Cut to whole seconds for the file name. The stamp runs from year down to second, so sorting by
  // name is sorting by time, which Prune relies on.
  const auto now = std::chrono::time_point_cast<std::chrono::seconds>(engine::Clock::UtcNowPoint());
  std::filesystem::path file =
      folder / fmt::format("run-{:%Y%m%d-%H%M%S}-chapter{}.json", now, r.chapter);
  // A second run ending within the same second gets the suffix -2, the next -3, so no earlier
  // replay is overwritten.
  for (int n = 2; std::filesystem::exists(file, ec); ++n) {
    file = folder / fmt::format("run-{:%Y%m%d-%H%M%S}-chapter{}-{}.json", now, r.chapter, n);
  }
  std::string problem;
  // Old replays are pruned only after a successful write, so a failed one costs no existing file.
  if (r.Write(file, problem)) {
    m_lastFile = file;
    engine::Log::Info("replay of the run written to {}", file.string());
    Prune(folder, Kept);
  } else {
    engine::Log::Warn("the run's replay could not be written: {}", problem);
  }
  // Ends the recording whether or not the write worked; otherwise LateUpdate would call Finish
  // again in the next frame.
  m_recording.reset();
}

void RunRecorder::Prune(const std::filesystem::path& folder, int keep) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && name.starts_with("run-") && name.ends_with(".json")) {
      files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  // The sum on the left avoids subtracting from an unsigned size, which would wrap round when
  // there are fewer files than `keep`. With 23 files and 20 to keep, indices 0 to 2 go.
  for (std::size_t i = 0; i + static_cast<std::size_t>(keep) < files.size(); ++i) {
    std::filesystem::remove(files[i], ec);
  }
}

}  // namespace vornel
