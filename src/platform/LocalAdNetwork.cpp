/*
 * Simulates a rewarded-ad network. Loads, shows and break ends become timed reports in a queue,
 * which one worker thread gives in due order; in instant mode there is no worker and Post runs
 * each report inline. An ad goes from Loading to Loaded or Failed, and from Loaded through Showing
 * to Done. Listeners run without the queue lock, so they may call back into the network.
 */
#include "platform/LocalAdNetwork.h"

#include <utility>

#include "engine/Log.h"

namespace vornel {

namespace {
LocalAdNetwork::BreakPresenter& Presenter() {
  // One presenter serves all networks.
  static LocalAdNetwork::BreakPresenter presenter;
  return presenter;
}
}  // namespace

LocalAdNetwork::AdState LocalAdNetwork::Ad::State() const {
  std::lock_guard lock(m_mutex);
  return m_state;
}

void LocalAdNetwork::Ad::SetState(AdState state) {
  std::lock_guard lock(m_mutex);
  m_state = state;
}

void LocalAdNetwork::SetBreakPresenter(BreakPresenter presenter) {
  Presenter() = std::move(presenter);
}

LocalAdNetwork::LocalAdNetwork(std::string name, AdSettings settings, std::uint32_t seed)
    : m_name(std::move(name)),
      m_settings(settings),
      m_random(seed),
      m_alive(std::make_shared<LocalAdNetwork*>(this)) {
  if (!m_settings.instant) m_worker = std::thread([this] { Run(); });
}

LocalAdNetwork::~LocalAdNetwork() {
  // Dropped first, so a break that ends from here on finds no network to report to.
  m_alive.reset();
  {
    std::lock_guard lock(m_queueMutex);
    m_stop = true;
  }
  m_wake.notify_all();
  // Waits for a report in progress; reports still queued are discarded.
  if (m_worker.joinable()) m_worker.join();
}

std::shared_ptr<LocalAdNetwork::Ad> LocalAdNetwork::NewAd(Listener listener) {
  return std::shared_ptr<Ad>(new Ad(m_nextId++, std::move(listener)));
}

void LocalAdNetwork::Load(const std::shared_ptr<Ad>& ad) {
  bool fails = false;
  {
    std::lock_guard lock(m_loadMutex);
    ++m_loadsStarted;
    // Draws 0 to 999: a rate of 0 never fails, 1000 always does, and 250 fails for the draws 0 to
    // 249.
    fails = std::uniform_int_distribution<int>(0, 999)(m_random) < m_settings.failPermille;
  }
  Post(std::chrono::milliseconds(m_settings.loadDelayMs), [ad, fails] {
    if (fails) {
      // The state changes before the listener is told, so a callback that asks for it sees the new
      // one.
      ad->SetState(AdState::Failed);
      if (ad->m_listener.failed) ad->m_listener.failed(3, "no fill");
    } else {
      ad->SetState(AdState::Loaded);
      if (ad->m_listener.loaded) ad->m_listener.loaded();
    }
  });
}

bool LocalAdNetwork::Show(const std::shared_ptr<Ad>& ad) {
  if (!ad || ad->State() != AdState::Loaded) return false;
  ad->SetState(AdState::Showing);
  Post(std::chrono::milliseconds(0), [ad] {
    if (ad->m_listener.shown) ad->m_listener.shown();
  });
  // Without a presenter the ad counts as watched right away.
  if (m_settings.instant || !Presenter()) {
    EndBreak(ad, true);
    return true;
  }
  std::weak_ptr<LocalAdNetwork*> alive = m_alive;
  Presenter()(m_name, m_settings.watchSeconds, [alive, ad](bool watched) {
    if (auto self = alive.lock()) (*self)->EndBreak(ad, watched);
  });
  return true;
}

void LocalAdNetwork::EndBreak(const std::shared_ptr<Ad>& ad, bool watched) {
  Post(std::chrono::milliseconds(m_settings.reportDelayMs), [ad, watched] {
    ad->SetState(AdState::Done);
    // The reward must come before the close: GoogleAdmob takes a close without one as a failed
    // watch.
    if (watched && ad->m_listener.rewarded) ad->m_listener.rewarded();
    if (ad->m_listener.closed) ad->m_listener.closed();
  });
}

void LocalAdNetwork::Post(std::chrono::milliseconds delay, std::function<void()> report) {
  if (m_settings.instant) {
    report();
    return;
  }
  {
    std::lock_guard lock(m_queueMutex);
    // The running number keeps reports with the same due time in posting order.
    m_queue.push({std::chrono::steady_clock::now() + delay, m_order++, std::move(report)});
  }
  m_wake.notify_all();
}

void LocalAdNetwork::Run() {
  std::unique_lock lock(m_queueMutex);
  while (!m_stop) {
    if (m_queue.empty()) {
      m_idle.notify_all();
      m_wake.wait(lock);
      continue;
    }
    const auto due = m_queue.top().due;
    if (std::chrono::steady_clock::now() < due) {
      // A new post wakes this wait early, and the loop then looks at the top again, which may be
      // due sooner.
      m_wake.wait_until(lock, due);
      continue;
    }
    // top() is const, hence the cast. Moving the report out leaves the heap order intact, as
    // comparison uses only due and order.
    std::function<void()> report = std::move(const_cast<Pending&>(m_queue.top()).report);
    m_queue.pop();
    // The report has left the queue but is not finished; this keeps Flush waiting for it.
    m_running = true;
    lock.unlock();
    // The report runs without the queue lock: it may load or show the next ad.
    report();
    lock.lock();
    m_running = false;
  }
  m_idle.notify_all();
}

void LocalAdNetwork::Flush() {
  if (m_settings.instant) return;
  std::unique_lock lock(m_queueMutex);
  // Must not be called from a report, which would wait for its own end.
  m_idle.wait(lock, [this] { return m_stop || (m_queue.empty() && !m_running); });
}

}  // namespace vornel
