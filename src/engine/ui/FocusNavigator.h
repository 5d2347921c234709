#pragma once

#include <functional>
#include <vector>

#include "engine/platform/InputEvent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Math.h"
#include "engine/scene/Object.h"

namespace engine {

class EventSystem;
class Image;
class Selectable;

// Menus by keys or a pad alone. The menu bindings (Bindings::DefineMenu) move a visible focus
// between the controls a tap could reach now (interactable, centre on the screen, not covered:
// what lies under a modal screen's dimmed background is out of reach), to the nearest one in
// the pressed direction; Confirm presses the focused control as a tap would; Back goes to the
// back handler the game sets (the topmost screen's back action). The first press only shows
// the focus; using the pointer hides it again. A focused slider takes Left and Right as
// steps of a tenth; a list scrolls when there is nothing further in the pressed direction.
// A d-pad direction held down steps again after 0.4 s, then every 0.12 s.
// When a dialog covers the focused control the focus goes into the dialog, and comes back
// to that control once the dialog is gone.
class FocusNavigator {
 public:
  enum class Direction { Up, Down, Left, Right };

  explicit FocusNavigator(EventSystem& events) : m_events(events) {}
  ~FocusNavigator();
  FocusNavigator(const FocusNavigator&) = delete;
  FocusNavigator& operator=(const FocusNavigator&) = delete;

  // One event of the frame; true when the navigator used it up.
  bool HandleEvent(const InputEvent& e);
  // Once a frame: keeps the focus on a control that can still be reached (else the nearest
  // one) and places the highlight over it.
  void Refresh();

  GameObject* Focused() const { return m_focused.Get(); }
  bool Visible() const { return m_visible; }
  // Puts the focus on a control (nullptr: none) and shows it.
  void Focus(GameObject* control);
  // Moves the focus as a press of the direction would (showing it first when hidden).
  void Move(Direction direction);
  // Presses the focused control; false when there is none. `time`: when the press happened
  // (seconds on the clock of Time::UnscaledTime); negative: the start of this frame.
  bool Confirm(double time = -1.0);

  // Every control the focus can go to now, in hierarchy order.
  static void Candidates(std::vector<Selectable*>& out);
  // Whether a tap at the control's centre reaches it.
  static bool Reachable(const GameObject& control);

  // What Back does (nullptr: nothing). The game sets it; it returns whether it acted.
  static void SetBackHandler(std::function<bool()> handler) { s_back = std::move(handler); }
  static bool HasBackHandler() { return static_cast<bool>(s_back); }
  // The next key or pad press (or pointer press) goes to `take` instead of the menus: the
  // settings use it to learn a new binding. Replaces a capture not yet used; nullptr cancels.
  static void Capture(std::function<void(const InputEvent&)> take) { s_capture = std::move(take); }
  static bool Capturing() { return static_cast<bool>(s_capture); }

 private:
  GameObject* Nearest(Vec2 from) const;
  GameObject* InDirection(const Rect& from, Direction direction) const;
  bool StepSlider(Direction direction);
  bool ScrollTowards(Direction direction);
  bool EditingText() const;
  void ShowHighlight();
  void HideHighlight();
  void BuildHighlight();

  // A held d-pad direction steps again after a moment, as a held arrow key does.
  void RepeatHeld();

  EventSystem& m_events;
  Handle<GameObject> m_focused;
  PadButton m_heldPad = PadButton::None;
  Direction m_heldDirection = Direction::Up;
  double m_nextRepeat = 0.0;  // Time::UnscaledTime of the next step
  Rect m_lastRect;            // where the focus was last seen, to find a successor when it goes
  std::vector<Handle<GameObject>> m_before;  // controls that lost it to what covered them
  bool m_visible = false;
  Handle<GameObject> m_highlight;
  Handle<GameObject> m_frame;
  std::vector<Handle<Image>> m_edges;
  mutable std::vector<Selectable*> m_candidates;

  static inline std::function<bool()> s_back;
  static inline std::function<void(const InputEvent&)> s_capture;
};

}  // namespace engine
