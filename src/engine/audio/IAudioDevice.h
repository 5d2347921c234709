#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace engine {

// A decoded (or decodable) sound. Each device derives its own; clips are shared so a
// playing sound outlives whoever asked for it.
class AudioClip {
 public:
  explicit AudioClip(std::string name) : m_name(std::move(name)) {}
  virtual ~AudioClip() = default;
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;
  const std::string& Name() const { return m_name; }

 private:
  std::string m_name;
};

// The sound output: one music channel (one track at a time, may loop) and one effect
// channel where one-shots overlap. Volumes are 0..1; a muted channel keeps its volume
// setting and plays silently, as a muted source does.
class IAudioDevice {
 public:
  virtual ~IAudioDevice() = default;

  // Makes a clip from WAV or OGG bytes; nullptr when they are not a sound it can play.
  virtual std::shared_ptr<AudioClip> LoadClip(std::span<const std::uint8_t> bytes,
                                              const std::string& name) = 0;

  // Replaces whatever music plays, from the start.
  virtual void PlayMusic(const std::shared_ptr<AudioClip>& clip, bool loop) = 0;
  virtual void StopMusic() = 0;
  virtual bool IsMusicPlaying() const = 0;
  virtual void SetMusicVolume(float volume) = 0;
  virtual void SetMusicMuted(bool muted) = 0;

  // Starts a one-shot over any still playing. `volume` scales the channel volume.
  virtual void PlayEffect(const std::shared_ptr<AudioClip>& clip, float volume) = 0;
  virtual void StopEffects() = 0;
  virtual void SetEffectVolume(float volume) = 0;
  virtual void SetEffectMuted(bool muted) = 0;
};

}  // namespace engine
