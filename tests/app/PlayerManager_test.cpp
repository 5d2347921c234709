/*
 * Launches the player manager against a throwaway data folder, hand-fed config text and a fixed
 * clock, then checks the state its aspects reach and what they leave on disk. A test usually saves
 * a record, sets the local time, calls `Launch` and steps time with `Frames`, and then reads the
 * counters or loads the record back. The managers are process-wide singletons, so the fixture
 * resets them around each test. Saved records outlive a `Launch`, which is how one test can play
 * several starts of the game in a row.
 */
#include "app/PlayerManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "campaign/ChapterSystem.h"
#include "core/MsgData.h"
#include "core/MsgManager.h"
#include "data/config/ConfigManager.h"
#include "data/save/GameDataManager.h"
#include "data/save/SaveDataSystem.h"
#include "data/save/WalletSaveData.h"
#include "engine/Log.h"
#include "engine/services/Clock.h"
#include "engine/services/Prefs.h"
#include "engine/services/TempDataDir.h"
#include "engine/services/Time.h"
#include "progression/CharacterSystem.h"
#include "progression/EquipmentSystem.h"
#include "progression/GemsSystem.h"
#include "progression/MissionSystem.h"
#include "progression/PlayerDataSystem.h"
#include "progression/PopInfoSystem.h"
#include "progression/ShopSystem.h"
#include "progression/TrainingSystem.h"
#include "progression/WalletSystem.h"

namespace vornel {
namespace {

using engine::DateTime;

// Two times are faked separately: `engine::Clock` gives the date and stands still unless a test
// moves it, while `engine::Time` gives frame time and moves only through `Frames`.
class PlayerManagerTest : public ::testing::Test {
 protected:
  PlayerManagerTest() {
    engine::Time::Reset();
    ConfigManager::ResetInstance();
    // Installed after the config reset, so tables load from these strings. The tests rely on their
    // contents: two training rows, and chapter 1 as the sole chapter.
    ConfigManager::SetTextSource([](const std::string& path) -> std::optional<std::string> {
      if (path == "Config/TraningGroupCfg") {
        return "1|110010|110011|Training/hp|0|1\n2|110020|110021|Training/atk|0|2\n";
      }
      // The starting weapon every new player is given.
      if (path == "Config/EquipmentCfg") {
        return "100|301000|301001|0|1|1|0|2|18|2|0.05|0|1000|Equipment/single_1|8|1|20\n";
      }
      if (path == "Config/EquipPlusPropertyCfg") return "1|168010|0,4,5|2|1|20|80\n";
      if (path == "Config/ChapterCfg") {
        return "1|150010|150011|1|100|Chapter/"
               "chapter_01|3|12,13,14|300,600|100,200|6,6|101,201|8,8|1\n";
      }
      // Every other table is reported as absent, so the aspects have to start without it.
      return std::nullopt;
    });
  }
  // The player manager goes first because its teardown removes observers from `MsgManager`, which
  // is itself reset two lines later.
  ~PlayerManagerTest() override {
    PlayerManager::ResetInstance();
    GameDataManager::ResetInstance();
    MsgManager::ResetInstance();
    ConfigManager::SetTextSource({});
    ConfigManager::ResetInstance();
    engine::Clock::Reset();
    engine::Time::Reset();
  }

  // Fixes the local clock (no zone offset).
  static void SetLocalTime(const DateTime& local) {
    // With a zero offset the local time equals the UTC time given, so the date cases do not depend
    // on the machine's time zone.
    engine::Clock::Set(engine::Clock::FromUtc(local), std::chrono::seconds(0));
  }

  // A wallet record whose last daily reset was at `time`, with one purchase made that day.
  static void SaveWalletResetAt(const DateTime& time) {
    WalletSaveData wallet;
    wallet.LastDates = WalletSaveData::ToDates(time);
    wallet.lastDailyTime = time;
    wallet.ShopDailyRecord[101] = 2;
    // A failed ASSERT returns from this helper only; the calling test is marked failed but carries
    // on.
    ASSERT_TRUE(GameDataManager::Instance().Save(wallet));
  }

  // Starts the player manager and counts the daily resets it raises.
  void Launch() {
    // Replaces only the player manager. `GameDataManager` and the data folder stay, so the new
    // manager starts from whatever was saved before, as a real restart would.
    PlayerManager::ResetInstance();
    resets = 0;
    PlayerManager::Instance().InitializeManager(nullptr);
    // Subscribed after set-up, so `resets` counts what is raised from the first frame on and not
    // anything raised during initialization.
    PlayerManager::Instance().DailyResetAction.Add(MsgHandler(this, &PlayerManagerTest::OnReset));
  }
  // The default step of 0.25 is exact in binary floating point, so four frames add up to exactly
  // 1.0 s and the tests can probe both sides of the one-second mark.
  void Frames(int count, float seconds = 0.25f) {
    for (int i = 0; i < count; ++i) {
      engine::Time::BeginFrame(seconds);
      PlayerManager::Instance().OnUpdate();
    }
  }
  void OnReset(MsgData& msg) {
    (void)msg;
    ++resets;
  }

  // As a member it exists before the constructor body runs and is removed only after the
  // destructor body has reset the managers.
  engine::testing::TempDataDir dataDir;
  int resets = 0;
};

TEST_F(PlayerManagerTest, TheContainerHoldsTheElevenAspectsInOrderAndStartsThem) {
  SetLocalTime({2024, 5, 1, 9});
  Launch();
  const auto* container = PlayerManager::Instance().Container();
  ASSERT_NE(container, nullptr);
  const auto aspects = container->Aspects();
  // Fatal, because the lines below index up to 10.
  ASSERT_EQ(aspects.size(), 11u);
  EXPECT_EQ(aspects[0], PlayerManager::Instance().SaveDataSystem());
  EXPECT_EQ(aspects[1], PlayerManager::Instance().GetAspect<PlayerDataSystem>());
  EXPECT_EQ(aspects[2], PlayerManager::Instance().GetAspect<ShopSystem>());
  EXPECT_EQ(aspects[3], PlayerManager::Instance().GetAspect<WalletSystem>());
  EXPECT_EQ(aspects[4], PlayerManager::Instance().GetAspect<CharacterSystem>());
  EXPECT_EQ(aspects[5], PlayerManager::Instance().GetAspect<EquipmentSystem>());
  EXPECT_EQ(aspects[6], PlayerManager::Instance().GetAspect<ChapterSystem>());
  EXPECT_EQ(aspects[7], PlayerManager::Instance().GetAspect<TrainingSystem>());
  EXPECT_EQ(aspects[8], PlayerManager::Instance().GetAspect<MissionSystem>());
  EXPECT_EQ(aspects[9], PlayerManager::Instance().GetAspect<GemsSystem>());
  EXPECT_EQ(aspects[10], PlayerManager::Instance().GetAspect<PopInfoSystem>());

  // Started: a new player gets character 1, level 1 on every training line, the newcomer flag,
  // and the records that are saved at once exist on disk.
  EXPECT_EQ(PlayerManager::Instance().GetAspect<CharacterSystem>()->CurrentCharacterId(), 1);
  // One entry for each of the two rows in the training config above.
  EXPECT_EQ(PlayerManager::Instance().GetAspect<TrainingSystem>()->data.keyValues.Count(), 2u);
  EXPECT_TRUE(PlayerManager::Instance().GetAspect<ChapterSystem>()->IsNewer());
  GameDataManager& saves = GameDataManager::Instance();
  EXPECT_TRUE(saves.Exist<PlayerSaveData>());
  EXPECT_TRUE(saves.Exist<CharacterSaveData>());
  EXPECT_TRUE(saves.Exist<EquipmentSaveData>());
  EXPECT_TRUE(saves.Exist<BackPackSaveData>());
  EXPECT_TRUE(saves.Exist<ChapterSaveData>());
  EXPECT_TRUE(saves.Exist<TrainingSaveData>());
  EXPECT_EQ(PlayerManager::Instance().CurrentTime, (DateTime{2024, 5, 1, 9}));
}

// The calendar date decides, not the time elapsed: the first case is only two seconds long but
// crosses midnight, and the last one launches at an earlier hour than the stored reset.
TEST_F(PlayerManagerTest, ALaunchOnALaterDateResetsOnceAboutASecondAfterStart) {
  struct Case {
    const char* what;
    DateTime lastReset;
    DateTime launch;
  };
  const Case cases[] = {
      {"next day", {2024, 3, 14, 23, 59, 59}, {2024, 3, 15, 0, 0, 1}},
      {"next month", {2024, 1, 31, 12}, {2024, 2, 1, 8}},
      {"next year", {2023, 12, 31, 22}, {2024, 1, 1, 7}},
      {"weeks later, earlier hour", {2024, 2, 20, 23}, {2024, 3, 9, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SaveWalletResetAt(c.lastReset);
    SetLocalTime(c.launch);
    Launch();
    // Capturing starts after `Launch`, so the log line found below must come from the frames.
    engine::LogCapture log;

    // 4 x 0.25 s = 1.0 s, which must not be enough; the fifth frame brings 1.25 s and triggers the
    // reset.
    Frames(4);  // exactly 1.0 s: not yet
    EXPECT_EQ(resets, 0);
    Frames(1);  // past 1 s
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(log.Contains("今日变更"));
    // Ten more seconds on the same launch must not raise a second reset.
    Frames(40);
    EXPECT_EQ(resets, 1) << "once per launch";

    // The wallet emptied its daily counters and the launch time is stored as the last reset.
    const auto saved = GameDataManager::Instance().Load<WalletSaveData>();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->LastDates, WalletSaveData::ToDates(c.launch));
    EXPECT_TRUE(saved->ShopDailyRecord.Empty());
  }
}

// A clock set back must not count as a new day. Besides the event staying silent, the stored date
// and the one purchase must be left as they were.
TEST_F(PlayerManagerTest, NoResetOnTheSameDateOrAnEarlierOne) {
  const std::pair<DateTime, DateTime> cases[] = {
      {{2024, 3, 15, 0, 0, 0}, {2024, 3, 15, 23, 59, 59}},  // same date
      {{2024, 3, 16, 8}, {2024, 3, 15, 8}},                 // the device clock went back
  };
  for (const auto& [lastReset, launch] : cases) {
    SaveWalletResetAt(lastReset);
    SetLocalTime(launch);
    Launch();
    engine::LogCapture log;
    Frames(20);
    EXPECT_EQ(resets, 0);
    EXPECT_FALSE(log.Contains("今日变更"));
    const auto saved = GameDataManager::Instance().Load<WalletSaveData>();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->LastDates, WalletSaveData::ToDates(lastReset));
    EXPECT_EQ(saved->ShopDailyRecord.Count(), 1u);
  }
}

TEST_F(PlayerManagerTest, RunningPastMidnightWaitsForTheNextLaunch) {
  SaveWalletResetAt({2024, 3, 15, 9});
  SetLocalTime({2024, 3, 15, 23, 59, 58});
  Launch();
  // 40 steps of 250 ms move the clock 10 s, from 23:59:58 to 00:00:08 on the 16th. Clock and frame
  // time are advanced together because neither drives the other.
  for (int i = 0; i < 40; ++i) {
    engine::Clock::Advance(std::chrono::milliseconds(250));
    Frames(1);
  }
  ASSERT_GE(engine::Clock::LocalNow().day, 16);
  EXPECT_EQ(resets, 0);

  // The clock keeps its new value and the saved reset is still dated the 15th, so this start sees
  // a later date.
  Launch();  // the next launch, now on the 16th
  Frames(5);
  EXPECT_EQ(resets, 1);
}

// No wallet record is saved beforehand, so there is no earlier date to compare with.
TEST_F(PlayerManagerTest, ANewPlayerHasNoResetToMake) {
  SetLocalTime({2024, 7, 1, 12});
  Launch();
  Frames(20);
  EXPECT_EQ(resets, 0);
}

TEST_F(PlayerManagerTest, OptionFlagsAreStoredInverted) {
  struct Case {
    std::optional<int> stored;
    bool on;
  };
  // The preference holds "off": 1 means disabled, while 0 or a missing key means enabled.
  const Case cases[] = {{std::nullopt, true}, {0, true}, {1, false}};
  SetLocalTime({2024, 7, 1, 12});
  for (const Case& c : cases) {
    // Clears what the previous case stored; otherwise the case without a value would not test a
    // missing key.
    engine::Prefs::DeleteAll();
    if (c.stored) {
      engine::Prefs::SetInt("IsShakeCam", *c.stored);
      engine::Prefs::SetInt("IsAutoAttack", *c.stored);
    }
    Launch();
    EXPECT_EQ(PlayerManager::Instance().ShakeCam, c.on);
    EXPECT_EQ(PlayerManager::Instance().AutoAttack, c.on);
  }

  // The last case left both flags off, so one setter repeats the current value and the other
  // changes it; both must write the inverted number.
  PlayerManager::Instance().SetShakeCam(false);
  PlayerManager::Instance().SetAutoAttack(true);
  EXPECT_EQ(engine::Prefs::GetInt("IsShakeCam"), 1);
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(engine::Prefs::GetInt("IsAutoAttack", -1), 0);
  EXPECT_FALSE(PlayerManager::Instance().ShakeCam);
}

TEST_F(PlayerManagerTest, ARunCacheNamingNoChapterIsDropped) {
  SetLocalTime({2024, 7, 1, 12});
  // Chapter 1 is in the config and 99 is not. A dropped cache must vanish from memory and from
  // disk, or it would come back at the next start.
  for (const auto& [chapter, kept] : {std::pair{1, true}, std::pair{99, false}}) {
    ChapterCacheData cache(chapter);
    ASSERT_TRUE(GameDataManager::Instance().Save(cache));
    Launch();
    EXPECT_EQ(PlayerManager::Instance().GetAspect<ChapterSystem>()->cacheData != nullptr, kept);
    EXPECT_EQ(GameDataManager::Instance().Exist<ChapterCacheData>(), kept);
  }
}

TEST_F(PlayerManagerTest, ASecondSetUpLeavesNoHandlerOfTheOldWorld) {
  SaveWalletResetAt({2024, 3, 14, 9});
  SetLocalTime({2024, 3, 15, 9});
  // Called directly and not through `Launch`, which would reset the manager in between and add the
  // fixture's own handler to the count.
  PlayerManager::Instance().InitializeManager(nullptr);
  PlayerManager::Instance().InitializeManager(nullptr);
  EXPECT_EQ(MsgManager::Instance().ObserverCount("INFO_SEND_POPINFO"), 1u);
  EXPECT_EQ(PlayerManager::Instance().DailyResetAction.Count(), 1u) << "the new wallet only";
  Frames(5);
  const auto saved = GameDataManager::Instance().Load<WalletSaveData>();
  ASSERT_NE(saved, nullptr);
  // The date moving from the 14th to the 15th proves that the one remaining handler belongs to a
  // working wallet.
  EXPECT_EQ(saved->LastDates, WalletSaveData::ToDates({2024, 3, 15, 9}));
}

TEST_F(PlayerManagerTest, TearingDownStopsTheAspectsListening) {
  SetLocalTime({2024, 7, 1, 12});
  Launch();
  EXPECT_EQ(MsgManager::Instance().ObserverCount("INFO_SEND_POPINFO"), 1u);
  // Shows that the observer really receives messages before teardown, so the zero below means it
  // was removed and not that it was never connected.
  MsgManager::Instance().SendMessage("INFO_SEND_POPINFO", "Gold", 5, "");
  EXPECT_EQ(PlayerManager::Instance().GetAspect<PopInfoSystem>()->List.size(), 1u);
  PlayerManager::ResetInstance();
  EXPECT_EQ(MsgManager::Instance().ObserverCount("INFO_SEND_POPINFO"), 0u);
}

}  // namespace
}  // namespace vornel
