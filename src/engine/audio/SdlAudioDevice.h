#pragma once

#include "engine/audio/IAudioDevice.h"

namespace engine {

// Sound through SDL2_mixer: music on the mixer's music stream, effects on a pool of
// mixing channels (16: more overlapping one-shots than that drop the newest).
class SdlAudioDevice : public IAudioDevice {
 public:
  static constexpr int kEffectChannels = 16;

  // Opens the audio output. Throws std::runtime_error with SDL's reason when there is none.
  SdlAudioDevice();
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  std::shared_ptr<AudioClip> LoadClip(std::span<const std::uint8_t> bytes,
                                      const std::string& name) override;

  void PlayMusic(const std::shared_ptr<AudioClip>& clip, bool loop) override;
  void StopMusic() override;
  bool IsMusicPlaying() const override;
  void SetMusicVolume(float volume) override;
  void SetMusicMuted(bool muted) override;

  void PlayEffect(const std::shared_ptr<AudioClip>& clip, float volume) override;
  void StopEffects() override;
  void SetEffectVolume(float volume) override;
  void SetEffectMuted(bool muted) override;

  // Effects currently sounding (tests).
  int PlayingEffects() const;

 private:
  void ApplyMusicVolume();

  std::shared_ptr<AudioClip> m_music;  // kept alive while the mixer streams it
  float m_musicVolume = 1.f;
  bool m_musicMuted = false;
  float m_effectVolume = 1.f;
  bool m_effectsMuted = false;
};

}  // namespace engine
