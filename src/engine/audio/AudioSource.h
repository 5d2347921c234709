#pragma once

#include <memory>
#include <string>

#include "engine/audio/IAudioDevice.h"
#include "engine/scene/Component.h"

namespace engine {

// A sound source as the game uses it: the music source (Play/Stop its clip, may loop)
// or the effect source (PlayOneShot, overlapping). Mute and volume act on the device
// channel it drives. Uses the current device of Audio unless given one. As a component
// (prefab fields "channel": "Music" or "Effects", "clip": an asset path, "loop",
// "volume", "mute") it sits on the audio object's "Music" and "Audio" children.
class AudioSource : public Component {
 public:
  enum class Channel { Music, Effects };

  AudioSource() : AudioSource(Channel::Effects) {}
  explicit AudioSource(Channel channel, IAudioDevice* device = nullptr);

  Channel GetChannel() const { return m_channel; }
  void SetChannel(Channel channel) { m_channel = channel; }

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

  void Deserialize(const nlohmann::ordered_json& fields, const FieldContext& context) override;

 private:
  IAudioDevice& Device() const;

  Channel m_channel;
  IAudioDevice* m_device;
  bool m_mute = false;
  float m_volume = 1.f;
};

}  // namespace engine
