/*
 * Drives AudioManager and ColorAssistManager against a device that makes no sound but records what
 * it was asked to play. Effects start within the call, while music is loaded asynchronously and
 * starts only after some resource updates. Settings go through Prefs, so calling Boot, which
 * replaces the service but keeps the preferences, stands for a relaunch of the app. Messages reach
 * the audio service through MsgManager, which therefore has to be fresh before the service is
 * initialised.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "../assets/AssetTestTree.h"
#include "core/MsgData.h"
#include "core/MsgDefine.h"
#include "core/MsgHandler.h"
#include "core/MsgManager.h"
#include "data/audio/AudioManager.h"
#include "data/audio/ColorAssistManager.h"
#include "engine/Log.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Paths.h"
#include "engine/services/Prefs.h"
#include "engine/ui/ToolkitComponents.h"

namespace vornel {
namespace {

// An empty component that ties the audio object to a game object in the scene.
class AudioHost : public engine::Behaviour {};

// Only the opening bytes of each format, with no sound data, which is enough because the null
// device decodes nothing audible.
constexpr const char* kWav = "RIFF\x24\0\0\0WAVEfmt ";
constexpr const char* kOgg = "OggS\0\x02";

// A fresh audio service per test over a small bundle tree (the real audio object, two
// effects, two tracks) with the null audio device and a temporary preference folder.
class AudioManagerTest : public ::testing::Test {
 protected:
  // The length is given because the bytes contain zeros, and a string made from the bare pointer
  // would stop at the first one. RIFF, four size bytes, WAVE and the padded fmt tag make 16; the
  // Ogg start below has 6.
  static std::string Wav() { return std::string(kWav, 16); }
  static std::string Ogg() { return std::string(kOgg, 6); }

  AudioManagerTest() : tree("audio") {
    // Uses the repository's own audio object, so the tests also cover the asset the game ships
    // with.
    tree.Write("System/AudioManager.json", ReadSource("assets/System/AudioManager.json"));
    tree.Write("Audio/UI/UI_GetCoin.wav", Wav());
    tree.Write("Audio/Hit/Hit_Miss.wav", Wav());
    tree.Write("Audio/UI_Purchase.wav", Wav());
    tree.Write("Audio/BGM/Sword_dance.ogg", Ogg());
    tree.Write("Audio/BGM/Lobby.ogg", Ogg());
    tree.BuildAndLoad();
    engine::SceneManager::Reset();
    engine::RegisterToolkitComponents();
    // The folder must be redirected before the preferences are deleted, or the deletion would hit
    // the ones in the default folder. The process id keeps test processes running side by side out
    // of each other's files.
    engine::Paths::SetDataDir(std::filesystem::temp_directory_path() /
                              ("vornel_audio_prefs_" + std::to_string(::getpid())));
    engine::Prefs::DeleteAll();
    auto device = std::make_unique<engine::NullAudioDevice>();
    // Audio takes ownership of the device in the next line. The raw pointer stays behind for the
    // checks and is valid until the destructor sets the device to null.
    this->device = device.get();
    engine::Audio::SetDevice(std::move(device));
    MsgManager::ResetInstance();
    host = &engine::GameObject::Create("GameRoot")->AddComponent<AudioHost>();
    Boot();
  }
  ~AudioManagerTest() override {
    // The services go first, while the message manager and the device they use still exist.
    AudioManager::ResetInstance();
    ColorAssistManager::ResetInstance();
    MsgManager::ResetInstance();
    engine::Audio::SetDevice(nullptr);
    engine::SceneManager::Reset();
    engine::Prefs::DeleteAll();
    engine::Prefs::Reset();
    std::error_code ec;
    // The folder is removed while Paths still points at it; after the reset, DataDir would name a
    // different one. With the error code, a failed removal does not throw out of the destructor.
    std::filesystem::remove_all(engine::Paths::DataDir(), ec);
    engine::Paths::Reset();
  }

  static std::string ReadSource(const std::string& relative) {
    // Read as binary so the bytes arrive unchanged. A file that cannot be opened gives an empty
    // string and no error here.
    std::ifstream in(std::string(VORNEL_SOURCE_DIR) + "/" + relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // A new service, as at a fresh launch of the app (preferences kept).
  void Boot() {
    AudioManager::ResetInstance();
    AudioManager::Instance().InitializeManager(host);
  }
  AudioManager& audio() { return AudioManager::Instance(); }
  // Lets asynchronous loads finish.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) ResourceManager::Instance().Update();
  }
  // Counts how often the effect was started since the device was set, not whether it is sounding
  // now. The device records asset names, hence the Audio/ prefix before the id.
  int Played(const std::string& id) const {
    int n = 0;
    for (const std::string& name : device->EffectsPlayed()) n += name == "Audio/" + id ? 1 : 0;
    return n;
  }

  test::AssetTestTree tree;
  engine::NullAudioDevice* device = nullptr;
  AudioHost* host = nullptr;
};

TEST_F(AudioManagerTest, TheAudioObjectComesFromItsAssetWithBothSources) {
  ASSERT_NE(audio().EffectSource(), nullptr);
  ASSERT_NE(audio().MusicSource(), nullptr);
  EXPECT_EQ(audio().EffectSource()->GetGameObject().Name(), "Audio");
  EXPECT_EQ(audio().MusicSource()->GetGameObject().Name(), "Music");
  EXPECT_EQ(audio().MusicSource()->GetChannel(), engine::AudioSource::Channel::Music);
  EXPECT_EQ(audio().EffectSource()->GetGameObject().Parent()->Parent(), &host->GetGameObject());
}

TEST_F(AudioManagerTest, AnEffectInCoolDownDoesNotStartAgainUntilItsTimeIsUp) {
  audio().PlayOnceSingle("Hit/Hit_Miss", 0.2f);
  audio().PlayOnceSingle("Hit/Hit_Miss", 0.2f);
  EXPECT_EQ(Played("Hit/Hit_Miss"), 1);
  EXPECT_TRUE(audio().CheckAudioSingle("Hit/Hit_Miss"));
  // Leaves 0.05 s of the 0.2 s, so the next request is still swallowed.
  audio().OnUpdate(0.15f);
  audio().PlayOnceSingle("Hit/Hit_Miss", 0.2f);
  EXPECT_EQ(Played("Hit/Hit_Miss"), 1);
  audio().OnUpdate(0.05f);  // 0.2 s in all: the cool-down ends at 0 or below
  EXPECT_FALSE(audio().CheckAudioSingle("Hit/Hit_Miss"));
  audio().PlayOnceSingle("Hit/Hit_Miss", 0.2f);
  EXPECT_EQ(Played("Hit/Hit_Miss"), 2);
  // Another id has its own cool-down; a stopped cool-down lets the effect start at once.
  audio().PlayOnceSingle("UI/UI_GetCoin", 0.2f);
  audio().StopAudioSingle("UI/UI_GetCoin");
  audio().PlayOnceSingle("UI/UI_GetCoin", 0.2f);
  EXPECT_EQ(Played("UI/UI_GetCoin"), 2);
}

// No update runs between the messages, so the second coin falls into the cool-down of the first.
// The purchase has its own id and is not held back by it.
TEST_F(AudioManagerTest, TwoCoinMessagesInOneFramePlayTheCoinOnce) {
  MsgManager::Instance().SendMessage(MsgDefine::AUDIO_GET_COIN);
  MsgManager::Instance().SendMessage(MsgDefine::AUDIO_GET_COIN);
  MsgManager::Instance().SendMessage(MsgDefine::AUDIO_PURCHASE);
  EXPECT_EQ(Played("UI/UI_GetCoin"), 1);
  EXPECT_EQ(Played("UI_Purchase"), 1);
}

TEST_F(AudioManagerTest, AnIdWithoutASoundPlaysNothingAndIsNamedOnce) {
  engine::LogCapture log;
  audio().PlayOnce("UI/Nope");
  audio().PlayOnce("UI/Nope");
  EXPECT_TRUE(device->EffectsPlayed().empty());
  // Asked for twice but logged once, so a missing sound that is requested again and again does not
  // flood the log.
  EXPECT_EQ(log.Count("AudioManager: no sound at \"Audio/UI/Nope\""), 1u);
}

TEST_F(AudioManagerTest, MutesAreStoredAndComeBackAtTheNextLaunch) {
  audio().SetIsAudioMute(true);
  audio().SetIsMusicMute(true);
  EXPECT_EQ(engine::Prefs::GetInt(AudioManager::AUDIO_MUTE_KEY_NAME), 1);
  EXPECT_EQ(engine::Prefs::GetInt(AudioManager::Music_MUTE_KEY_NAME), 1);
  audio().PlayOnce("Hit/Hit_Miss");
  EXPECT_EQ(Played("Hit/Hit_Miss"), 0);

  // The new service has only the preferences to go by, so both mutes must have been written when
  // they were set. The second Boot checks the same for switching a mute off.
  Boot();
  EXPECT_TRUE(audio().IsAudioMute());
  EXPECT_TRUE(audio().IsMusicMute());
  audio().SetIsAudioMute(false);
  Boot();
  EXPECT_FALSE(audio().IsAudioMute());
  audio().PlayOnce("Hit/Hit_Miss");
  EXPECT_EQ(Played("Hit/Hit_Miss"), 1);
}

TEST_F(AudioManagerTest, MusicArrivesLaterPlaysOnceAndMutingRestartsItFromTheStart) {
  audio().PlayMusic("BGM/Sword_dance");
  EXPECT_EQ(device->MusicStarts(), 0);  // loaded asynchronously
  // The load needs resource updates to finish; until then no start is recorded.
  Frames(3);
  ASSERT_NE(device->Music(), nullptr);
  EXPECT_EQ(device->Music()->Name(), "Audio/BGM/Sword_dance");
  EXPECT_EQ(audio().CurPlayingMusic(), "BGM/Sword_dance");
  audio().PlayMusic("BGM/Sword_dance");
  Frames(3);
  EXPECT_EQ(device->MusicStarts(), 1);  // the same track again: undisturbed

  audio().SetIsMusicMute(true);
  EXPECT_FALSE(device->IsMusicPlaying());
  audio().SetIsMusicMute(false);
  // Unmuting asks for the remembered track again, and the second recorded start shows that it
  // begins anew and does not resume.
  Frames(3);
  EXPECT_TRUE(device->IsMusicPlaying());
  EXPECT_EQ(device->MusicStarts(), 2);
  EXPECT_EQ(device->Music()->Name(), "Audio/BGM/Sword_dance");
}

TEST_F(AudioManagerTest, MusicAskedForWhileMutedIsOnlyRememberedAndAMissingTrackChangesNothing) {
  audio().SetIsMusicMute(true);
  audio().PlayMusic("BGM/Lobby");
  Frames(3);
  EXPECT_EQ(device->MusicStarts(), 0);
  // The wish is recorded although nothing plays, which is what lets the unmute below start the
  // right track.
  EXPECT_EQ(audio().CurPlayingMusic(), "BGM/Lobby");
  audio().SetIsMusicMute(false);
  Frames(3);
  ASSERT_NE(device->Music(), nullptr);
  EXPECT_EQ(device->Music()->Name(), "Audio/BGM/Lobby");

  // The failed load must not stop or replace what is playing, so Lobby goes on.
  audio().PlayMusic("BGM/Missing");
  Frames(3);
  EXPECT_EQ(device->Music()->Name(), "Audio/BGM/Lobby");
  EXPECT_TRUE(device->IsMusicPlaying());
}

// Both loads are under way at once. When Lobby arrives it is no longer the wanted track and must
// be dropped, so the device sees one start and not two.
TEST_F(AudioManagerTest, OnlyTheLatestOfTwoQuickTrackRequestsPlays) {
  audio().PlayMusic("BGM/Lobby");
  audio().PlayMusic("BGM/Sword_dance");
  Frames(4);
  EXPECT_EQ(device->MusicStarts(), 1);
  EXPECT_EQ(device->Music()->Name(), "Audio/BGM/Sword_dance");
}

// A scene change mutes effects and gives back the player's own setting; nested changes (a
// second mute before the revert) must not leave effects muted for good.
struct TempMuteCase {
  // The player's own setting before the scene change, and how many temporary mutes are stacked on
  // it.
  bool mutedBefore;
  int mutes;
};

class AudioTempMuteTest : public AudioManagerTest,
                          public ::testing::WithParamInterface<TempMuteCase> {};

TEST_P(AudioTempMuteTest, TheLastRevertRestoresThePlayersSetting) {
  const TempMuteCase c = GetParam();
  audio().SetIsAudioMute(c.mutedBefore);
  for (int i = 0; i < c.mutes; ++i) audio().TempMuteAudio();
  for (int i = 0; i < c.mutes; ++i) {
    // Checked before each revert: with two mutes, the effects must still be muted after the first
    // revert, and only the last one gives the setting back.
    EXPECT_TRUE(audio().IsAudioMute()) << "revert " << i;
    audio().TempRevertMuteAudio();
  }
  EXPECT_EQ(audio().IsAudioMute(), c.mutedBefore);
  // The temporary mute must not end up in the stored setting, or a mute from a scene change would
  // come back at the next launch.
  EXPECT_EQ(engine::Prefs::GetInt(AudioManager::AUDIO_MUTE_KEY_NAME), c.mutedBefore ? 1 : 0);
  audio().TempRevertMuteAudio();  // one revert too many changes nothing
  EXPECT_EQ(audio().IsAudioMute(), c.mutedBefore);
}

// Covers a single and a nested mute for both settings of the player, so a revert that simply
// unmutes fails on the rows that start muted.
INSTANTIATE_TEST_SUITE_P(Cases, AudioTempMuteTest,
                         ::testing::Values(TempMuteCase{false, 1}, TempMuteCase{true, 1},
                                           TempMuteCase{false, 2}, TempMuteCase{true, 3}));

// The revert must use the player's latest choice. Restoring a value saved at the time of the
// temporary mute would bring back false and lose the change.
TEST_F(AudioManagerTest, ThePlayersMuteChangedDuringALoadingMuteWinsAtTheRevert) {
  audio().TempMuteAudio();
  audio().SetIsAudioMute(true);
  EXPECT_TRUE(audio().IsAudioMute());
  audio().TempRevertMuteAudio();
  EXPECT_TRUE(audio().IsAudioMute());
}

TEST_F(AudioManagerTest, ColourAssistSwitchIsStoredAnnouncedAndSwitchesThePalette) {
  ColorAssistManager::ResetInstance();
  ColorAssistManager::Instance().InitializeManager(host);
  EXPECT_FALSE(ColorAssistManager::Instance().IsColorAssistOn());
  const engine::Color normal = ColorAssistManager::Instance().GetColor(AssistColor::PlayerHp);
  int announced = 0;
  // Counts the announcements and keeps the last flag, so the test sees both that the message came
  // exactly once and that it carried the new state.
  struct Listener {
    int* count;
    bool on = false;
    void On(MsgData& msg) {
      ++*count;
      on = msg.boolArg;
    }
  } listener{&announced};
  MsgManager::Instance().AddObserver(MsgDefine::COLOR_ASSIST_TOGGLE,
                                     MsgHandler(&listener, &Listener::On));
  ColorAssistManager::Instance().SetIsColorAssistOn(true);
  EXPECT_EQ(announced, 1);
  EXPECT_TRUE(listener.on);
  EXPECT_FALSE(ColorAssistManager::Instance().GetColor(AssistColor::PlayerHp) == normal);

  // The new instance can know the switch only from the stored preference.
  ColorAssistManager::ResetInstance();  // a restart of the app
  ColorAssistManager::Instance().InitializeManager(host);
  EXPECT_TRUE(ColorAssistManager::Instance().IsColorAssistOn());
  // The handler is built anew from the same object and method, which is enough to identify the one
  // added above. The listener is a local, so it has to be taken off before the test returns.
  MsgManager::Instance().RemoveObserver(MsgDefine::COLOR_ASSIST_TOGGLE,
                                        MsgHandler(&listener, &Listener::On));
}

}  // namespace
}  // namespace vornel
