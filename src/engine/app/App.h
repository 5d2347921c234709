#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/InputEvent.h"
#include "engine/render/Color.h"

namespace engine {

class IFrameDrawer;
class IWindowBackend;

// The frame loop. One frame:
//   1. Time advances (fixed step headless, measured in a window);
//   2. input is polled from the window backend (Events() holds this frame's events, their
//      positions in game-area pixels: see Screen); F11 and Alt+Enter switch fullscreen;
//   3. pending Starts, then Update of every active behaviour;
//   4. routines advance, then tweens;
//   5. LateUpdate;
//   6. end of frame: destroyed objects are freed, scene loads run;
//   7. the drawer draws into the window's renderer.
// An exception escaping a frame is logged with the frame number, the object and the phase,
// and ends the run with a non-zero result. Only one App is current at a time.
class App {
 public:
  // `window` may be null (headless: no input, nothing drawn). Neither pointer is owned.
  explicit App(IWindowBackend* window = nullptr, IFrameDrawer* drawer = nullptr);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  static App* Current();

  // The frame time used by Step() and by headless runs, in seconds (default 1/60). Values
  // that are not positive and finite are refused (logged; the old value stays).
  void SetFixedFrameTime(float seconds);
  float FixedFrameTime() const { return m_fixedFrameTime; }
  // Longest measured frame time a windowed frame may report (a stall or a debugger pause
  // must not fast-forward the game); default 1/3 s.
  void SetMaxFrameTime(float seconds);

  // One frame with the fixed frame time, or with `seconds`. False when the frame failed
  // (logged) or a quit was asked for.
  bool Step();
  bool Step(float seconds);
  // `frames` frames with the fixed frame time. 0 when all ran, 1 on failure.
  int RunFrames(std::int64_t frames);
  // Frames until quit: measured time with a window, else the fixed step. 0 on a normal quit,
  // 1 on failure. Saves the preferences when it ends normally.
  int Run();

  void RequestQuit() { m_quit = true; }
  bool QuitRequested() const { return m_quit; }
  bool Failed() const { return m_failed; }
  // The failure report ("frame 12, object \"Battle\" (Update): ..."), empty when none.
  const std::string& FailureMessage() const { return m_failure; }

  // This frame's input events.
  const std::vector<InputEvent>& Events() const { return m_events; }
  // Queues an event for the next frame, after the window's own events: the UI driver and
  // replays feed the pointer and keys this way, through the same path a player's take.
  // Positions are screen pixels, y down, like the window's.
  void Inject(const InputEvent& event) { m_injected.push_back(event); }
  IWindowBackend* Window() const { return m_window; }
  void SetDrawer(IFrameDrawer* drawer) { m_drawer = drawer; }
  // The colour beside the game's area in a window wider than the game (Screen).
  void SetBackdrop(Color color) { m_backdrop = color; }

 private:
  void Frame(float seconds);
  // Window pixels to game-area pixels (Screen::Area); presses outside the area are dropped.
  static void ToGameArea(std::vector<InputEvent>& events);
  // F11 and Alt+Enter switch the window's fullscreen.
  void WindowKeys();
  void Report(const char* what);

  IWindowBackend* m_window;
  IFrameDrawer* m_drawer;
  float m_fixedFrameTime = 1.0f / 60.0f;
  float m_maxFrameTime = 1.0f / 3.0f;
  bool m_quit = false;
  bool m_failed = false;
  std::string m_failure;
  std::vector<InputEvent> m_events;
  std::vector<InputEvent> m_injected;
  Color m_backdrop{0.043f, 0.051f, 0.078f, 1.0f};  // a quiet night blue, darker than any scene
};

}  // namespace engine
