#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/InputEvent.h"
#include "engine/scene/Math.h"

namespace engine {

class App;
class GameObject;

// Plays the game the way a player does: finds a control by its object path (see ObjectPath),
// and presses, holds, drags or types into it by feeding pointer and key events into the App,
// so they take the real path (ray cast through the canvases, pass-through views, buttons).
// Every action runs the frames it needs; time is game time, counted in frames of the App's
// fixed frame time. An action that cannot be done returns false and leaves the reason in
// Error() ("tap LobbyUI/Bottom/Start: no such object (found up to LobbyUI)").
//
// A control can be acted on when its object exists, is active, has a screen rectangle whose
// centre is inside the screen, and a tap there would reach it: the topmost hit of the ray cast
// that is not a pass-through view is the control or one of its children, or one of its parents
// that a tap sends to the same click handler (a label is tapped through its button).
class UiDriver {
 public:
  static constexpr int kDefaultTimeoutMs = 10000;
  // Game time between the presses of TapWhile: a quick player's taps.
  static constexpr int kTapWhileEveryMs = 200;

  explicit UiDriver(App& app);

  // The object at `path`, active or not; nullptr when missing.
  GameObject* Find(std::string_view path) const;
  // Whether the object at `path` exists and is active in its hierarchy.
  bool IsActive(std::string_view path) const;
  // The centre of the control at `path` in UI space (pixels, y up), when it can be acted on
  // (else nothing, and Error() says why).
  std::optional<Vec2> PointOf(std::string_view path);

  // Press and release on the control's centre (press in one frame, release in the next).
  bool Tap(std::string_view path);
  // Taps the control every kTapWhileEveryMs for as long as it is active (a dialogue read
  // line by line until it closes), at most `timeoutMs`. While it is active but cannot be
  // tapped (covered, off the screen) it waits for it. An object that is there but inactive
  // takes no tap; one that does not exist at all is an error (a mistyped path would
  // otherwise pass).
  bool TapWhile(std::string_view path, int timeoutMs = kDefaultTimeoutMs);
  // Press, keep the pointer down for `ms` milliseconds of game time, release.
  bool Hold(std::string_view path, int ms);
  // Press on the control, move by `by` (canvas units of the control's canvas, y up) over a
  // few frames, release.
  bool Drag(std::string_view path, Vec2 by);
  // The same, ending over the centre of the control at `toPath` (which need not catch taps).
  bool DragTo(std::string_view path, std::string_view toPath);
  // Taps the control (an input field starts editing) and types `text` into it.
  bool Type(std::string_view path, std::string_view text);
  // A key pressed and released (with Alt held when `alt`).
  bool PressKey(Key key, bool alt = false);
  // A key by its code (KeyCodes: a letter is its lower-case character), held for `ms`
  // milliseconds of game time (0: released in the next frame).
  bool PressKeyCode(std::int32_t code, int ms = 0, bool alt = false);
  // A game-pad button pressed, held for `ms` (0: released in the next frame), released.
  bool PressPad(PadButton button, int ms = 0);
  // Raw pointer actions at a UI-space point (pixels, y up), without any reachability check.
  bool TapAt(Vec2 point);
  bool HoldAt(Vec2 point, int ms);

  // Runs frames for `ms` milliseconds of game time (at least one frame when ms > 0).
  bool Wait(int ms);
  // Runs frames until the object at `path` exists and is active, at most `timeoutMs`.
  bool WaitFor(std::string_view path, int timeoutMs = kDefaultTimeoutMs);
  // Runs frames until `done()` holds (checked before each frame), at most `timeoutMs`;
  // `what` names the wait in the error.
  bool WaitUntil(const std::function<bool()>& done, int timeoutMs, std::string_view what);
  // Runs `frames` frames.
  bool Frames(int frames);
  // Resizes the window (desktop units) and runs frames until the screen has the new size,
  // at most a second: the game lays itself out again as it would for a player's resize.
  bool ResizeWindow(int width, int height);
  // Writes the last drawn frame as PNG (needs a window that draws pixels).
  bool Shot(const std::filesystem::path& file);

  // In a window, frames may be paced to the wall clock so a person can watch (game time stays
  // the fixed step). Off by default.
  void SetRealTimePacing(bool on) { m_pacing = on; }

  const std::string& Error() const { return m_error; }
  // The same without the action in front ("no such object (found up to LobbyUI)").
  const std::string& Reason() const { return m_reason; }
  // Game time the driver has run, in milliseconds.
  double ElapsedMs() const { return m_elapsedMs; }

 private:
  bool Fail(std::string message);
  bool Step();
  int FramesFor(int ms) const;
  void Pointer(InputEvent::Type type, Vec2 point);
  std::optional<Vec2> Reachable(const GameObject& target, std::string_view path);
  bool DragBetween(Vec2 from, Vec2 to);
  bool PressAndRelease(const InputEvent& down, const InputEvent& up, int ms);

  App& m_app;
  std::string m_error;
  std::string m_reason;
  std::string m_action;  // the action being done, for messages ("tap X")
  double m_elapsedMs = 0.0;
  bool m_pacing = false;
};

}  // namespace engine
