#pragma once

#include <string>
#include <vector>

#include "engine/audio/IAudioDevice.h"

namespace engine {

// Headless sound: nothing is heard, but the device remembers what would be, so tests
// can check it. A clip is accepted only when its bytes start like a WAV or OGG file,
// matching which assets the real device would reject.
class NullAudioDevice : public IAudioDevice {
 public:
  std::shared_ptr<AudioClip> LoadClip(std::span<const std::uint8_t> bytes,
                                      const std::string& name) override;

  void PlayMusic(const std::shared_ptr<AudioClip>& clip, bool loop) override;
  void StopMusic() override;
  bool IsMusicPlaying() const override { return m_music != nullptr; }
  void SetMusicVolume(float volume) override { m_musicVolume = volume; }
  void SetMusicMuted(bool muted) override { m_musicMuted = muted; }

  void PlayEffect(const std::shared_ptr<AudioClip>& clip, float volume) override;
  void StopEffects() override { m_effectsStopped++; }
  void SetEffectVolume(float volume) override { m_effectVolume = volume; }
  void SetEffectMuted(bool muted) override { m_effectsMuted = muted; }

  // What happened, for tests.
  const AudioClip* Music() const { return m_music.get(); }
  bool MusicLoops() const { return m_loop; }
  int MusicStarts() const { return m_musicStarts; }
  bool MusicMuted() const { return m_musicMuted; }
  bool EffectsMuted() const { return m_effectsMuted; }
  float MusicVolume() const { return m_musicVolume; }
  float EffectVolume() const { return m_effectVolume; }
  // Names of the effects started, in order (muted ones included: they play silently).
  const std::vector<std::string>& EffectsPlayed() const { return m_effects; }
  void ClearHistory() {
    m_effects.clear();
    m_musicStarts = 0;
  }

 private:
  std::shared_ptr<AudioClip> m_music;
  bool m_loop = false;
  int m_musicStarts = 0;
  int m_effectsStopped = 0;
  bool m_musicMuted = false;
  bool m_effectsMuted = false;
  float m_musicVolume = 1.f;
  float m_effectVolume = 1.f;
  std::vector<std::string> m_effects;
};

}  // namespace engine
