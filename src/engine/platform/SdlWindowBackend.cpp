#include "engine/platform/SdlWindowBackend.h"

#include "engine/services/Time.h"

#include <cstdlib>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/platform/KeyCodes.h"

namespace engine {

// Stored bindings hold key codes; they must mean the same keys headless and in a window.
static_assert(KeyCodes::Return == SDLK_RETURN && KeyCodes::Escape == SDLK_ESCAPE &&
              KeyCodes::Backspace == SDLK_BACKSPACE && KeyCodes::Tab == SDLK_TAB &&
              KeyCodes::Space == SDLK_SPACE && KeyCodes::Delete == SDLK_DELETE &&
              KeyCodes::F1 == SDLK_F1 && KeyCodes::F11 == SDLK_F11 && KeyCodes::Home == SDLK_HOME &&
              KeyCodes::End == SDLK_END && KeyCodes::Up == SDLK_UP && KeyCodes::Down == SDLK_DOWN &&
              KeyCodes::Left == SDLK_LEFT && KeyCodes::Right == SDLK_RIGHT && SDLK_j == 'j');

namespace {

// A stick or trigger counts as pressed past this, and as let go below the second value.
constexpr int kAxisPress = 16000;
constexpr int kAxisRelease = 10000;

PadButton MapPad(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
      return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
      return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
      return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE:
      return PadButton::Guide;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return PadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return PadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::DPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::DPadRight;
    default:
      return PadButton::None;
  }
}

Key MapKey(SDL_Keycode code) {
  switch (code) {
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_DELETE:
      return Key::Delete;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Return;
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_HOME:
      return Key::Home;
    case SDLK_END:
      return Key::End;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_F11:
      return Key::F11;
    default:
      return Key::Other;
  }
}

// Whether a window at x, y of that size would show on some display (its centre on one).
bool OnADisplay(int x, int y, int w, int h) {
  const SDL_Point centre{x + w / 2, y + h / 2};
  const int displays = SDL_GetNumVideoDisplays();
  for (int i = 0; i < displays; ++i) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&centre, &bounds)) return true;
  }
  return false;
}

}  // namespace

SdlWindowBackend::SdlWindowBackend(const WindowSettings& settings, AssetBytesReader reader) {
  // Touches are read as touches; SDL must not also turn them into mouse clicks, which
  // would press the pointer twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw std::runtime_error(std::string("SDL video unavailable: ") + SDL_GetError());
  // Without a display SDL falls back to drivers that show nothing; a window nobody can see
  // would run forever. Asked for by name (SDL_VIDEODRIVER) they are the caller's choice.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if ((driver == "dummy" || driver == "offscreen") && (asked == nullptr || driver != asked)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw std::runtime_error("no display: SDL offers only its \"" + driver +
                             "\" video driver, which shows nothing");
  }
  IMG_Init(IMG_INIT_PNG);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  int x = SDL_WINDOWPOS_CENTERED;
  int y = SDL_WINDOWPOS_CENTERED;
  if (settings.x && settings.y &&
      OnADisplay(*settings.x, *settings.y, settings.width, settings.height)) {
    x = *settings.x;
    y = *settings.y;
  }
  m_window = SDL_CreateWindow(settings.title.c_str(), x, y, settings.width, settings.height, flags);
  if (!m_window) {
    std::string reason = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw std::runtime_error("SDL window unavailable: " + reason);
  }
  try {
    m_renderer = std::make_unique<SdlRenderer>(m_window, std::move(reader));
  } catch (...) {
    SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw;
  }
  SDL_StopTextInput();  // SDL starts with text input on; only input fields want it
  // Pads are welcome, not needed: without the subsystem the game plays by keys and pointer.
  m_padsOn = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!m_padsOn) Log::Info("game pads unavailable: {}", SDL_GetError());
  m_placement.known = true;
  NotePlacement();
  if (settings.fullscreen) SetFullscreen(true);
}

void SdlWindowBackend::NotePlacement() {
  if (IsFullscreen()) return;
  SDL_GetWindowPosition(m_window, &m_placement.x, &m_placement.y);
  SDL_GetWindowSize(m_window, &m_placement.width, &m_placement.height);
}

void SdlWindowBackend::SetFullscreen(bool on) {
  if (on == IsFullscreen()) return;
  if (on) NotePlacement();
  if (SDL_SetWindowFullscreen(m_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warn("fullscreen {}: {}", on ? "on" : "off", SDL_GetError());
    return;
  }
  // Back to the size and place it had: not every desktop restores them by itself.
  if (!on && m_placement.width > 0 && m_placement.height > 0) {
    SDL_SetWindowSize(m_window, m_placement.width, m_placement.height);
    SDL_SetWindowPosition(m_window, m_placement.x, m_placement.y);
  }
}

bool SdlWindowBackend::IsFullscreen() const {
  return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindowBackend::Resize(int width, int height) {
  if (width < 1 || height < 1) return;
  SetFullscreen(false);
  SDL_SetWindowSize(m_window, width, height);
  NotePlacement();
}

WindowPlacement SdlWindowBackend::Placement() const {
  WindowPlacement p = m_placement;
  p.fullscreen = IsFullscreen();
  return p;
}

SdlWindowBackend::~SdlWindowBackend() {
  for (SDL_GameController* pad : m_pads) SDL_GameControllerClose(pad);
  m_pads.clear();
  if (m_padsOn) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  m_renderer.reset();
  SDL_DestroyWindow(m_window);
  IMG_Quit();
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindowBackend::OpenPad(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (pad == nullptr) {
    Log::Warn("game pad {} could not be opened: {}", deviceIndex, SDL_GetError());
    return;
  }
  // SDL announces a pad it already opened again at start-up; keep one handle per pad.
  if (std::find(m_pads.begin(), m_pads.end(), pad) != m_pads.end()) {
    SDL_GameControllerClose(pad);
    return;
  }
  m_pads.push_back(pad);
  const char* name = SDL_GameControllerName(pad);
  Log::Info("game pad connected: {}", name ? name : "unnamed");
}

void SdlWindowBackend::ClosePad(std::int32_t instanceId) {
  std::erase_if(m_pads, [instanceId](SDL_GameController* pad) {
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) != instanceId) return false;
    SDL_GameControllerClose(pad);
    return true;
  });
}

void SdlWindowBackend::AxisButton(PadButton button, bool pushed, std::vector<InputEvent>& out) {
  bool& held = m_axisHeld[static_cast<std::size_t>(button)];
  if (held == pushed) return;
  held = pushed;
  out.push_back(InputEvent::PadPress(button, pushed));
}

void SdlWindowBackend::Axis(int axis, int value, std::vector<InputEvent>& out) {
  const auto push = [&](PadButton button, int amount) {
    const bool held = m_axisHeld[static_cast<std::size_t>(button)];
    AxisButton(button, held ? amount > kAxisRelease : amount > kAxisPress, out);
  };
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      push(PadButton::DPadLeft, -value);
      push(PadButton::DPadRight, value);
      break;
    case SDL_CONTROLLER_AXIS_LEFTY:  // y grows downwards
      push(PadButton::DPadUp, -value);
      push(PadButton::DPadDown, value);
      break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      push(PadButton::LeftTrigger, value);
      break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      push(PadButton::RightTrigger, value);
      break;
    default:
      break;
  }
}

void SdlWindowBackend::Rumble(float low, float high, int ms) {
  const auto strength = [](float v) {
    return static_cast<Uint16>(std::clamp(v, 0.f, 1.f) * 65535.f);
  };
  for (SDL_GameController* pad : m_pads)
    SDL_GameControllerRumble(pad, strength(low), strength(high), static_cast<Uint32>(std::max(0, ms)));
}

void SdlWindowBackend::ToOutput(float wx, float wy, float& x, float& y) const {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(m_window, &ww, &wh);
  int ow = m_renderer->OutputWidth();
  int oh = m_renderer->OutputHeight();
  x = ww > 0 ? wx * static_cast<float>(ow) / static_cast<float>(ww) : wx;
  y = wh > 0 ? wy * static_cast<float>(oh) / static_cast<float>(wh) : wy;
}

bool SdlWindowBackend::Translate(const SDL_Event& ev, std::vector<InputEvent>& out) {
  using T = InputEvent::Type;
  switch (ev.type) {
    case SDL_QUIT:
      out.push_back(InputEvent{T::Quit});
      return false;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
      if (m_finger >= 0) break;  // a finger already owns the pointer
      bool down = ev.type == SDL_MOUSEBUTTONDOWN;
      if (down == m_mouseDown) break;
      m_mouseDown = down;
      float x, y;
      ToOutput(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y), x, y);
      out.push_back(InputEvent::Pointer(down ? T::PointerDown : T::PointerUp, x, y));
      break;
    }
    case SDL_MOUSEMOTION: {
      if (ev.motion.which == SDL_TOUCH_MOUSEID || m_finger >= 0) break;
      float x, y;
      ToOutput(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y), x, y);
      out.push_back(InputEvent::Pointer(T::PointerMove, x, y));
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (ev.wheel.which == SDL_TOUCH_MOUSEID) break;
      int mx = 0, my = 0;
      SDL_GetMouseState(&mx, &my);
      InputEvent e;
      e.type = T::Wheel;
      ToOutput(static_cast<float>(mx), static_cast<float>(my), e.x, e.y);
      float sign = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
      e.wheelX = ev.wheel.preciseX * sign;
      e.wheelY = ev.wheel.preciseY * sign;
      out.push_back(e);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // One touch at a time: the first finger down owns the pointer until it lifts.
      std::int64_t id = static_cast<std::int64_t>(ev.tfinger.fingerId);
      if (ev.type == SDL_FINGERDOWN) {
        if (m_finger >= 0 || m_mouseDown) break;
        m_finger = id < 0 ? 0 : id;
      } else if (m_finger != (id < 0 ? 0 : id)) {
        break;
      }
      float x = ev.tfinger.x * static_cast<float>(m_renderer->OutputWidth());
      float y = ev.tfinger.y * static_cast<float>(m_renderer->OutputHeight());
      T type = ev.type == SDL_FINGERDOWN ? T::PointerDown
               : ev.type == SDL_FINGERUP ? T::PointerUp
                                         : T::PointerMove;
      if (ev.type == SDL_FINGERUP) m_finger = -1;
      out.push_back(InputEvent::Pointer(type, x, y));
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      InputEvent e;
      e.type = ev.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp;
      e.key = MapKey(ev.key.keysym.sym);
      e.keyCode = ev.key.keysym.sym;
      e.alt = (ev.key.keysym.mod & KMOD_ALT) != 0;
      e.repeat = ev.key.repeat != 0;
      out.push_back(e);
      break;
    }
    case SDL_TEXTINPUT:
      out.push_back(InputEvent::TypedText(ev.text.text));
      break;
    case SDL_CONTROLLERDEVICEADDED:
      OpenPad(ev.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      ClosePad(ev.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const PadButton button = MapPad(ev.cbutton.button);
      if (button != PadButton::None)
        out.push_back(InputEvent::PadPress(button, ev.type == SDL_CONTROLLERBUTTONDOWN));
      break;
    }
    case SDL_CONTROLLERAXISMOTION:
      Axis(ev.caxis.axis, ev.caxis.value, out);
      break;
    case SDL_WINDOWEVENT:
      if (ev.window.event == SDL_WINDOWEVENT_MOVED) NotePlacement();
      if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        NotePlacement();
        InputEvent e;
        e.type = T::Resized;
        e.x = static_cast<float>(m_renderer->OutputWidth());
        e.y = static_cast<float>(m_renderer->OutputHeight());
        out.push_back(e);
      }
      break;
    default:
      break;
  }
  return true;
}

bool SdlWindowBackend::PollEvents(std::vector<InputEvent>& out) {
  SDL_Event ev;
  const Uint32 now = SDL_GetTicks();
  while (SDL_PollEvent(&ev)) {
    const std::size_t first = out.size();
    if (!Translate(ev, out)) m_quit = true;
    // SDL stamps each event in its own milliseconds; carry it over to the frame clock, so a
    // touch counts from when it happened, not from the frame that handles it.
    const Uint32 age = now >= ev.common.timestamp ? now - ev.common.timestamp : 0;
    const double time = Time::UnscaledTime() - static_cast<double>(age) / 1000.0;
    for (std::size_t i = first; i < out.size(); ++i) out[i].time = time;
  }
  return !m_quit;
}

void SdlWindowBackend::StartTextInput(float x, float y, float w, float h) {
  // The rect comes in renderer pixels; the input method wants desktop units.
  int ww = 1, wh = 1;
  SDL_GetWindowSize(m_window, &ww, &wh);
  const float ow = static_cast<float>(std::max(1, m_renderer->OutputWidth()));
  const float oh = static_cast<float>(std::max(1, m_renderer->OutputHeight()));
  const float sx = static_cast<float>(ww) / ow, sy = static_cast<float>(wh) / oh;
  SDL_Rect r{static_cast<int>(x * sx), static_cast<int>(y * sy), static_cast<int>(w * sx),
             static_cast<int>(h * sy)};
  SDL_SetTextInputRect(&r);
  SDL_StartTextInput();
}

void SdlWindowBackend::StopTextInput() {
  SDL_StopTextInput();
}

bool SdlWindowBackend::IsTextInputActive() const {
  return SDL_IsTextInputActive() == SDL_TRUE;
}

}  // namespace engine
