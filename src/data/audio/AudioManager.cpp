/*
 * Plays one music track and one-shot effects through two sources on a shared audio object, driven
 * by direct calls and by four bus messages. Music is loaded asynchronously: PlayMusic numbers each
 * request, and MusicArrived starts the track only if its number is still the latest. Effects are
 * read synchronously on first use and kept in a clip cache. OnUpdate has to run with the frame
 * time, or effects in cool-down stay silent. The sources hold the mute state in force, while the
 * preference fields stand in when there is no source.
 */
#include "data/audio/AudioManager.h"

#include "core/MsgDefine.h"
#include "core/MsgHandler.h"
#include "core/MsgManager.h"
#include "data/assets/ResourceManager.h"
#include "engine/Log.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/services/Prefs.h"
#include "engine/scene/Behaviour.h"
#include "engine/services/Random.h"

namespace vornel {

namespace {

std::string AssetOf(const std::string& id) {
  return std::string(AudioManager::AUDIO_PATH) + id;
}

// Reuses the child and its source when the prefab supplies them and creates whichever is absent,
// so a bare object works too. The channel is set in both cases, overriding what the prefab had.
engine::AudioSource* SourceOn(engine::GameObject* root, const char* child,
                              engine::AudioSource::Channel channel) {
  engine::GameObject* node = root != nullptr ? root->Find(child) : nullptr;
  if (node == nullptr) node = engine::GameObject::Create(child, root);
  auto* source = node->GetComponent<engine::AudioSource>();
  if (source == nullptr) source = &node->AddComponent<engine::AudioSource>(channel);
  source->SetChannel(channel);
  return source;
}

}  // namespace

AudioManager::~AudioManager() {
  Unsubscribe();
}

// The sources are built before the stored mutes are applied, because the setters write to them. A
// missing preference reads as 0, not muted.
void AudioManager::InitializeManager(engine::Behaviour* host) {
  BuildAudioObject(host != nullptr ? &host->GetGameObject() : nullptr);
  Subscribe();
  SetIsAudioMute(engine::Prefs::GetInt(AUDIO_MUTE_KEY_NAME, 0) == 1);
  SetIsMusicMute(engine::Prefs::GetInt(Music_MUTE_KEY_NAME, 0) == 1);
}

void AudioManager::BuildAudioObject(engine::GameObject* parent) {
  engine::GameObject* object = ResourceManager::AllocObjectSync(AUDIO_AB_NAME, parent);
  if (object == nullptr) {
    engine::Log::Error("AudioManager: no audio object at \"{}\"; using a plain one",
                       AUDIO_AB_NAME);
    object = engine::GameObject::Create("AudioManager", parent);
  }
  m_audioObject = object;
  m_audioSource = SourceOn(object, "Audio", engine::AudioSource::Channel::Effects);
  m_musicSource = SourceOn(object, "Music", engine::AudioSource::Channel::Music);
  m_musicSource->loop = true;
}

void AudioManager::Subscribe() {
  if (m_subscribed) return;
  MsgManager& bus = MsgManager::Instance();
  bus.AddObserver(MsgDefine::AUDIO_PURCHASE, MsgHandler(this, &AudioManager::OnPurchase));
  bus.AddObserver(MsgDefine::AUDIO_GET_COIN, MsgHandler(this, &AudioManager::OnGetCoin));
  bus.AddObserver(MsgDefine::AUDIO_GET_EXP, MsgHandler(this, &AudioManager::OnGetExp));
  bus.AddObserver(MsgDefine::AUDIO_REFUSED, MsgHandler(this, &AudioManager::OnRefused));
  m_subscribed = true;
}

void AudioManager::Unsubscribe() {
  // At teardown the message bus may already be gone, in which case there is nothing to remove
  // from.
  if (!m_subscribed || !MsgManager::HasInstance()) return;
  MsgManager& bus = MsgManager::Instance();
  // Handlers are rebuilt from the same object and method pairs as in Subscribe, so the two lists
  // must change together.
  bus.RemoveObserver(MsgDefine::AUDIO_PURCHASE, MsgHandler(this, &AudioManager::OnPurchase));
  bus.RemoveObserver(MsgDefine::AUDIO_GET_COIN, MsgHandler(this, &AudioManager::OnGetCoin));
  bus.RemoveObserver(MsgDefine::AUDIO_GET_EXP, MsgHandler(this, &AudioManager::OnGetExp));
  bus.RemoveObserver(MsgDefine::AUDIO_REFUSED, MsgHandler(this, &AudioManager::OnRefused));
  m_subscribed = false;
}

void AudioManager::OnPurchase(MsgData& msg) {
  (void)msg;
  PlayOnce("UI_Purchase");
}

void AudioManager::OnGetCoin(MsgData& msg) {
  (void)msg;
  PlayOnceSingle("UI/UI_GetCoin", CoinCoolDown);
}

void AudioManager::OnGetExp(MsgData& msg) {
  (void)msg;
  PlayOnce("UI_GetExp");
}

void AudioManager::OnRefused(MsgData& msg) {
  (void)msg;
  PlayOnce("UI_Refused");
}

void AudioManager::OnUpdate(float deltaTime) {
  // `i` advances only when an entry stays, since erasing moves the next id into the current slot.
  for (std::size_t i = 0; i < m_audioSingleList.size();) {
    auto it = m_audioSingleDict.find(m_audioSingleList[i]);
    // StopAudioSingle erases only the map entry; a list entry left without one is dropped here.
    if (it == m_audioSingleDict.end()) {
      m_audioSingleList.erase(m_audioSingleList.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    it->second -= deltaTime;
    // With a delay of 0.2 and frames of 0.08 s, 0.12 and 0.04 remain, then the third frame goes
    // below 0 and the id may play again.
    if (it->second <= 0.0f) {
      m_audioSingleDict.erase(it);
      m_audioSingleList.erase(m_audioSingleList.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    ++i;
  }
}

// ---- music ----

void AudioManager::PlayMusic(const std::string& id, bool forcePlay) {
  if (IsMusicMute()) {
    m_curPlayingMusic = id;
    m_hasMusic = true;
    return;
  }
  if (!forcePlay && m_hasMusic && id == m_curPlayingMusic) return;
  if (m_hasMusic) ReleaseMusicBundle(true);
  // Must be raised before the load call, as the callback runs at once for a loaded bundle. If
  // track A takes 1 and B takes 2 before A arrives, A finds 1 != 2 and only gives its bundle back.
  const int request = ++m_musicRequest;
  ResourceManager::Instance().LoadAssetBundleAsync(
      AssetOf(id), [id, request](AssetBundle*) {
        // The load can finish after this manager is gone, hence the instance check. The bundle
        // pointer is ignored because a failed load shows up as a null clip in MusicArrived.
        if (AudioManager::HasInstance()) AudioManager::Instance().MusicArrived(id, request);
      });
}

void AudioManager::MusicArrived(const std::string& id, int request) {
  // A later request (or a stop) came first; this track is no longer wanted.
  if (request != m_musicRequest) {
    ResourceManager::UnloadAssetBundle(AssetOf(id), false);
    return;
  }
  // Read the clip before releasing: the release is not thorough, so the clip outlives the bundle
  // reference.
  std::shared_ptr<engine::AudioClip> clip = engine::Audio::LoadClip(AssetOf(id));
  ResourceManager::UnloadAssetBundle(AssetOf(id), false);
  engine::AudioSource* music = m_musicSource.Get();
  if (clip == nullptr || music == nullptr) {
    engine::Log::Error("AudioManager: no music at \"{}\"", AssetOf(id));
    return;
  }
  music->clip = clip;
  music->Play();
  m_curPlayingMusic = id;
  m_hasMusic = true;
  engine::Log::Info("播放音乐{}", id);
}

void AudioManager::ReleaseMusicBundle(bool thorough) {
  // Uses the remembered id, so call it before m_curPlayingMusic changes to the next track.
  ResourceManager::UnloadAssetBundle(AssetOf(m_curPlayingMusic), thorough);
}

void AudioManager::StopMusic() {
  engine::Log::Info("停止播放音乐");
  // Makes a load still under way stale; otherwise its track would start after the stop.
  ++m_musicRequest;
  if (engine::AudioSource* music = m_musicSource.Get()) music->Stop();
  m_curPlayingMusic.clear();
  m_hasMusic = false;
}

void AudioManager::PauseMusic() {
  if (engine::AudioSource* music = m_musicSource.Get()) music->Stop();
}

void AudioManager::ContinueMusic() {
  if (engine::AudioSource* music = m_musicSource.Get()) music->Play();
}

// ---- effects ----

const std::shared_ptr<engine::AudioClip>& AudioManager::ClipOf(const std::string& id) {
  // A null clip is cached as well, so a missing sound is looked up and logged once. The returned
  // reference stays valid as the map grows, because unordered_map keeps its elements in place on
  // rehash.
  auto it = m_loadedAudioClipDict.find(id);
  if (it == m_loadedAudioClipDict.end()) {
    // The provider loads the bundle for the read and releases it; the clip stays.
    std::shared_ptr<engine::AudioClip> clip = engine::Audio::LoadClip(AssetOf(id));
    if (clip == nullptr) engine::Log::Error("AudioManager: no sound at \"{}\"", AssetOf(id));
    it = m_loadedAudioClipDict.emplace(id, std::move(clip)).first;
  }
  return it->second;
}

void AudioManager::Preload(const std::string& id) {
  if (!id.empty()) ClipOf(id);
}

void AudioManager::PlayOnce(const std::string& id) {
  // Tested before ClipOf, so a muted effect does not load its clip.
  if (IsAudioMute()) return;
  const std::shared_ptr<engine::AudioClip>& clip = ClipOf(id);
  if (clip == nullptr) return;
  if (engine::AudioSource* source = m_audioSource.Get()) source->PlayOneShot(clip);
}

void AudioManager::PlayOnceSingle(const std::string& id, float delay) {
  if (CheckAudioSingle(id)) return;
  PlayOnce(id);
  m_audioSingleDict[id] = delay;
  m_audioSingleList.push_back(id);
}

void AudioManager::PlayOnceSingle(const std::vector<std::string>& ids, float delay) {
  if (ids.empty()) return;
  // Cool-downs belong to the single ids: if the drawn one is still cooling down, nothing plays and
  // no other is drawn.
  PlayOnceSingle(ids[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(ids.size())))],
                 delay);
}

bool AudioManager::CheckAudioSingle(std::string_view id) const {
  return m_audioSingleDict.find(std::string(id)) != m_audioSingleDict.end();
}

void AudioManager::StopAudioSingle(std::string_view id) {
  m_audioSingleDict.erase(std::string(id));
}

// ---- mutes ----

bool AudioManager::IsAudioMute() const {
  // While a temporary mute holds, this returns true for an existing source even if the player's
  // preference is unmuted.
  const engine::AudioSource* source = m_audioSource.Get();
  return source != nullptr ? source->Mute() : m_effectMutePref;
}

void AudioManager::SetIsAudioMute(bool mute) {
  engine::Prefs::SetInt(AUDIO_MUTE_KEY_NAME, mute ? 1 : 0);
  m_effectMutePref = mute;
  // Only the value to restore changes here: unmuting at depth 1 stores -1, and the last revert
  // then unmutes the source.
  if (m_tempMuteDepth > 0) {
    // Loading holds the effects muted; the player's choice comes back with the revert.
    m_tempMuteAudio = mute ? 1 : -1;
    return;
  }
  if (engine::AudioSource* source = m_audioSource.Get()) source->SetMute(mute);
}

bool AudioManager::IsMusicMute() const {
  const engine::AudioSource* source = m_musicSource.Get();
  return source != nullptr ? source->Mute() : m_musicMutedPref;
}

void AudioManager::SetIsMusicMute(bool mute) {
  engine::Prefs::SetInt(Music_MUTE_KEY_NAME, mute ? 1 : 0);
  m_musicMutedPref = mute;
  engine::AudioSource* music = m_musicSource.Get();
  if (music != nullptr) music->SetMute(mute);
  if (mute) {
    // Drops a load still under way, so no track starts while muted. The remembered id is kept for
    // unmuting.
    ++m_musicRequest;
    if (music != nullptr) {
      music->Stop();
      music->clip.reset();
    }
    if (m_hasMusic) ReleaseMusicBundle(true);
  } else if (m_hasMusic) {
    // Forced, since the id equals the remembered one and would otherwise be skipped. The source
    // has to be unmuted by now, or PlayMusic would return early.
    PlayMusic(m_curPlayingMusic, true);
  }
}

void AudioManager::TempMuteAudio() {
  // Only the outermost call records the state; a nested one would read the temporary mute as the
  // player's setting.
  if (m_tempMuteDepth++ > 0) return;
  m_tempMuteAudio = IsAudioMute() ? 1 : -1;
  if (engine::AudioSource* source = m_audioSource.Get()) source->SetMute(true);
}

void AudioManager::TempRevertMuteAudio() {
  if (m_tempMuteDepth == 0) return;
  // After two mutes the first revert goes from 2 to 1 and stops here; the second reaches 0 and
  // restores. A revert without a mute is ignored above, so the depth never turns negative.
  if (--m_tempMuteDepth > 0) return;
  if (m_tempMuteAudio != 0) {
    if (engine::AudioSource* source = m_audioSource.Get()) source->SetMute(m_tempMuteAudio == 1);
  }
  m_tempMuteAudio = 0;
}

}  // namespace vornel
