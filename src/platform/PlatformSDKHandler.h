#pragma once

#include <memory>
#include <string>

#include "engine/scene/Behaviour.h"
#include "platform/AdHandler.h"

namespace vornel {

// Wraps the store platform's services (account identity, rewarded ads). Attached to the game
// root object; creates the ad adapter and forwards its reports to AdsManager.
class PlatformSDKHandler : public engine::Behaviour {
 public:
  // Creates the ad adapter and wires its reports.
  virtual void Init();
  virtual void Login() {}
  virtual void Logout() {}
  virtual bool IsLogined() { return false; }
  virtual std::string GetUserName() { return {}; }
  virtual std::string GetUserId() { return {}; }
  virtual std::string GetChannelID() { return {}; }
  virtual std::unique_ptr<AdHandler> CreateAdHandler() { return nullptr; }
  virtual void OnAdLoadResult(bool suss);
  virtual void OnAdFinishResult(bool hasReward);
  virtual void RequestAd();
  virtual bool HasLoadedAd();
  virtual void ShowAd();
  virtual void ExitGame() {}

  AdHandler* GetAdHandler() const { return m_adHandler.get(); }

 protected:
  // The device's identifier as the save records carry it (a one-way hash, never the raw
  // machine id).
  static std::string InstallId();

  std::unique_ptr<AdHandler> m_adHandler;
};

// The handler the game attaches: the second ad network.
class GoogleSDKHandler : public PlatformSDKHandler {
 public:
  bool m_isLogined = false;

  void Login() override { m_isLogined = true; }
  void Logout() override { m_isLogined = false; }
  bool IsLogined() override { return m_isLogined; }
  std::string GetUserName() override { return "defalut"; }
  std::string GetUserId() override { return InstallId(); }
  std::string GetChannelID() override { return "Google"; }
  std::unique_ptr<AdHandler> CreateAdHandler() override;
};

// A development variant: the first ad network, and a login that takes a second.
class EditorSDKHandler : public PlatformSDKHandler {
 public:
  bool m_isLogined = false;

  void Login() override;
  void Logout() override { m_isLogined = false; }
  bool IsLogined() override { return m_isLogined; }
  std::string GetUserName() override { return "defalut"; }
  std::string GetUserId() override { return InstallId(); }
  std::string GetChannelID() override { return "Editor"; }
  std::unique_ptr<AdHandler> CreateAdHandler() override;
};

}  // namespace vornel
