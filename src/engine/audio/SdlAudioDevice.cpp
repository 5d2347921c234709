/*
 * Plays sound through SDL_mixer, keeping the wanted volumes and mutes in members and translating
 * them to mixer volumes. LoadClip decodes the bytes into a chunk for effects and keeps a copy,
 * from which the same clip opens a music stream on first use. m_music holds the clip of the
 * current track, so its bytes stay valid while the mixer reads them. Clips made by another device
 * fail the cast to SdlClip and are ignored.
 */
#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/Log.h"

namespace engine {

namespace {

// Bytes are kept for the music stream (the mixer reads them while playing); the effect
// chunk is decoded once on load, which also proves the bytes are a sound.
class SdlClip : public AudioClip {
 public:
  SdlClip(std::string name, std::vector<std::uint8_t> bytes, Mix_Chunk* chunk)
      : AudioClip(std::move(name)), m_bytes(std::move(bytes)), m_chunk(chunk) {}
  ~SdlClip() override {
    // The stream is freed while m_bytes still exists, as members are destroyed only after this
    // body.
    if (m_music) Mix_FreeMusic(m_music);
    if (m_chunk) Mix_FreeChunk(m_chunk);
  }

  Mix_Chunk* Chunk() const { return m_chunk; }

  Mix_Music* Music() {
    if (!m_music) {
      // The stream reads m_bytes in place, so the vector must not change from here on. A failed
      // open leaves m_music null, and the next call tries again.
      SDL_RWops* rw = SDL_RWFromConstMem(m_bytes.data(), static_cast<int>(m_bytes.size()));
      m_music = Mix_LoadMUS_RW(rw, 1);
      if (!m_music) Log::Warn("music {}: {}", Name(), Mix_GetError());
    }
    return m_music;
  }

 private:
  std::vector<std::uint8_t> m_bytes;
  Mix_Chunk* m_chunk;
  Mix_Music* m_music = nullptr;
};

int ToMixVolume(float v) {
  // MIX_MAX_VOLUME is 128, so 0.5 gives 64, and 1.5 is clamped and gives 128.
  return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudioDevice::SdlAudioDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    throw std::runtime_error(std::string("SDL audio unavailable: ") + SDL_GetError());
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    // The reason is copied before the shutdown calls can replace it. A constructor that throws
    // gets no destructor call, so what was opened above is closed here.
    std::string reason = Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    throw std::runtime_error("audio output unavailable: " + reason);
  }
  Mix_AllocateChannels(kEffectChannels);
}

SdlAudioDevice::~SdlAudioDevice() {
  Mix_HaltMusic();
  Mix_HaltChannel(-1);
  m_music.reset();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<AudioClip> SdlAudioDevice::LoadClip(std::span<const std::uint8_t> bytes,
                                                    const std::string& name) {
  if (bytes.empty()) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
  if (!chunk) {
    Log::Warn("sound {} could not be decoded: {}", name, Mix_GetError());
    return nullptr;
  }
  return std::make_shared<SdlClip>(name, std::vector<std::uint8_t>(bytes.begin(), bytes.end()),
                                   chunk);
}

void SdlAudioDevice::PlayMusic(const std::shared_ptr<AudioClip>& clip, bool loop) {
  auto* sdlClip = dynamic_cast<SdlClip*>(clip.get());
  if (!sdlClip) return;
  Mix_Music* music = sdlClip->Music();
  if (!music) return;
  // The old track stops before m_music is replaced, since that may free the clip it streams from.
  // A clip that cannot be opened has returned by now and leaves the old track playing.
  Mix_HaltMusic();
  m_music = clip;
  ApplyMusicVolume();
  if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
    Log::Warn("music {}: {}", clip->Name(), Mix_GetError());
    m_music.reset();
  }
}

void SdlAudioDevice::StopMusic() {
  Mix_HaltMusic();
  m_music.reset();
}

bool SdlAudioDevice::IsMusicPlaying() const {
  // m_music stays set when a track ends by itself, so the mixer is asked too.
  return m_music && Mix_PlayingMusic() != 0;
}

void SdlAudioDevice::ApplyMusicVolume() {
  Mix_VolumeMusic(m_musicMuted ? 0 : ToMixVolume(m_musicVolume));
}

void SdlAudioDevice::SetMusicVolume(float volume) {
  m_musicVolume = volume;
  ApplyMusicVolume();
}

void SdlAudioDevice::SetMusicMuted(bool muted) {
  m_musicMuted = muted;
  ApplyMusicVolume();
}

void SdlAudioDevice::PlayEffect(const std::shared_ptr<AudioClip>& clip, float volume) {
  auto* sdlClip = dynamic_cast<SdlClip*>(clip.get());
  if (!sdlClip || !sdlClip->Chunk()) return;
  int channel = Mix_PlayChannel(-1, sdlClip->Chunk(), 0);
  if (channel < 0) return;  // every channel busy: this one-shot is dropped
  // A mixer channel keeps its volume from one sound to the next, so each one-shot sets it: 0.5
  // scaled by 0.5 gives 32 of 128.
  Mix_Volume(channel, m_effectsMuted ? 0 : ToMixVolume(m_effectVolume * volume));
}

void SdlAudioDevice::StopEffects() {
  Mix_HaltChannel(-1);
}

void SdlAudioDevice::SetEffectVolume(float volume) {
  m_effectVolume = volume;
  if (!m_effectsMuted) Mix_Volume(-1, ToMixVolume(volume));
}

void SdlAudioDevice::SetEffectMuted(bool muted) {
  m_effectsMuted = muted;
  Mix_Volume(-1, muted ? 0 : ToMixVolume(m_effectVolume));
}

int SdlAudioDevice::PlayingEffects() const {
  return Mix_Playing(-1);
}

}  // namespace engine
