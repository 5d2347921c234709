/*
 * Sends playback, mute and volume calls to the music or the effect half of a device, chosen by
 * m_channel at the moment of each call. The device is looked up afresh when none was given, so
 * such a source follows Audio::SetDevice. Deserialize goes through the same setters as the game,
 * so loaded volume and mute reach the device at once.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/scene/FieldContext.h"

namespace engine {

AudioSource::AudioSource(Channel channel, IAudioDevice* device)
    : m_channel(channel), m_device(device) {}

IAudioDevice& AudioSource::Device() const {
  return m_device ? *m_device : Audio::Device();
}

void AudioSource::Play() {
  if (!clip) return;
  if (m_channel == Channel::Music)
    Device().PlayMusic(clip, loop);
  else
    Device().PlayEffect(clip, 1.f);
}

void AudioSource::Stop() {
  if (m_channel == Channel::Music)
    Device().StopMusic();
  else
    Device().StopEffects();
}

bool AudioSource::IsPlaying() const {
  // One-shots are not tracked, so an effect source reports false even while they sound.
  return m_channel == Channel::Music && Device().IsMusicPlaying();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& shot, float volumeScale) {
  if (shot) Device().PlayEffect(shot, std::clamp(volumeScale, 0.f, 1.f));
}

void AudioSource::SetMute(bool mute) {
  m_mute = mute;
  if (m_channel == Channel::Music)
    Device().SetMusicMuted(mute);
  else
    Device().SetEffectMuted(mute);
}

void AudioSource::SetVolume(float volume) {
  m_volume = std::clamp(volume, 0.f, 1.f);
  if (m_channel == Channel::Music)
    Device().SetMusicVolume(m_volume);
  else
    Device().SetEffectVolume(m_volume);
}

void AudioSource::Deserialize(const nlohmann::ordered_json& fields, const FieldContext& context) {
  std::string channel;
  // The channel is read first because the volume and mute setters below act on the channel it
  // selects.
  if (ReadField(fields, "channel", channel, context)) {
    if (channel == "Music")
      m_channel = Channel::Music;
    else if (channel == "Effects")
      m_channel = Channel::Effects;
    else
      ThrowFieldError("channel", "expected \"Music\" or \"Effects\", got \"" + channel + "\"",
                      context);
  }
  std::string path;
  // An absent or empty path keeps the clip already set; a path that fails to load makes it null.
  if (ReadField(fields, "clip", path, context) && !path.empty()) clip = Audio::LoadClip(path);
  ReadField(fields, "loop", loop, context);
  float volume = m_volume;
  if (ReadField(fields, "volume", volume, context)) SetVolume(volume);
  bool mute = m_mute;
  if (ReadField(fields, "mute", mute, context)) SetMute(mute);
}

}  // namespace engine
