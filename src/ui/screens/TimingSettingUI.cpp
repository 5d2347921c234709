/*
 * Measures the player's tap offset against a beat and edits the other timing preferences.
 * m_calibration holds a value just while a calibration runs: StartCalibration creates it, Update
 * plays its beats, OnPadTouch feeds it taps and Finish stores its offset. Awake binds the
 * controls, and both OnOpen and OnClose drop a calibration left half done.
 */
#include "ui/screens/TimingSettingUI.h"

#include <string>

#include "app/CommonMethod.h"
#include "battle/input/TimingSettings.h"
#include "data/text/TextManager.h"
#include "data/audio/AudioManager.h"
#include "engine/services/Time.h"
#include "engine/ui/Toggle.h"
#include "presentation/TouchButton.h"

namespace vornel {

namespace {

// The next allowed value after `value`, wrapping round.
template <std::size_t N>
int NextOf(const std::array<int, N>& allowed, int value) {
  // With {80, 100, 120}, 100 gives 120 and 120 wraps to 80. A value not in the list, such as 90,
  // gives the first entry, so one click brings it back into the cycle.
  for (std::size_t i = 0; i < N; ++i) {
    if (allowed[i] == value) return allowed[(i + 1) % N];
  }
  return allowed[0];
}

constexpr int kOffsetText = 187008;  // {0}: the signed offset in ms
constexpr int kTapsText = 187009;    // {0} of {1} taps

// to_string writes the minus itself, so only positive values need a sign: +12, 0, -12.
std::string Signed(int ms) {
  return (ms > 0 ? "+" : "") + std::to_string(ms);
}

}  // namespace

void TimingSettingUI::Awake() {
  BoundUI::Awake();
  if (auto* pad = Ref<TouchButton>("pad")) {
    engine::Handle<TimingSettingUI> self(this);
    pad->onTouch.AddListener([self](const TouchButton::TouchRecord& record) {
      if (TimingSettingUI* ui = self.Get()) {
        // The time recorded with the touch is passed on, not the time of this call, so a delay in
        // delivery stays out of the measured offset.
        ui->OnPadTouch(record.phase == TouchButton::Phase::Press, record.time);
      }
    });
  }
  OnClick("startBtn", [this] { StartCalibration(); });
  OnClick("resetBtn", [this] {
    // A running calibration is dropped as well, so the status line shows the zero offset and not a
    // tap count.
    m_calibration.reset();
    TimingSettings& s = TimingSettings::Current();
    s.inputOffsetMs = 0;
    s.Store();
    Refresh();
  });
  OnClick("speedBtn", [this] { CycleSpeed(); });
  OnClick("windowBtn", [this] { CycleWindow(); });
  OnToggle("feedbackToggle", [this](bool on) {
    if (!m_reacting) return;
    TimingSettings& s = TimingSettings::Current();
    s.feedback = on;
    s.Store();
  });
  OnClick("closeBtn", [this] { Close(); });
}

void TimingSettingUI::OnOpen() {
  m_calibration.reset();
  Refresh();
  if (auto* toggle = Ref<engine::Toggle>("feedbackToggle")) {
    toggle->SetIsOn(TimingSettings::Current().feedback, false);
  }
  // Set only after the toggle shows the stored value; until then its listener ignores changes, so
  // setting up the screen is not stored as a choice.
  m_reacting = true;
}

void TimingSettingUI::OnClose() {
  m_reacting = false;
  m_calibration.reset();
}

void TimingSettingUI::Refresh() {
  const TimingSettings& s = TimingSettings::Current();
  if (m_calibration) {
    SetText("status", CommonMethod::Format(TextManager::GetText(kTapsText),
                                           {std::to_string(m_calibration->TapCount()),
                                            std::to_string(LatencyCalibration::Taps)}));
  } else {
    SetText("status", CommonMethod::Format(TextManager::GetText(kOffsetText), {Signed(s.inputOffsetMs)}));
  }
  SetText("speedValue", std::to_string(s.gameSpeedPercent) + " %");
  SetText("windowValue", std::to_string(s.perfectBlockMs) + " ms");
  Show("flash", m_flashUntil > engine::Time::UnscaledTime());
}

void TimingSettingUI::StartCalibration() {
  m_calibration.emplace(engine::Time::UnscaledTime());
  // -1 makes a beat numbered 0 count as new in Update.
  m_lastBeat = -1;
  m_flashUntil = -1.0;
  Refresh();
}

void TimingSettingUI::Update() {
  const double now = engine::Time::UnscaledTime();
  if (m_calibration) {
    const int beat = m_calibration->BeatAt(now);
    // A beat clicks once however many frames it lasts. If a slow frame passes over several beats,
    // only the latest one clicks.
    if (beat > m_lastBeat) {
      m_lastBeat = beat;
      // Counted from the beat's own time, not from this frame: a beat at 2.0 s flashes until 2.1 s
      // even when the frame comes at 2.03 s.
      m_flashUntil = m_calibration->BeatTime(beat) + FlashSeconds;
      AudioManager::Instance().PlayOnce(ClickSound);
    }
  }
  Show("flash", m_flashUntil > now);
}

void TimingSettingUI::OnPadTouch(bool press, double time) {
  if (!press || !m_calibration) return;
  if (m_calibration->Tap(time) && m_calibration->Done()) {
    Finish();
    return;
  }
  Refresh();
}

void TimingSettingUI::Finish() {
  TimingSettings& s = TimingSettings::Current();
  // The offset is read before reset destroys the calibration, and Refresh comes after it, so the
  // status shows the new offset instead of the tap count.
  s.inputOffsetMs = m_calibration->OffsetMs();
  s.Store();
  m_calibration.reset();
  Refresh();
}

void TimingSettingUI::CycleSpeed() {
  TimingSettings& s = TimingSettings::Current();
  s.gameSpeedPercent = NextOf(TimingSettings::Speeds, s.gameSpeedPercent);
  s.Store();
  Refresh();
}

void TimingSettingUI::CycleWindow() {
  TimingSettings& s = TimingSettings::Current();
  s.perfectBlockMs = NextOf(TimingSettings::BlockWindows, s.perfectBlockMs);
  s.Store();
  Refresh();
}

}  // namespace vornel
