/*
 * Boots the whole game from its root component and steps it frame by frame to check start-up
 * order, analytics, tips, save failures, ticking order and the resuming of a run. Each test starts
 * from a shut-down game, with small tables in memory and a data folder of its own. Boot() creates
 * the root, and app.Step() then advances the game by a fixed quarter of a second. What the game
 * would show as a tip lands in the fixture's tips vector, while opened screens are recognised by
 * their log lines. Anything boot has to find, such as saves, observers or a dependency result,
 * must therefore be set before Boot() is called.
 */
#include "app/GameBase.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "BootFixture.h"
#include "app/ClockManager.h"
#include "app/GameRunner.h"
#include "app/PlayerManager.h"
#include "battle/BattleManager.h"
#include "campaign/ChapterSystem.h"
#include "campaign/LevelEventSystem.h"
#include "core/MsgData.h"
#include "core/MsgManager.h"
#include "data/config/ConfigManager.h"
#include "data/save/ChapterCacheData.h"
#include "data/save/ChapterSaveData.h"
#include "data/save/AtomicFile.h"
#include "data/save/GameDataManager.h"
#include "engine/Log.h"
#include "engine/app/App.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/TempDataDir.h"
#include "engine/ui/ToolkitComponents.h"
#include "platform/PlatformManager.h"
#include "platform/AnalyticsLog.h"
#include "engine/services/Paths.h"
#include <fstream>
#include <nlohmann/json.hpp>

namespace vornel {
namespace {

// Small tables: the texts the tips and the first screen read, and what the player systems
// read at start.
std::optional<std::string> FixtureTables(const std::string& path) {
  if (path == "Config/TextCfg") {
    // The same words in all five language columns, whatever the device language.
    const std::pair<int, const char*> texts[] = {
        {180001, "gold"},
        {180002, "frames"},
        {180003, "backpack"},
        {180004, "stamina"},
        {180005, "role locked"},
        {180006, "chapter locked"},
        {180007, "training locked"},
        {180008, "training full"},
        {180014, "no weapon"},
        {180015, "equipment training"},
        {180022, "ad not over"},
        {180027, "no ads"},
        {180053, "at most {0} above"},
        {131027, "pass {0} first {{normal}}"},
        {150122, "no inlay"},
        {150123, "unload"},
        {150124, "has inlay"},
        {150125, "has compound"},
        {150126, "inlay gem"},
        {150127, "no selection"},
        {150128, "no synthesis"},
        {500, "jump text"},
        {GameBase::UnreadableSaveText, "a save cannot be read"},
        {GameBase::UnsavedProgressText, "progress cannot be saved"},
    };
    // Builds one line per text with the id first and the text five times, for example "500|jump
    // text|jump text|jump text|jump text|jump text".
    std::string table;
    for (const auto& [id, text] : texts) {
      table += std::to_string(id);
      for (int column = 0; column < 5; ++column) table += std::string("|") + text;
      table += "\n";
    }
    return table;
  }
  if (path == "Config/TraningGroupCfg") return "1|110010|110011|Training/hp|0|1\n";
  // The lobby's red dots read these when the lobby scene comes up.
  if (path == "Config/TraningCfg" || path == "Config/MissionCfg") return std::string();
  if (path == "Config/WaveCfg") return "101|1|10101|0|9,14|8|100,110|0,1||0|0|0|\n";
  // The starting weapon every new player is given.
  if (path == "Config/EquipmentCfg") {
    return "100|301000|301001|0|1|1|0|2|18|2|0.05|0|1000|Equipment/single_1|8|1|20\n";
  }
  if (path == "Config/EquipPlusPropertyCfg") return "1|168010|0,4,5|2|1|20|80\n";
  if (path == "Config/ChapterCfg") {
    return "1|150010|150011|1|100|Chapter/chapter_01|3|12,13,14|300,600|100,200|6,6|101,201|8,8|1\n";
  }
  // Any other table is reported as absent, which differs from the empty string above: that one
  // stands for a table that is there but has no rows.
  return std::nullopt;
}

// The game's state lives in singletons and static hooks, so the fixture shuts the game down both
// before and after each test, and takes back each hook it has set itself.
class GameBaseTest : public ::testing::Test {
 protected:
  GameBaseTest() {
    GameRunner::Shutdown();
    engine::RegisterToolkitComponents();
    test::GameBundles::Use();
    ConfigManager::SetTextSource(FixtureTables);
    // The presenter keeps a pointer to this fixture and must be removed before the fixture is
    // gone; the destructor does so.
    GameBase::SetTipPresenter([this](const std::string& tip) { tips.push_back(tip); });
    // Four frames make one second. The frame counts in the timing tests below depend on this
    // value.
    app.SetFixedFrameTime(0.25f);
  }
  ~GameBaseTest() override {
    // The game goes down first, while the tip presenter, the tables and the bundles it may still
    // use are in place.
    GameRunner::Shutdown();
    GameBase::SetTipPresenter({});
    GameBase::SetInitializeObserver({});
    ConfigManager::SetTextSource({});
    test::GameBundles::Release();
  }

  // Start-up runs inside AddComponent, so the services are already initialised when this returns.
  // The first screen and the analytics answer come only with the first Step(). The reference is
  // valid until the root object is destroyed.
  GameBase& Boot() {
    engine::GameObject* root = engine::GameObject::Create("GameBase");
    return root->AddComponent<GameBase>();
  }

  // Declared before the app, so the folder exists before the app is built and is removed only
  // after the app is gone.
  engine::testing::TempDataDir dataDir;
  engine::App app;
  std::vector<std::string> tips;
};

TEST_F(GameBaseTest, BootInitialisesTheServicesInTheFixedOrder) {
  std::vector<std::string> order;
  // Must be set before Boot(), since the calls it records are made during Boot(). The names are
  // copied into strings because the observer receives only views.
  GameBase::SetInitializeObserver([&order](std::string_view name) { order.emplace_back(name); });
  GameBase& game = Boot();

  EXPECT_EQ(order, (std::vector<std::string>{"ColorAssistManager", "ResourceManager", "UIManager",
                                             "PoolManager", "PlatformManager", "AdsManager",
                                             "AudioManager", "TextManager", "GameDataManager",
                                             "LoadManager", "PlayerManager"}));
  // The last one really ran: the player container is started and its records are on disk.
  ASSERT_NE(PlayerManager::Instance().Container(), nullptr);
  EXPECT_EQ(PlayerManager::Instance().Container()->Count(), 11u);
  EXPECT_TRUE(GameDataManager::Instance().Exist<ChapterSaveData>());
  // The root survives scene changes and keeps ticking after one.
  EXPECT_EQ(game.GetGameObject().GetScene(), &engine::SceneManager::PersistentScene());
  ASSERT_TRUE(engine::SceneManager::LoadScene(2));
  bool ticked = false;
  // A delay of -1 is already below zero, so the action fires on the clock's next update. With a
  // delay of 0 it would take two updates, and the single Step() below would not be enough.
  ClockManager::Instance().DelayExecute(-1.0f, [&ticked] { ticked = true; });
  ASSERT_TRUE(app.Step());
  EXPECT_EQ(engine::GameObject::FindObjectOfType<GameBase>(), &game);
  EXPECT_TRUE(ticked);
}

TEST_F(GameBaseTest, AnalyticsAnswersNextFrameAndTheGameRunsOnWithoutIt) {
  PlatformManager::Instance().SetDependencyCheckResult(DependencyStatus::UnavailableMissing);
  engine::LogCapture log;
  GameBase& game = Boot();
  // The answer is not there yet when boot returns. Until the next frame the status holds
  // UnavailableOther, which is why the test uses a different failure value to tell the two apart.
  EXPECT_EQ(game.dependencyStatus, DependencyStatus::UnavailableOther);
  ASSERT_TRUE(app.Step());
  EXPECT_EQ(game.dependencyStatus, DependencyStatus::UnavailableMissing);
  EXPECT_FALSE(game.analyticsInitialized);
  EXPECT_TRUE(log.ContainsFragment("UnavailableMissing"));
  EXPECT_FALSE(PlatformManager::Instance().Analytics().collectionEnabled);
}

TEST_F(GameBaseTest, AvailableAnalyticsIsSetUp) {
  PlatformManager::Instance().SetDependencyCheckResult(DependencyStatus::Available);
  engine::LogCapture log;
  GameBase& game = Boot();
  ASSERT_TRUE(app.Step());
  EXPECT_TRUE(game.analyticsInitialized);
  // These two messages are matched as whole texts, while the check for the user id below looks for
  // a fragment, so the id may not appear inside a longer line either.
  EXPECT_TRUE(log.Contains("Enabling data collection."));
  EXPECT_TRUE(log.Contains("Set user properties."));
  const auto& analytics = PlatformManager::Instance().Analytics();
  EXPECT_TRUE(analytics.collectionEnabled);
  EXPECT_EQ(analytics.userProperties.at("sign_up_method"), "Google");
  EXPECT_FALSE(analytics.userId.empty());
  EXPECT_EQ(analytics.sessionTimeout, std::chrono::minutes(30));
  // The user id is a setting, never written to the log.
  EXPECT_FALSE(log.ContainsFragment(analytics.userId));
}

// Reads the whole file again on each call, so calls before and after an action can be compared. A
// missing file gives an empty list, and a line that is not valid JSON throws and fails the test.
std::vector<nlohmann::json> AnalyticsLines() {
  std::vector<nlohmann::json> lines;
  std::ifstream in(engine::Paths::DataDir() / AnalyticsLog::kFileName);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

TEST_F(GameBaseTest, TheLocalAnalyticsBackendWritesOneLinePerEventUntilThePlayerTurnsItOff) {
  GameBase& game = Boot();
  ASSERT_TRUE(app.Step());
  ASSERT_EQ(game.dependencyStatus, DependencyStatus::Available);
  std::vector<std::string> events;
  for (const auto& line : AnalyticsLines()) events.push_back(line.at("event"));
  EXPECT_EQ(events, (std::vector<std::string>{"collection_enabled", "user_property", "user_id",
                                              "session_timeout", "session_start"}));
  EXPECT_EQ(AnalyticsLines()[1].at("value"), "Google");

  // 30 minutes without a touch end the session; the next touch starts another.
  for (int i = 0; i < 30 * 60 * 4 + 4; ++i) ASSERT_TRUE(app.Step());
  PlatformManager::Instance().TrackActivity(true);
  // The vector is refilled from the entire file, so the first five entries are the start-up events
  // again and the new ones begin at index 5.
  events.clear();
  for (const auto& line : AnalyticsLines()) events.push_back(line.at("event"));
  // A fatal check, because the next two lines index into the vector and would read past its end if
  // events were missing.
  ASSERT_GE(events.size(), 7u);
  EXPECT_EQ(events[5], "session_end");
  EXPECT_EQ(events[6], "session_start");

  // The player's switch: off, and nothing more is written.
  AnalyticsLog::SetPlayerAllows(false);
  // Counted after the switch is turned off, so a line written by the switch itself would not
  // disturb the comparison.
  const std::size_t before = AnalyticsLines().size();
  PlatformManager::Instance().SetUserProperty("sign_up_method", "Google");
  // 30 * 60 * 4 + 4 is 7204 frames of 0.25 s, or 1801 s, one second past the session timeout. The
  // same wait followed by a touch wrote two events above, so an unchanged count shows that the
  // switch holds.
  for (int i = 0; i < 30 * 60 * 4 + 4; ++i) ASSERT_TRUE(app.Step());
  PlatformManager::Instance().TrackActivity(true);
  EXPECT_EQ(AnalyticsLines().size(), before);
}

TEST_F(GameBaseTest, WithCollectionOffFromTheStartNoAnalyticsFileIsWritten) {
  AnalyticsLog::SetPlayerAllows(false);
  GameBase& game = Boot();
  ASSERT_TRUE(app.Step());
  // The set-up still completes when the player has collection off; what the choice changes is that
  // no file appears.
  EXPECT_TRUE(game.analyticsInitialized);
  EXPECT_FALSE(std::filesystem::exists(engine::Paths::DataDir() / AnalyticsLog::kFileName));
}

TEST_F(GameBaseTest, TheFirstFrameOpensTheScreenForNewOrReturningPlayers) {
  for (const bool newer : {true, false}) {
    // Each pass is a complete restart. The save has to be written before Boot(), because boot
    // decides from it which screen the first frame opens, and the log capture is new in each pass
    // so that its counts start at zero.
    GameRunner::Shutdown();
    ConfigManager::SetTextSource(FixtureTables);
    ChapterSaveData chapter;
    chapter.IsNewer = newer;
    ASSERT_TRUE(GameDataManager::Instance().Save(chapter));
    engine::LogCapture log;
    Boot();
    EXPECT_FALSE(log.Contains("打开文本选择界面") || log.Contains("打开开始界面"))
        << "nothing is opened before the first frame";
    ASSERT_TRUE(app.Step());
    EXPECT_EQ(log.Count("打开文本选择界面"), newer ? 1u : 0u);
    EXPECT_EQ(log.Count("打开开始界面"), newer ? 0u : 1u);
    ASSERT_TRUE(app.Step());
    EXPECT_EQ(log.Count("打开文本选择界面") + log.Count("打开开始界面"), 1u) << "only once";
  }
}

TEST_F(GameBaseTest, EveryWarningKeyShowsItsTip) {
  Boot();
  ASSERT_TRUE(app.Step());  // the language is chosen in the first frame
  struct Case {
    const char* key;
    const char* tip;
  };
  // The two texts with placeholders behave differently. The training tip is given an argument, so
  // {0} becomes 63. The tip for the hard mode is given none, so its {0} stays visible, while the
  // doubled braces around "normal" are still reduced to single ones.
  const Case cases[] = {
      {"WARRNING_CHAPTER_LOCKED", "chapter locked"},
      {"WARRNING_ROLE_LOCKED", "role locked"},
      {"WARRNING_TRAINING_FULL", "training full"},
      {"WARRNING_TRAINING_LOCKED", "training locked"},
      {"NOT_ENOUGH_BACKPACK_SPACE", "backpack"},
      {"NOT_ENOUGH_EQUIPMENTFRAMES", "frames"},
      {"NOT_ENOUGH_GOLD", "gold"},
      {"NOT_ENOUGH_STAMINA", "stamina"},
      {"WARRNING_NO_WEAPON", "no weapon"},
      {"NOT_ENOUGH_EQUIOPMENT_TRAINING", "equipment training"},
      {"WARRNING_AD_NOT_OVER", "ad not over"},
      {"WARRNING_NO_ADS", "no ads"},
      {"WARNING_TRAINING_CURVE", "at most 63 above"},
      {"WARRNING_PASS_NEED_FOR_HARD", "pass {0} first {normal}"},
      {"UI_GEM_NO_INLAY", "no inlay"},
      {"UI_HAS_INLAY_GEM", "inlay gem"},
      {"UI_HAS_COMPOUND", "has compound"},
      {"UI_GEM_UNLOAD", "unload"},
      {"UI_GEM_HAS_INLAY", "has inlay"},
      {"UI_GEM_NO_SEL", "no selection"},
      {"UI_GEM_NO_SYN", "no synthesis"},
  };
  for (const Case& c : cases) {
    // Cleared for each key, so the comparison below also fails when a key shows its tip twice or
    // another key's tip along with it.
    tips.clear();
    MsgManager::Instance().SendMessage(c.key);
    EXPECT_EQ(tips, std::vector<std::string>{c.tip}) << c.key;
  }

  tips.clear();
  // Three paths to a tip: a known id is looked up in the text table, a ready text is shown as sent
  // with its placeholder untouched, and an unknown id gives a fallback that names the id.
  MsgManager::Instance().SendMessage("INFO_SEND_POPINFO_JUMP_ID", 500);
  MsgManager::Instance().SendMessage("INFO_SEND_POPINFO_JUMP_TXT", "as sent {0}");
  MsgManager::Instance().SendMessage("INFO_SEND_POPINFO_JUMP_ID", 77);
  EXPECT_EQ(tips, (std::vector<std::string>{"jump text", "as sent {0}", "缺少文本:77"}));
}

TEST_F(GameBaseTest, ASaveThatCannotBeReadIsToldOnceAndKeptAsItIs) {
  ChapterSaveData progress;
  // A fresh record has IsNewer set, so this value tells the saved record from the replacement the
  // game plays on.
  progress.IsNewer = false;
  progress.LastPassChapterId = 5;
  ASSERT_TRUE(GameDataManager::Instance().Save(progress));
  const auto file = GameDataManager::Instance().FilePath("ChapterSaveData");
  std::ifstream in(file, std::ios::binary);
  // The exact bytes are kept so that the check at the end notices any rewrite of the file, even
  // one that would still load.
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  // The process may not read it (a seam: the tests may run as root, who always could).
  GameDataManager::Instance().SetFileReader(
      [file](const std::filesystem::path& path, std::string& error) -> std::optional<std::string> {
        // Only the chapter save fails. The other files go through the normal reader, so a single
        // unreadable file is enough to bring up the tip.
        if (path != file) return AtomicFile::Read(path, error);
        error = "cannot open " + path.string() + ": Permission denied";
        return std::nullopt;
      });

  Boot();
  // Eight frames are two seconds of play, which gives a repeated warning time to show up.
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(app.Step());
  EXPECT_EQ(tips, std::vector<std::string>{"a save cannot be read"});
  // The player plays on a fresh record in memory, never saved over the real one.
  EXPECT_TRUE(PlayerManager::Instance().GetAspect<ChapterSystem>()->IsNewer());
  std::ifstream after(file, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after), {}), bytes);
}

TEST_F(GameBaseTest, SavesThatCannotBeWrittenAreToldOnce) {
  // A file where the save folder belongs: every save of the boot fails.
  std::ofstream(engine::Paths::DataDir() / "saves") << "in the way";
  Boot();
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(app.Step());
  EXPECT_EQ(tips, std::vector<std::string>{"progress cannot be saved"});
  // At least five files are waiting to be saved, yet one tip was shown: the warning is given once
  // for all of them and not once per file.
  EXPECT_GE(GameDataManager::Instance().UnsavedFiles().size(), 5u);
}

TEST_F(GameBaseTest, DestroyingTheRootTakesItsTipHandlersAway) {
  GameBase& game = Boot();
  // Checked first so that the zero below means the handler was removed and not that it was never
  // added.
  EXPECT_EQ(MsgManager::Instance().ObserverCount("NOT_ENOUGH_GOLD"), 1u);
  engine::Object::Destroy(&game.GetGameObject());
  // The object is given one frame to go away before its handlers are counted.
  ASSERT_TRUE(app.Step());
  EXPECT_EQ(MsgManager::Instance().ObserverCount("NOT_ENOUGH_GOLD"), 0u);
  // With no observer left the message has no effect on the tips. A handler that stayed behind
  // would be called on a destroyed component.
  MsgManager::Instance().SendMessage("NOT_ENOUGH_GOLD");
  EXPECT_TRUE(tips.empty());
}

TEST_F(GameBaseTest, EachFrameTicksThePlayerManagerBeforeTheDelayedActions) {
  Boot();
  std::vector<std::string> journal;
  // A daily reset that schedules an already expired action: it runs in the same frame only
  // because the player manager ticks before the clock manager.
  struct Probe {
    std::vector<std::string>* journal;
    void OnReset(MsgData&) {
      journal->push_back("reset");
      // The action copies the journal pointer instead of capturing the probe, so it depends only
      // on the vector, which outlives the frames stepped below.
      ClockManager::Instance().DelayExecute(-1.0f, [j = journal] { j->push_back("delayed"); });
    }
  } probe{&journal};
  // The handler is registered with the probe's address, so the probe has to live for as long as
  // frames are stepped in this test.
  PlayerManager::Instance().DailyResetAction.Add(MsgHandler(&probe, &Probe::OnReset));
  PlayerManager::Instance().CurrentTime.year += 1;  // a launch one year after the last reset

  // Four frames add up to 1.0 s and must not reset anything; the fifth brings the total to 1.25 s
  // and must do both. If the clock ticked first, the action would wait for a sixth frame and the
  // journal would hold only "reset".
  for (int frame = 1; frame <= 5; ++frame) {
    ASSERT_TRUE(app.Step());
    if (frame < 5) {
      EXPECT_TRUE(journal.empty()) << "frame " << frame;
    }
  }
  EXPECT_EQ(journal, (std::vector<std::string>{"reset", "delayed"}));
}

TEST_F(GameBaseTest, AnInterruptedRunIsResumedFromTheChapterSystemsRecord) {
  struct Case {
    const char* what;
    bool hasRun;
    bool resumed;
  };
  const Case cases[] = {{"no run in progress", false, false}, {"a run of chapter 1", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameRunner::Shutdown();
    ConfigManager::SetTextSource(FixtureTables);
    ChapterSaveData chapter;
    chapter.IsNewer = false;
    ASSERT_TRUE(GameDataManager::Instance().Save(chapter));
    // Removes any run record first, so the case without a run starts with none and the other case
    // has only the one saved below.
    GameDataManager::Instance().Delete<ChapterCacheData>();
    if (c.hasRun) {
      ChapterCacheData run(1);
      ASSERT_TRUE(GameDataManager::Instance().Save(run));
    }
    Boot();
    ASSERT_TRUE(app.Step());

    EXPECT_EQ(BattleManager::Instance().CheckCacheBattle(), c.resumed);
    if (!c.resumed) continue;
    // The battle runs on the chapter system's own record, not on a copy of it.
    const auto* levelEvents = BattleManager::Instance().GetSystem<LevelEventSystem>();
    ASSERT_NE(levelEvents, nullptr);
    // Compares addresses and not contents: what the battle changes must reach the record that the
    // chapter system holds.
    EXPECT_EQ(levelEvents->Data(),
              PlayerManager::Instance().GetAspect<ChapterSystem>()->cacheData.get());

    // Once that battle has ended, the same run is not offered again.
    BattleManager::Instance().EndBattle();
    // Asking a second time shows that ending the battle also drops the record; otherwise the
    // finished run would be picked up again.
    EXPECT_FALSE(BattleManager::Instance().CheckCacheBattle());
    EXPECT_EQ(PlayerManager::Instance().GetAspect<ChapterSystem>()->cacheData, nullptr);
  }
}

}  // namespace
}  // namespace vornel
