#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <queue>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/AdSettings.h"

namespace vornel {

// The game's own rewarded-ad network, standing where a phone's ad library would. A load answers
// after the configured delay (or fails at the configured rate); showing an ad opens an ad break
// on screen, and its reports follow when the break ends. Like a phone library it reports later,
// from its own thread, never inside the caller's frame; in instant mode it answers inline.
class LocalAdNetwork {
 public:
  // What one ad tells its listener. Every callback may run on the network's thread.
  struct Listener {
    std::function<void()> loaded;
    std::function<void(int code, const std::string& message)> failed;
    std::function<void()> shown;
    std::function<void()> rewarded;  // watched to the end
    std::function<void()> closed;    // the break is over (after `rewarded`, or closed early)
  };

  enum class AdState { Loading, Loaded, Failed, Showing, Done };

  class Ad {
   public:
    AdState State() const;
    std::uint32_t Id() const { return m_id; }

   private:
    friend class LocalAdNetwork;
    Ad(std::uint32_t id, Listener listener) : m_id(id), m_listener(std::move(listener)) {}
    void SetState(AdState state);

    std::uint32_t m_id;
    Listener m_listener;
    mutable std::mutex m_mutex;
    AdState m_state = AdState::Loading;
  };

  // Puts an ad break on screen: `seconds` long, closable at any time; `done(true)` when it ran
  // to the end, `done(false)` when closed early. Called on the main thread.
  using BreakPresenter =
      std::function<void(std::string_view network, int seconds, std::function<void(bool)> done)>;
  static void SetBreakPresenter(BreakPresenter presenter);

  LocalAdNetwork(std::string name, AdSettings settings, std::uint32_t seed = 1);
  ~LocalAdNetwork();
  LocalAdNetwork(const LocalAdNetwork&) = delete;
  LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

  // A fresh ad that will tell `listener` what happens to it; nothing is loaded yet.
  std::shared_ptr<Ad> NewAd(Listener listener);
  // Starts loading `ad`. Its listener hears `loaded` or `failed` later (in instant mode, before
  // this returns).
  void Load(const std::shared_ptr<Ad>& ad);
  // Shows a loaded ad; false (and nothing happens) for an ad that is not loaded.
  bool Show(const std::shared_ptr<Ad>& ad);

  // Blocks until every report due so far and every report already scheduled has been given
  // (tests). Reports of a break still on screen are not yet scheduled.
  void Flush();
  const std::string& Name() const { return m_name; }
  // Loads started so far (tests).
  std::uint32_t LoadsStarted() const { return m_loadsStarted; }
  const AdSettings& Settings() const { return m_settings; }

 private:
  struct Pending {
    std::chrono::steady_clock::time_point due;
    std::uint64_t order;
    std::function<void()> report;
    bool operator>(const Pending& other) const {
      return due != other.due ? due > other.due : order > other.order;
    }
  };

  void Post(std::chrono::milliseconds delay, std::function<void()> report);
  void Run();
  void EndBreak(const std::shared_ptr<Ad>& ad, bool watched);

  std::string m_name;
  AdSettings m_settings;
  std::mutex m_loadMutex;  // loads come from the main thread and from reports
  std::mt19937 m_random;
  std::atomic<std::uint32_t> m_nextId{1};
  std::atomic<std::uint32_t> m_loadsStarted{0};

  std::mutex m_queueMutex;
  std::condition_variable m_wake;
  std::condition_variable m_idle;
  std::priority_queue<Pending, std::vector<Pending>, std::greater<>> m_queue;
  std::uint64_t m_order = 0;
  bool m_running = false;  // a report is being given
  bool m_stop = false;
  std::thread m_worker;
  // Breaks still on screen hold this weakly, so a break outliving its network reports nothing.
  std::shared_ptr<LocalAdNetwork*> m_alive;
};

}  // namespace vornel
