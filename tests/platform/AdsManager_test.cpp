/*
 * Drives ad requests and shows through the manager, the platform handler and an adapter over a
 * local network. Network reports only leave flags in the manager, and OnUpdate turns them into
 * loaded and watched messages, so a test must run a frame before it looks at the counters. With
 * delayed settings the network must also be flushed before that frame. Start has to come first in
 * each test, since it sets the timing and builds the platform. The last tests drive the other two
 * adapters directly through their result callbacks, with no frames involved.
 */
#include "platform/AdsManager.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "core/MsgDefine.h"
#include "core/MsgHandler.h"
#include "core/MsgManager.h"
#include "data/text/TextManager.h"
#include "engine/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Prefs.h"
#include "engine/services/TempDataDir.h"
#include "data/save/DeviceId.h"
#include "platform/AdSettings.h"
#include "platform/GoogleAdmob.h"
#include "platform/LocalAdNetwork.h"
#include "platform/PlatformManager.h"
#include "platform/PlatformSDKHandler.h"
#include "platform/UnionAds.h"
#include "platform/UnionAndGoogleAds.h"

namespace vornel {
namespace {

// What a watched message carried: boolArg as the reward and msg1 as the key given to ShowAd.
struct Watched {
  bool reward;
  std::string key;
};

// The real manager, handler and adapter over the local network; only the network's timing is
// chosen per test.
class AdsTest : public ::testing::Test {
 protected:
  // The settings go in before InitializeManager, so the platform is set up under the timing the
  // test chose. The observers are bound to this fixture and count what the manager sends.
  void Start(AdSettings settings) {
    AdSettings::Current() = settings;
    PlatformManager::Instance().InitializeManager(nullptr);
    MsgManager::Instance().AddObserver(MsgDefine::SYSTEM_ADS_LOADED,
                                       MsgHandler(this, &AdsTest::OnLoaded));
    MsgManager::Instance().AddObserver(MsgDefine::SYSTEM_ADS_WATCHED,
                                       MsgHandler(this, &AdsTest::OnWatched));
  }
  // The observers point at this fixture, so the message manager is reset along with the other
  // singletons. The presenter and the settings are global too and would otherwise carry over into
  // the next test.
  ~AdsTest() override {
    engine::SceneManager::Reset();  // the handler goes with its object, and its network's thread
    PlatformManager::ResetInstance();
    AdsManager::ResetInstance();
    MsgManager::ResetInstance();
    LocalAdNetwork::SetBreakPresenter({});
    AdSettings::Current() = AdSettings{};
    engine::Prefs::Reset();
  }

  void OnLoaded(MsgData&) { ++loadedMessages; }
  void OnWatched(MsgData& msg) { watched.push_back({msg.boolArg, msg.msg1}); }

  // Usable only after Start, and relies on the platform's ad handler being a GoogleAdmob.
  GoogleAdmob& Adapter() {
    return *dynamic_cast<GoogleAdmob*>(PlatformManager::Instance().CurrenPlatform().GetAdHandler());
  }
  // Advances the manager's clock by hand, so minutes of retry delay pass without real waiting.
  void Frame(float seconds = 1.0f / 60.0f) { AdsManager::Instance().OnUpdate(seconds); }

  // Failures are given in thousandths: 0 lets loads succeed and 1000 makes every one fail. Instant
  // networks report inside the call, so no Flush is needed.
  static AdSettings Instant(int failPermille = 0) {
    AdSettings settings;
    settings.instant = true;
    settings.failPermille = failPermille;
    return settings;
  }

  engine::testing::TempDataDir dataDir;
  int loadedMessages = 0;
  std::vector<Watched> watched;
};

TEST_F(AdsTest, TwoRequestsInOneFrameStartOneLoad) {
  AdSettings slow;
  // A minute's delay keeps the first load pending for the whole test, so the second request meets
  // a load still under way.
  slow.loadDelayMs = 60000;
  Start(slow);
  AdsManager& ads = AdsManager::Instance();
  ads.RequestAd();
  ads.RequestAd();
  EXPECT_EQ(Adapter().Network().LoadsStarted(), 1u);
  EXPECT_TRUE(ads.IsLoading());
  Frame();
  EXPECT_EQ(loadedMessages, 0);
}

TEST_F(AdsTest, AFailedLoadIsRetriedOnceAfter180SecondsOfFrames) {
  Start(Instant(/*failPermille=*/1000));
  AdsManager& ads = AdsManager::Instance();
  ads.RequestAd();
  // The instant failure has already been reported inside RequestAd, so loading is over and the
  // retry timer is set before a frame has run.
  EXPECT_FALSE(ads.IsLoading());
  EXPECT_FLOAT_EQ(ads.LoadFailRetryTimer(), 180.0f);
  // 179.5 s of 60 Hz frames: nothing yet.
  for (int i = 0; i < 179 * 60 + 30; ++i) Frame();
  EXPECT_EQ(Adapter().Network().LoadsStarted(), 1u);
  // Past 180 s: exactly one more request, which fails again and waits another 180 s.
  for (int i = 0; i < 60 * 60; ++i) Frame();
  // The frames now add up to 179.5 + 60 = 239.5 s, past the first retry but well short of a second
  // one near 360 s.
  EXPECT_EQ(Adapter().Network().LoadsStarted(), 2u);
  EXPECT_EQ(loadedMessages, 0);
  EXPECT_TRUE(watched.empty());
}

TEST_F(AdsTest, AWatchedAdReportsItsKeyOnceFromTheNextFrame) {
  Start(Instant());
  AdsManager& ads = AdsManager::Instance();
  ads.RequestAd();
  EXPECT_EQ(loadedMessages, 0);  // reports only set flags; messages go out in OnUpdate
  Frame();
  EXPECT_EQ(loadedMessages, 1);
  ASSERT_TRUE(ads.HasLoadedAd());
  ads.ShowAd(MsgDefine::ADINFO_GETSTAMINA);
  // The instant ad has already been watched by now, but the reward waits for the next OnUpdate.
  EXPECT_TRUE(watched.empty());
  Frame();
  ASSERT_EQ(watched.size(), 1u);
  EXPECT_TRUE(watched[0].reward);
  EXPECT_EQ(watched[0].key, MsgDefine::ADINFO_GETSTAMINA);
  // The key is cleared once its watch is reported, so a later report cannot grant it again.
  EXPECT_TRUE(ads.ShowingAdMsg().empty());
  // The closed ad was replaced by a fresh one at once; it is announced, nothing is granted again.
  Frame();
  EXPECT_EQ(watched.size(), 1u);
  EXPECT_EQ(loadedMessages, 2);
  EXPECT_EQ(Adapter().Network().LoadsStarted(), 2u);
}

// Start runs with instant settings first, then the platform is rebuilt with instant off, so that
// the break goes through the presenter. The presenter calls done(false) at once, which stands for
// a break cut short.
TEST_F(AdsTest, ABreakClosedEarlyReportsAWatchWithoutReward) {
  Start(Instant());
  // A presenter stands in for the screen here; AdBreakUI's own test taps the real button.
  LocalAdNetwork::SetBreakPresenter(
      [](std::string_view, int, std::function<void(bool)> done) { done(false); });
  AdSettings settings = Instant();
  settings.instant = false;
  settings.loadDelayMs = 0;
  settings.reportDelayMs = 0;
  AdSettings::Current() = settings;
  // The scene and platform are rebuilt so the adapter's network starts under the new settings.
  // MsgManager is left alone, which keeps the observers from Start registered.
  engine::SceneManager::Reset();
  PlatformManager::ResetInstance();
  PlatformManager::Instance().InitializeManager(nullptr);

  AdsManager& ads = AdsManager::Instance();
  ads.RequestAd();
  Adapter().Network().Flush();
  Frame();
  ASSERT_TRUE(ads.HasLoadedAd());
  ads.ShowAd(MsgDefine::ADINFO_BATTLE_RESTART);
  // The finish report is also delivered by the network's thread; Flush lets it arrive before the
  // frame that turns it into a message.
  Adapter().Network().Flush();
  Frame();
  ASSERT_EQ(watched.size(), 1u);
  EXPECT_FALSE(watched[0].reward);
  EXPECT_EQ(watched[0].key, MsgDefine::ADINFO_BATTLE_RESTART);
}

TEST_F(AdsTest, ShowingWithoutAnAdLoadsOneAndGrantsNothingWhenItArrives) {
  AdSettings slow;
  slow.loadDelayMs = 0;
  Start(slow);
  AdsManager& ads = AdsManager::Instance();
  ads.ShowAd(MsgDefine::ADINFO_LOBBY_DIAMOND);
  EXPECT_EQ(Adapter().Network().LoadsStarted(), 1u);
  // The key is not kept for later. If it were, the ad that arrives below could be credited to a
  // show that never took place.
  EXPECT_TRUE(ads.ShowingAdMsg().empty());
  Adapter().Network().Flush();
  // Several frames run so that a watched message sent late would also be caught.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(loadedMessages, 1);
  EXPECT_TRUE(watched.empty());
}

TEST_F(AdsTest, NetworkReportsComeFromAnotherThreadAndOnlySetFlags) {
  AdSettings settings;
  settings.loadDelayMs = 5;
  Start(settings);
  std::thread::id reportThread;
  // A separate network is used here so that its listener can record the thread the report came
  // from.
  LocalAdNetwork network("probe", settings);
  LocalAdNetwork::Listener listener;
  listener.loaded = [&reportThread] { reportThread = std::this_thread::get_id(); };
  network.Load(network.NewAd(std::move(listener)));
  // Flush waits for the report, so reportThread is written before the checks below read it.
  network.Flush();
  // A default id means no thread, so this check proves the callback ran at all; the next one
  // proves it ran elsewhere.
  EXPECT_NE(reportThread, std::thread::id());
  EXPECT_NE(reportThread, std::this_thread::get_id());

  // A report reaching the manager before it asked for anything is still taken, as a flag.
  PlatformManager::Instance().CurrenPlatform().OnAdLoadResult(true);
  EXPECT_EQ(loadedMessages, 0);
  Frame();
  EXPECT_EQ(loadedMessages, 1);
}

TEST_F(AdsTest, ThePlatformHandlerIsAttachedOnceAndCreatesTheSecondNetworksAdapter) {
  Start(Instant());
  PlatformSDKHandler& first = PlatformManager::Instance().CurrenPlatform();
  // Asking again returns the same object, so a second call does not attach another handler.
  EXPECT_EQ(&PlatformManager::Instance().CurrenPlatform(), &first);
  EXPECT_EQ(first.GetChannelID(), "Google");
  EXPECT_NE(dynamic_cast<GoogleAdmob*>(first.GetAdHandler()), nullptr);
  EXPECT_FALSE(first.IsLogined());
  first.Login();
  EXPECT_TRUE(first.IsLogined());
  EXPECT_EQ(first.GetUserId(), DeviceId::Get());
}

TEST_F(AdsTest, TheFirstNetworkHoldsOneAdAndNamesAShowWithoutOne) {
  Start(Instant());
  UnionAds ads(Instant());
  int loads = 0;
  std::vector<bool> finishes;
  // Only successful loads are counted, so loads is the number of ads that actually arrived.
  ads.adLoadResultEvent = [&loads](bool ok) { loads += ok ? 1 : 0; };
  ads.adFinishEvent = [&finishes](bool reward) { finishes.push_back(reward); };
  engine::LogCapture log;
  ads.ShowAd();
  EXPECT_TRUE(log.Contains("请先加载广告"));
  ads.RequestAd();
  ads.RequestAd();  // already holds one: not loaded again
  EXPECT_EQ(loads, 1);
  EXPECT_TRUE(log.Contains("rewardVideoAd already loaded"));
  EXPECT_EQ(ads.LastSlot().imageWidth, 1080);
  EXPECT_TRUE(ads.LastSlot().vertical);
  // The show uses up the held ad and its finish starts the next load, which is why loads goes from
  // 1 to 2 without another RequestAd.
  ads.ShowAd();  // instant: watched to the end, the next ad loads at once
  EXPECT_EQ(finishes, std::vector<bool>{true});
  EXPECT_EQ(loads, 2);
  EXPECT_TRUE(ads.HasLoadedAd());
}

TEST_F(AdsTest, TheCombinedAdapterPrefersTheNetworkOfTheLanguage) {
  Start(Instant());
  // The language is set before each adapter is built, since the preferred network is checked
  // straight after construction.
  TextManager::SetLanguageType(LanguageType::cn);
  UnionAndGoogleAds chinese(Instant());
  EXPECT_EQ(chinese.RetryType(), UnionAndGoogleAds::REQUEST_TYPE_UNION);
  TextManager::SetLanguageType(LanguageType::en);
  UnionAndGoogleAds english(Instant(/*failPermille=*/1000));
  EXPECT_EQ(english.RetryType(), UnionAndGoogleAds::REQUEST_TYPE_ADMOB);
  std::vector<bool> loads;
  english.adLoadResultEvent = [&loads](bool ok) { loads.push_back(ok); };
  english.RequestAd();
  // One false entry shows that the failure reaches the caller once, within RequestAd itself, as
  // the settings are instant.
  EXPECT_EQ(loads, std::vector<bool>{false});  // the preferred network failed: reported
  EXPECT_FALSE(english.HasLoadedAd());
}

}  // namespace
}  // namespace vornel
