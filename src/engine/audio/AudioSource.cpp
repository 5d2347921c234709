#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"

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

}  // namespace engine
