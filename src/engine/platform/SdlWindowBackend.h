#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/IWindowBackend.h"
#include "engine/render/SdlRenderer.h"

struct SDL_Window;
struct _SDL_GameController;
union SDL_Event;

namespace engine {

struct WindowSettings {
  std::string title = "Vornel";
  int width = 540;  // portrait; the UI is laid out for 1080×1920 and scaled
  int height = 960;
  // Where the window's upper-left corner goes on the desktop; none: centred. A place on no
  // display (a monitor that is gone) is centred instead.
  std::optional<int> x;
  std::optional<int> y;
  bool fullscreen = false;  // desktop fullscreen from the start
  bool hidden = false;      // tests may keep the window off screen
};

// The real window: SDL2 video, a resizable portrait window, a vsync renderer, and SDL
// events turned into InputEvents with mouse and touch merged into one pointer. Game pads
// (SDL game controllers) are opened as they are plugged in; their buttons arrive as pad
// events, the left stick as the d-pad and the triggers as buttons.
class SdlWindowBackend : public IWindowBackend {
 public:
  // Throws std::runtime_error with SDL's reason when there is no display or no window.
  explicit SdlWindowBackend(const WindowSettings& settings = {}, AssetBytesReader reader = {});
  ~SdlWindowBackend() override;
  SdlWindowBackend(const SdlWindowBackend&) = delete;
  SdlWindowBackend& operator=(const SdlWindowBackend&) = delete;

  bool PollEvents(std::vector<InputEvent>& out) override;
  void StartTextInput(float x, float y, float w, float h) override;
  void StopTextInput() override;
  bool IsTextInputActive() const override;
  SdlRenderer& Renderer() override { return *m_renderer; }
  void SetFullscreen(bool on) override;
  bool IsFullscreen() const override;
  void Resize(int width, int height) override;
  WindowPlacement Placement() const override;
  // Every open pad with motors shakes.
  void Rumble(float low, float high, int ms) override;

  SDL_Window* Native() const { return m_window; }

  // Turns one SDL event into InputEvents (public so the mapping can be tested with
  // synthetic events). Returns false for a quit request.
  bool Translate(const SDL_Event& event, std::vector<InputEvent>& out);

 private:
  // Window coordinates to renderer output pixels (they differ on high-density screens).
  void ToOutput(float wx, float wy, float& x, float& y) const;

  // Notes the window's size and place while it is not fullscreen.
  void NotePlacement();
  void OpenPad(int deviceIndex);
  void ClosePad(std::int32_t instanceId);
  // A stick axis or a trigger as button presses: down past a firm push, up once let back.
  void Axis(int axis, int value, std::vector<InputEvent>& out);
  void AxisButton(PadButton button, bool pushed, std::vector<InputEvent>& out);

  SDL_Window* m_window = nullptr;
  WindowPlacement m_placement;
  std::unique_ptr<SdlRenderer> m_renderer;
  std::int64_t m_finger = -1;  // the one touch being followed; -1 = none
  bool m_mouseDown = false;
  bool m_quit = false;
  bool m_padsOn = false;  // the game-controller subsystem started
  std::vector<_SDL_GameController*> m_pads;
  std::array<bool, kPadButtonCount> m_axisHeld{};  // buttons an axis holds down
};

}  // namespace engine
