/*
 * Runs a break in two phases, a countdown and then a short linger with the watched mark showing,
 * and reports the outcome through a callback. Begin arms it, Update advances it, and Finish or
 * OnClose ends it. Both endings go through TakeDone, which clears the running flag and empties the
 * callback, so one Begin gives at most one report.
 */
#include "ui/screens/AdBreakUI.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/services/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFields.h"

namespace vornel {

namespace {
constexpr double kLingerSeconds = 0.6;
}

void AdBreakUI::Awake() {
  UIBase::Awake();
  engine::GameObject& root = GetGameObject();
  // Begin and ShowCountdown read these handles with a plain Get, so they must be resolved here
  // first.
  engine::GameObject* close = engine::ResolveObjectRef(root, m_closeBtn, m_pendingClose);
  engine::ResolveObjectRef(root, m_countdown, m_pendingCountdown);
  engine::ResolveObjectRef(root, m_watched, m_pendingWatched);
  auto* button = close != nullptr ? close->GetComponent<engine::Button>() : nullptr;
  if (button == nullptr) {
    engine::Log::Error("AdBreakUI on {}: field closeBtn names no Button", root.Name());
    return;
  }
  engine::Handle<AdBreakUI> self(this);
  button->onClick.AddListener([self] {
    if (AdBreakUI* ui = self.Get()) ui->CloseEarly();
  });
}

void AdBreakUI::Begin(int seconds, std::function<void(bool)> done) {
  m_done = std::move(done);
  m_secondsLeft = seconds;
  m_lingerLeft = 0.0;
  m_running = true;
  if (engine::GameObject* mark = m_watched.Get()) mark->SetActive(false);
  ShowCountdown();
}

void AdBreakUI::CloseEarly() {
  if (!m_running) return;
  Finish(false);
}

void AdBreakUI::Update() {
  if (!m_running) return;
  const double step = engine::Time::UnscaledDeltaTime();
  if (m_secondsLeft > 0.0) {
    m_secondsLeft -= step;
    ShowCountdown();
    if (m_secondsLeft <= 0.0) {
      // The return below leaves the linger untouched until the next frame, so the mark gets its
      // full time.
      m_secondsLeft = 0.0;
      m_lingerLeft = kLingerSeconds;
      if (engine::GameObject* mark = m_watched.Get()) mark->SetActive(true);
    }
    return;
  }
  m_lingerLeft -= step;
  if (m_lingerLeft <= 0.0) Finish(true);
}

void AdBreakUI::ShowCountdown() {
  engine::GameObject* label = m_countdown.Get();
  auto* text = label != nullptr ? label->GetComponent<engine::Text>() : nullptr;
  if (text == nullptr) return;
  // Rounding up keeps a number on the label until time is really out: 4.2 shows 5, 0.3 shows 1,
  // and zero or less shows nothing.
  const int whole = static_cast<int>(std::ceil(m_secondsLeft));
  text->SetText(whole > 0 ? std::to_string(whole) : "");
}

std::function<void(bool)> AdBreakUI::TakeDone() {
  m_running = false;
  auto done = std::move(m_done);
  m_done = nullptr;
  return done;
}

void AdBreakUI::Finish(bool watched) {
  // TakeDone must come before Close: OnClose then finds the break already ended and cannot report
  // a watched ad as unfinished.
  auto done = TakeDone();
  Close();
  if (done) done(watched);
}

void AdBreakUI::OnClose() {
  // Closed from outside (all screens closed at a scene change): the break did not finish.
  if (!m_running) return;
  if (auto done = TakeDone()) done(false);
}

void AdBreakUI::Deserialize(const nlohmann::ordered_json& fields,
                            const engine::FieldContext& context) {
  UIBase::Deserialize(fields, context);
  m_closeBtn = engine::ReadObjectRefField(fields, "closeBtn", context, m_pendingClose);
  m_countdown = engine::ReadObjectRefField(fields, "countdownTxt", context, m_pendingCountdown);
  m_watched = engine::ReadObjectRefField(fields, "watchedMark", context, m_pendingWatched);
}

}  // namespace vornel
