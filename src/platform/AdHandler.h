#pragma once

#include <functional>

namespace vornel {

// Base of the ad-network adapters. The adapter reports through the two events, from whatever
// thread its network calls back on; listeners only set flags. The events are set once, at
// start, before any request.
class AdHandler {
 public:
  virtual ~AdHandler() = default;

  std::function<void(bool)> adLoadResultEvent;  // true: an ad finished loading
  std::function<void(bool)> adFinishEvent;      // true: the ad was watched to its reward

  virtual void RequestAd() {}
  virtual bool HasLoadedAd() { return false; }
  virtual void ShowAd() {}

 protected:
  void ReportLoad(bool success) const {
    if (adLoadResultEvent) adLoadResultEvent(success);
  }
  void ReportFinish(bool hasReward) const {
    if (adFinishEvent) adFinishEvent(hasReward);
  }
};

}  // namespace vornel
