/*
 * Accepts clips by their leading bytes and records playback calls in plain members, without
 * decoding or playing anything.
 */
#include "engine/audio/NullAudioDevice.h"

#include <cstring>

namespace engine {

namespace {

bool StartsWith(std::span<const std::uint8_t> bytes, size_t at, const char* magic) {
  size_t n = std::strlen(magic);
  // The size test comes first so that memcmp stays inside short input.
  return bytes.size() >= at + n && std::memcmp(bytes.data() + at, magic, n) == 0;
}

}  // namespace

std::shared_ptr<AudioClip> NullAudioDevice::LoadClip(std::span<const std::uint8_t> bytes,
                                                     const std::string& name) {
  // A RIFF file can hold other things than sound, so the type at byte 8 counts too; a WAV needs at
  // least 12 bytes.
  bool wav = StartsWith(bytes, 0, "RIFF") && StartsWith(bytes, 8, "WAVE");
  bool ogg = StartsWith(bytes, 0, "OggS");
  if (!wav && !ogg) return nullptr;
  return std::make_shared<AudioClip>(name);
}

void NullAudioDevice::PlayMusic(const std::shared_ptr<AudioClip>& clip, bool loop) {
  if (!clip) return;
  m_music = clip;
  m_loop = loop;
  ++m_musicStarts;
}

void NullAudioDevice::StopMusic() {
  m_music.reset();
}

void NullAudioDevice::PlayEffect(const std::shared_ptr<AudioClip>& clip, float) {
  if (clip) m_effects.push_back(clip->Name());
}

}  // namespace engine
