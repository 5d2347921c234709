/*
 * Keeps one process-wide sound device in a function-local static that starts as a null device, and
 * loads clips by reading the asset's bytes and handing them to whichever device is installed at
 * that moment.
 */
#include "engine/audio/Audio.h"

#include <stdexcept>
#include <string>

#include "engine/Log.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/render/AssetBytes.h"

namespace engine {

namespace {

std::unique_ptr<IAudioDevice>& Slot() {
  static std::unique_ptr<IAudioDevice> device = std::make_unique<NullAudioDevice>();
  return device;
}

}  // namespace

IAudioDevice& Audio::Device() {
  return *Slot();
}

void Audio::SetDevice(std::unique_ptr<IAudioDevice> device) {
  Slot()->StopMusic();
  Slot()->StopEffects();
  Slot() = device ? std::move(device) : std::make_unique<NullAudioDevice>();
}

void Audio::UseSdlOrNull() {
  try {
    // The device is built before SetDevice is entered, so a constructor that throws leaves the old
    // device untouched until the handler replaces it.
    SetDevice(std::make_unique<SdlAudioDevice>());
  } catch (const std::runtime_error& e) {
    Log::Warn("{}; playing without sound", e.what());
    SetDevice(nullptr);
  }
}

std::shared_ptr<AudioClip> Audio::LoadClip(std::string_view assetPath) {
  auto bytes = ReadAssetBytes(assetPath);
  if (!bytes) return nullptr;
  return Device().LoadClip(*bytes, std::string(assetPath));
}

}  // namespace engine
