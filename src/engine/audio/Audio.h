#pragma once

#include <memory>
#include <string_view>

#include "engine/audio/IAudioDevice.h"

namespace engine {

// The process's sound device. Until one is installed it is a null device, so headless
// runs and tests never open audio output.
class Audio {
 public:
  static IAudioDevice& Device();
  // Installs a device (nullptr puts a fresh null device back). Stops what the old one played.
  static void SetDevice(std::unique_ptr<IAudioDevice> device);
  // Opens the SDL2_mixer device, or keeps the null one (logged) when there is no output.
  static void UseSdlOrNull();

  // Loads "<assetPath>" through the asset provider as a clip of the current device.
  // nullptr when the asset is missing or not a sound.
  static std::shared_ptr<AudioClip> LoadClip(std::string_view assetPath);
};

}  // namespace engine
