#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/Manager.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"


namespace vornel {

class MsgData;

// One music track and one-shot sound effects through the two sources of the audio object,
// the player's two mute switches (kept as preferences), per-effect cool-downs, and the
// effects' temporary mute while a scene loads. Sounds are assets under "Audio/".
class AudioManager : public Manager<AudioManager> {
  friend class Singleton<AudioManager>;

 public:
  static constexpr const char* AUDIO_AB_NAME = "System/AudioManager";
  static constexpr const char* AUDIO_PATH = "Audio/";
  static constexpr const char* AUDIO_MUTE_KEY_NAME = "Audio_AudioMuteKey";
  static constexpr const char* Music_MUTE_KEY_NAME = "Audio_MusicMuteKey";
  static constexpr float CoinCoolDown = 0.2f;

  ~AudioManager() override;

  // Builds the audio object under the host's object (its children "Audio" and "Music" carry
  // the two sources; a missing asset is logged and the object is made in code), subscribes
  // the four sound messages and applies the stored mutes.
  void InitializeManager(engine::Behaviour* host) override;
  // Counts the cool-downs down by the frame time (seconds) and ends those at or below 0.
  void OnUpdate(float deltaTime);

  // Plays track `id` (loaded asynchronously). The same id again without `forcePlay` leaves
  // the track playing; while music is muted the id is only remembered.
  void PlayMusic(const std::string& id, bool forcePlay = false);
  // Stops the music and forgets the track.
  void StopMusic();
  // Stops the music source; the track stays remembered.
  void PauseMusic();
  void ContinueMusic();
  const std::string& CurPlayingMusic() const { return m_curPlayingMusic; }

  // One effect, overlapping earlier ones; nothing while effects are muted or when `id` has
  // no sound (logged once).
  void PlayOnce(const std::string& id);
  // Reads the clip of `id` into the cache without playing it (an id without a sound is
  // remembered as such, logged once).
  void Preload(const std::string& id);
  // PlayOnce unless `id` is in cool-down; then `id` is in cool-down for `delay` seconds.
  void PlayOnceSingle(const std::string& id, float delay);
  // The same for one id drawn uniformly from `ids` (nothing for an empty list).
  void PlayOnceSingle(const std::vector<std::string>& ids, float delay);
  bool CheckAudioSingle(std::string_view id) const;
  void StopAudioSingle(std::string_view id);

  // The effect source's mute; setting it stores the preference.
  bool IsAudioMute() const;
  void SetIsAudioMute(bool mute);
  // The music source's mute; setting it stores the preference. Muting drops the track's clip
  // and bundle; unmuting starts the remembered track again from its start.
  bool IsMusicMute() const;
  void SetIsMusicMute(bool mute);

  // Mutes effects for a scene change. Nested: each call needs one revert, and the last revert
  // brings back what the effects were before the first call (the player's own setting).
  void TempMuteAudio();
  void TempRevertMuteAudio();
  int TempMuteDepth() const { return m_tempMuteDepth; }

  engine::AudioSource* EffectSource() const { return m_audioSource.Get(); }
  engine::AudioSource* MusicSource() const { return m_musicSource.Get(); }

 private:
  AudioManager() = default;

  void BuildAudioObject(engine::GameObject* parent);
  void Subscribe();
  void Unsubscribe();
  void OnPurchase(MsgData& msg);
  void OnGetCoin(MsgData& msg);
  void OnGetExp(MsgData& msg);
  void OnRefused(MsgData& msg);
  void ReleaseMusicBundle(bool thorough);
  void MusicArrived(const std::string& id, int request);
  const std::shared_ptr<engine::AudioClip>& ClipOf(const std::string& id);

  engine::Handle<engine::GameObject> m_audioObject;
  engine::Handle<engine::AudioSource> m_audioSource;
  engine::Handle<engine::AudioSource> m_musicSource;
  std::unordered_map<std::string, std::shared_ptr<engine::AudioClip>> m_loadedAudioClipDict;
  // Ids in cool-down with the seconds left, in the order they started.
  std::vector<std::string> m_audioSingleList;
  std::unordered_map<std::string, float> m_audioSingleDict;
  std::string m_curPlayingMusic;
  bool m_hasMusic = false;  // m_curPlayingMusic names a track (an empty id is not one)
  int m_musicRequest = 0;   // the latest asynchronous load; earlier arrivals are dropped
  int m_tempMuteAudio = 0;  // 0 none, 1 effects were muted before, -1 they were not
  int m_tempMuteDepth = 0;
  bool m_subscribed = false;
  // The mutes when there is no source yet (before initialisation).
  bool m_effectMutePref = false;
  bool m_musicMutedPref = false;
};

}  // namespace vornel
