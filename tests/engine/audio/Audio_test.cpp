/*
 * Checks loading and playing of sounds on two devices: NullAudioDevice, which records what it is
 * told to play, and SdlAudioDevice, which runs SDL's mixer on a dummy output. Clips are made from
 * WAV bytes built in memory, so no sound files are needed. AudioSource drives the device it is
 * given, while the static Audio functions read bytes through the global asset provider and pass
 * them on. That provider and Audio's device are shared by the whole process, so the tests that use
 * them set them first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/assets/IAssetProvider.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"

namespace engine {
namespace {

// A mono 16-bit PCM WAV of `ms` milliseconds of a 440 Hz tone.
std::vector<std::uint8_t> MakeWav(int ms) {
  const int rate = 22050;
  // Whole samples only: 10 ms gives 22050 * 10 / 1000 = 220, the half sample being dropped.
  const int samples = rate * ms / 1000;
  std::vector<std::uint8_t> out;
  // WAV numbers are little-endian, so the lowest byte goes out first whatever the host's byte
  // order.
  auto put32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto put16 = [&](std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
  tag("RIFF");
  // The RIFF size counts what follows this field: 36 more header bytes and two per sample, so 476
  // for 10 ms.
  put32(36 + samples * 2);
  tag("WAVE");
  tag("fmt ");
  put32(16);
  put16(1);
  put16(1);
  put32(rate);
  put32(rate * 2);
  put16(2);
  put16(16);
  tag("data");
  put32(samples * 2);
  // A step of 0.125 radians at 22050 Hz is about 439 Hz. The peak of 8000 stays well inside 16
  // bits.
  for (int i = 0; i < samples; ++i)
    put16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.125))));
  return out;
}

const std::vector<std::uint8_t> kJunk = {'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'u', 'n', 'd'};

TEST(NullAudioDevice, AcceptsOnlySoundHeaders) {
  NullAudioDevice device;
  EXPECT_NE(device.LoadClip(MakeWav(10), "Hit/Hit_Miss"), nullptr);
  // Four letters and two more bytes are no playable Ogg file, so acceptance shows that the null
  // device goes by the header and decodes nothing.
  const std::vector<std::uint8_t> ogg = {'O', 'g', 'g', 'S', 0, 2};
  EXPECT_NE(device.LoadClip(ogg, "BGM/x"), nullptr);
  EXPECT_EQ(device.LoadClip(kJunk, "UI/junk"), nullptr);
  EXPECT_EQ(device.LoadClip({}, "UI/empty"), nullptr);
}

TEST(AudioSource, MusicAndEffectSourcesDriveTheirOwnChannel) {
  NullAudioDevice device;
  AudioSource music(AudioSource::Channel::Music, &device);
  AudioSource effects(AudioSource::Channel::Effects, &device);
  music.clip = device.LoadClip(MakeWav(10), "BGM/Sword_dance");
  music.Play();
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_TRUE(device.MusicLoops());
  ASSERT_NE(device.Music(), nullptr);
  EXPECT_EQ(device.Music()->Name(), "BGM/Sword_dance");

  auto coin = device.LoadClip(MakeWav(10), "UI/UI_GetCoin");
  effects.PlayOneShot(coin);
  // The second shot of the same clip is recorded as well; it neither replaces the first nor is
  // merged with it.
  effects.PlayOneShot(coin);
  EXPECT_EQ(device.EffectsPlayed(), (std::vector<std::string>{"UI/UI_GetCoin", "UI/UI_GetCoin"}));

  effects.SetMute(true);
  EXPECT_TRUE(device.EffectsMuted());
  EXPECT_FALSE(device.MusicMuted());
  // A volume above 1 is clamped: 3 reaches the device as 1.
  music.SetVolume(3.f);
  EXPECT_FLOAT_EQ(device.MusicVolume(), 1.f);

  music.Stop();
  EXPECT_FALSE(music.IsPlaying());
  music.clip.reset();
  music.Play();  // no clip: nothing starts
  EXPECT_FALSE(music.IsPlaying());
}

// The real mixer on SDL's dummy output: nothing is heard, but decoding, channels and
// the music stream all run.
class SdlAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to come before the device is made, because SDL picks its output when audio is
    // initialised.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    try {
      m_device = std::make_unique<SdlAudioDevice>();
    } catch (const std::runtime_error& e) {
      // A skip in SetUp also keeps the test body from running, so no test uses the null m_device.
      GTEST_SKIP() << e.what();
    }
  }
  std::unique_ptr<SdlAudioDevice> m_device;
};

TEST_F(SdlAudio, DecodesWavAndRejectsJunk) {
  EXPECT_NE(m_device->LoadClip(MakeWav(50), "ok"), nullptr);
  EXPECT_EQ(m_device->LoadClip(kJunk, "junk"), nullptr);
}

TEST_F(SdlAudio, OneShotsOverlapAndMusicLoopsUntilStopped) {
  // Two seconds is long enough for both shots to be still playing when they are counted.
  auto shot = m_device->LoadClip(MakeWav(2000), "shot");
  ASSERT_NE(shot, nullptr);
  m_device->PlayEffect(shot, 1.f);
  m_device->PlayEffect(shot, 1.f);
  EXPECT_EQ(m_device->PlayingEffects(), 2);

  auto track = m_device->LoadClip(MakeWav(100), "track");
  m_device->PlayMusic(track, true);
  EXPECT_TRUE(m_device->IsMusicPlaying());
  track.reset();  // the device keeps the playing clip alive
  m_device->SetMusicMuted(true);
  EXPECT_TRUE(m_device->IsMusicPlaying());  // muted music keeps its place
  m_device->StopMusic();
  EXPECT_FALSE(m_device->IsMusicPlaying());
  m_device->StopEffects();
  EXPECT_EQ(m_device->PlayingEffects(), 0);
}

// Tells two failures apart: a path whose bytes are no sound, and a path with no bytes at all.
class OneSoundProvider : public IAssetProvider {
 public:
  std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view path) override {
    if (path == "Audio/Hit/Hit_Miss") return MakeWav(10);
    if (path == "Audio/Broken") return kJunk;
    return std::nullopt;
  }
};

TEST(AudioGlobal, LoadsClipsThroughTheAssetProvider) {
  OneSoundProvider provider;
  IAssetProvider* previous = GetAssetProvider();
  SetAssetProvider(&provider);
  Audio::SetDevice(nullptr);
  auto clip = Audio::LoadClip("Audio/Hit/Hit_Miss");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->Name(), "Audio/Hit/Hit_Miss");
  EXPECT_EQ(Audio::LoadClip("Audio/Broken"), nullptr);  // not a sound
  EXPECT_EQ(Audio::LoadClip("Audio/Missing"), nullptr);
  SetAssetProvider(previous);
}

TEST(AudioGlobal, StartsNullAndResetsToNull) {
  Audio::SetDevice(nullptr);
  // With no device set, Device() still returns a usable object, so callers have no null case to
  // handle.
  EXPECT_NE(dynamic_cast<NullAudioDevice*>(&Audio::Device()), nullptr);
  EXPECT_EQ(Audio::LoadClip("Audio/Nothing/Here"), nullptr);
}

}  // namespace
}  // namespace engine
