#pragma once

#include <memory>

#include "engine/audio/IAudioDevice.h"

namespace engine {

// A sound source as the game uses it: the music source (Play/Stop its clip, may loop)
// or the effect source (PlayOneShot, overlapping). Mute and volume act on the device
// channel it drives. Uses the current device of Audio unless given one.
class AudioSource {
 public:
  enum class Channel { Music, Effects };

  explicit AudioSource(Channel channel, IAudioDevice* device = nullptr);

  Channel GetChannel() const { return m_channel; }

  std::shared_ptr<AudioClip> clip;  // what Play starts (music source)
  bool loop = true;

  // Music: starts `clip` from the beginning (nothing without a clip). Effects: a one-shot of it.
  void Play();
  // Music: stops it. Effects: silences every one-shot.
  void Stop();
  bool IsPlaying() const;
  // One-shot on the effect channel (either source may start one).
  void PlayOneShot(const std::shared_ptr<AudioClip>& shot, float volumeScale = 1.f);

  bool Mute() const { return m_mute; }
  void SetMute(bool mute);
  float Volume() const { return m_volume; }
  void SetVolume(float volume);  // clamped to 0..1

 private:
  IAudioDevice& Device() const;

  Channel m_channel;
  IAudioDevice* m_device;
  bool m_mute = false;
  float m_volume = 1.f;
};

}  // namespace engine
