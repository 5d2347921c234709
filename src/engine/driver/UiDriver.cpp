/*
 * Plays the part of a user: it finds objects by path, works out a screen point where a finger
 * would reach them, injects input events and steps the app frame by frame. PointOf and Reachable
 * come before the path-based taps, holds, drags and typing, so a hidden or covered control fails
 * before input is sent to it. Failures go through Fail, which stores the reason and puts m_action
 * in front while one is set. Durations are counted in fixed frames, not wall-clock time, and Step
 * is the one place that advances them and notices a game that failed or quit.
 */
#include "engine/driver/UiDriver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/app/App.h"
#include "engine/driver/ObjectPath.h"
#include "engine/platform/IWindowBackend.h"
#include "engine/render/IRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/services/Screen.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/IPassThroughView.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Pointer moves between the press and the release of a drag, one a frame.
constexpr int kDragFrames = 6;

std::string Point(Vec2 p) {
  return "(" + std::to_string(static_cast<int>(std::lround(p.x))) + ", " +
         std::to_string(static_cast<int>(std::lround(p.y))) + ")";
}

// One component that lets the pointer through is enough for the whole object, whatever its other
// components are.
bool PassesThrough(const GameObject& o) {
  for (const auto& c : o.Components()) {
    if (auto* view = dynamic_cast<const IPassThroughView*>(c.get()); view && view->PassesThrough())
      return true;
  }
  return false;
}

bool IsSelfOrBelow(const GameObject* o, const GameObject& target) {
  for (; o != nullptr; o = o->Parent()) {
    if (o == &target) return true;
  }
  return false;
}

// The scale from canvas units to screen pixels at `o`: the outermost screen element's scale.
Vec2 CanvasScale(const GameObject& o) {
  // Each RectTransform met on the way up replaces the last, so the one nearest the root is left.
  const RectTransform* top = nullptr;
  for (const GameObject* p = &o; p != nullptr; p = p->Parent()) {
    if (const RectTransform* rt = p->GetRectTransform()) top = rt;
  }
  if (top == nullptr) return {1.f, 1.f};
  const Vec2 s = top->ScreenScale();
  // A zero scale would cancel the drag on that axis, so it counts as 1.
  return {s.x != 0.f ? s.x : 1.f, s.y != 0.f ? s.y : 1.f};
}

}  // namespace

UiDriver::UiDriver(App& app) : m_app(app) {}

bool UiDriver::Fail(std::string message) {
  m_reason = std::move(message);
  // m_reason stays without the action, so WaitFor and TapWhile can build a longer message from it
  // and still get the prefix once. Action "tap A" with reason "A is not active" reads "tap A: A is
  // not active".
  m_error = m_action.empty() ? m_reason : m_action + ": " + m_reason;
  return false;
}

bool UiDriver::Step() {
  const auto started = std::chrono::steady_clock::now();
  const bool running = m_app.Step();
  // Time grows by the fixed frame length whatever the frame really took, so a timeout covers the
  // same number of frames on a fast and a slow machine.
  m_elapsedMs += static_cast<double>(m_app.FixedFrameTime()) * 1000.0;
  // Failure is tested before quitting, so a game that stopped because it failed is reported with
  // its own message.
  if (m_app.Failed()) return Fail("the game failed: " + m_app.FailureMessage());
  if (!running) return Fail("the game quit");
  if (m_pacing) {
    const auto target = std::chrono::duration<float>(m_app.FixedFrameTime());
    const auto spent = std::chrono::steady_clock::now() - started;
    // Only the rest of the frame is slept; a frame that already took longer is not made up for
    // later.
    if (spent < target) std::this_thread::sleep_for(target - spent);
  }
  return true;
}

int UiDriver::FramesFor(int ms) const {
  // Zero or less needs no frame, and anything above takes at least one. At 1/60 s a frame is about
  // 16.67 ms, so 10 ms gives 1 frame and 40 ms gives 2.4, rounded up to 3.
  if (ms <= 0) return 0;
  const double frameMs = static_cast<double>(m_app.FixedFrameTime()) * 1000.0;
  // A hair under a whole frame counts as one: 1000 ms at 1/60 s is 60 frames, not 61.
  return std::max(1, static_cast<int>(std::ceil(ms / frameMs - 1e-6)));
}

bool UiDriver::Frames(int frames) {
  for (int i = 0; i < frames; ++i) {
    if (!Step()) return false;
  }
  return true;
}

void UiDriver::Pointer(InputEvent::Type type, Vec2 point) {
  // The driver's points count y from the opposite edge to the injected event, so y is flipped: on
  // a screen 720 high, 100 is sent as 620.
  m_app.Inject(InputEvent::Pointer(type, point.x, Screen::Height() - point.y));
}

GameObject* UiDriver::Find(std::string_view path) const {
  return ObjectPath::Find(path);
}

bool UiDriver::IsActive(std::string_view path) const {
  GameObject* o = ObjectPath::Find(path);
  return o != nullptr && o->ActiveInHierarchy();
}

std::optional<Vec2> UiDriver::Reachable(const GameObject& target, std::string_view path) {
  const RectTransform* rt = target.GetRectTransform();
  if (rt == nullptr) {
    Fail(std::string(path) + " is not a screen element (it has no RectTransform)");
    return std::nullopt;
  }
  // Root canvases follow the screen size only when laid out; do it now, as the ray cast will.
  UiSystem::PrepareCanvases();
  const Rect r = rt->ScreenRect();
  const Vec2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  const Vec2 screen = Screen::Size();
  // The far edges are outside: on a screen 1280 wide, x 1279.5 passes and 1280 does not.
  if (centre.x < 0.f || centre.y < 0.f || centre.x >= screen.x || centre.y >= screen.y) {
    Fail(std::string(path) + " is outside the screen: its centre is at " + Point(centre) +
         " on a " + std::to_string(static_cast<int>(screen.x)) + "x" +
         std::to_string(static_cast<int>(screen.y)) + " screen");
    return std::nullopt;
  }
  std::vector<RaycastResult> hits;
  UiSystem::RaycastAll(centre, hits);
  for (const RaycastResult& hit : hits) {
    // The first hit that does not let the pointer through decides the result, so objects further
    // down the list are not looked at.
    if (hit.gameObject == nullptr || PassesThrough(*hit.gameObject)) continue;
    // A hit on something inside the target counts as a hit on the target.
    if (IsSelfOrBelow(hit.gameObject, target)) return centre;
    // What the control lies on, when a tap there goes where a tap on the control would (a
    // label inside its button): a finger there touches it.
    if (IsSelfOrBelow(&target, *hit.gameObject) &&
        ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit.gameObject) ==
            ExecuteEvents::GetEventHandler<IPointerClickHandler>(const_cast<GameObject*>(&target)))
      return centre;
    Fail(std::string(path) + " is covered at " + Point(centre) + " by " +
         ObjectPath::Of(*hit.gameObject));
    return std::nullopt;
  }
  // Reached when the ray cast hit nothing, or only objects that let the pointer through.
  Fail("nothing at " + Point(centre) + " catches the pointer (is " + std::string(path) +
       " drawn and a raycast target?)");
  return std::nullopt;
}

std::optional<Vec2> UiDriver::PointOf(std::string_view path) {
  const ObjectPath::Lookup found = ObjectPath::Resolve(path);
  if (found.object == nullptr) {
    Fail("no such object" + (found.reached.empty()
                                 ? std::string(" (no object is named like its first step)")
                                 : " (found up to " + found.reached + ")"));
    return std::nullopt;
  }
  // Tested apart from a missing object so the message tells which of the two it was.
  if (!found.object->ActiveInHierarchy()) {
    Fail(std::string(path) + " is not active");
    return std::nullopt;
  }
  return Reachable(*found.object, path);
}

bool UiDriver::TapAt(Vec2 point) {
  Pointer(InputEvent::Type::PointerDown, point);
  // The press gets a frame of its own, so the app sees it before the release is injected.
  if (!Step()) return false;
  Pointer(InputEvent::Type::PointerUp, point);
  return Step();
}

bool UiDriver::HoldAt(Vec2 point, int ms) {
  Pointer(InputEvent::Type::PointerDown, point);
  if (!Step()) return false;
  // The press frame counts towards the hold.
  if (!Frames(std::max(0, FramesFor(ms) - 1))) return false;
  Pointer(InputEvent::Type::PointerUp, point);
  return Step();
}

bool UiDriver::Tap(std::string_view path) {
  m_action = "tap " + std::string(path);
  const auto point = PointOf(path);
  const bool ok = point && TapAt(*point);
  // Clearing the action keeps it out of later messages; m_error was already put together by Fail
  // and keeps it.
  m_action.clear();
  return ok;
}

bool UiDriver::TapWhile(std::string_view path, int timeoutMs) {
  m_action = "tap-while " + std::string(path);
  const ObjectPath::Lookup found = ObjectPath::Resolve(path);
  bool ok = false;
  if (found.object == nullptr) {
    Fail("no such object" + (found.reached.empty()
                                 ? std::string(" (no object is named like its first step)")
                                 : " (found up to " + found.reached + ")"));
  } else {
    // The deadline is in game time and is tested between rounds, so a round that has begun may run
    // past it.
    const double end = m_elapsedMs + std::max(0, timeoutMs);
    std::string lastProblem;
    bool running = true;
    while (running && IsActive(path) && m_elapsedMs < end) {
      // The point is worked out anew each round, so a control that moves is followed.
      if (const auto point = PointOf(path)) {
        running = TapAt(*point);
        // The press and the release took a frame each.
        if (running && IsActive(path))
          running = Frames(std::max(0, FramesFor(kTapWhileEveryMs) - 2));
      } else {
        // m_reason is copied rather than m_error, because the final message gets the action in
        // front again.
        lastProblem = m_reason;
        running = Step();  // covered or away for now: a finger waits for it
      }
    }
    ok = running && !IsActive(path);
    // When the app stopped, Step has already stored why, and a timeout message would hide it.
    if (running && !ok) {
      Fail("still active after " + std::to_string(timeoutMs) + " ms of tapping" +
           (lastProblem.empty() ? std::string() : " (last: " + lastProblem + ")"));
    }
  }
  m_action.clear();
  return ok;
}

bool UiDriver::Hold(std::string_view path, int ms) {
  m_action = "hold " + std::string(path);
  bool ok = false;
  // Checked before the path is resolved, so a negative time sends no input.
  if (ms < 0)
    Fail("the time must be 0 ms or more, got " + std::to_string(ms));
  else if (const auto point = PointOf(path))
    ok = HoldAt(*point, ms);
  m_action.clear();
  return ok;
}

bool UiDriver::DragBetween(Vec2 from, Vec2 to) {
  Pointer(InputEvent::Type::PointerDown, from);
  if (!Step()) return false;
  // Starting at 1 skips a move to the pressed point, and the last step is 6/6, so the pointer is
  // at the end point before the release.
  for (int i = 1; i <= kDragFrames; ++i) {
    Pointer(InputEvent::Type::PointerMove,
            Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(kDragFrames)));
    if (!Step()) return false;
  }
  Pointer(InputEvent::Type::PointerUp, to);
  return Step();
}

bool UiDriver::Drag(std::string_view path, Vec2 by) {
  m_action = "drag " + std::string(path);
  bool ok = false;
  if (const auto from = PointOf(path)) {
    // The distance is given in canvas units while the pointer moves in pixels: 100 units at scale
    // 0.5 become 50 pixels. No frame has run since PointOf, so the path still resolves and Find is
    // not null.
    const Vec2 scale = CanvasScale(*ObjectPath::Find(path));
    ok = DragBetween(*from, *from + by.Scale(scale));
  }
  m_action.clear();
  return ok;
}

bool UiDriver::DragTo(std::string_view path, std::string_view toPath) {
  m_action = "drag " + std::string(path) + " to " + std::string(toPath);
  bool ok = false;
  if (const auto from = PointOf(path)) {
    // The end is looked up before the press, so a wrong name leaves no half-done drag. It needs a
    // RectTransform but may be inactive, covered or off the screen, as only its centre is used.
    const ObjectPath::Lookup end = ObjectPath::Resolve(toPath);
    const RectTransform* rt = end.object ? end.object->GetRectTransform() : nullptr;
    if (end.object == nullptr) {
      Fail("no such object " + std::string(toPath) +
           (end.reached.empty() ? std::string() : " (found up to " + end.reached + ")"));
    } else if (rt == nullptr) {
      Fail(std::string(toPath) + " is not a screen element");
    } else {
      // Canvases are laid out again so that the end rectangle is measured at the current screen
      // size.
      UiSystem::PrepareCanvases();
      const Rect r = rt->ScreenRect();
      ok = DragBetween(*from, {r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    }
  }
  m_action.clear();
  return ok;
}

bool UiDriver::Type(std::string_view path, std::string_view text) {
  m_action = "type into " + std::string(path);
  bool ok = false;
  if (const auto point = PointOf(path); point && TapAt(*point)) {
    // Typed text arrives in pieces of at most 31 bytes, cut between characters.
    while (!text.empty()) {
      // The cut moves back while the byte after it continues a UTF-8 character. If a two-byte
      // character starts at byte 30, n drops from 31 to 30 and the character goes whole into the
      // next piece.
      std::size_t n = std::min<std::size_t>(text.size(), 31);
      while (n < text.size() && n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
      m_app.Inject(InputEvent::TypedText(text.substr(0, n)));
      text.remove_prefix(n);
    }
    // The pieces are all injected before this one frame, in their order in the text. Empty text
    // still runs the frame.
    ok = Step();
  }
  m_action.clear();
  return ok;
}

bool UiDriver::PressKey(Key key, bool alt) {
  m_app.Inject(InputEvent::KeyPress(key, true, alt));
  if (!Step()) return false;
  // The release repeats alt, so both events describe the same key combination.
  m_app.Inject(InputEvent::KeyPress(key, false, alt));
  return Step();
}

bool UiDriver::PressAndRelease(const InputEvent& down, const InputEvent& up, int ms) {
  // No action is set by the key and pad callers here, so this message stands without a prefix.
  if (ms < 0) return Fail("the time must be 0 ms or more, got " + std::to_string(ms));
  m_app.Inject(down);
  if (!Step()) return false;
  if (!Frames(std::max(0, FramesFor(ms) - 1))) return false;  // the press frame counts
  // Sent only after the held frames went through; if the app stops during the hold, no release
  // follows.
  m_app.Inject(up);
  return Step();
}

bool UiDriver::PressKeyCode(std::int32_t code, int ms, bool alt) {
  InputEvent down = InputEvent::KeyCodePress(code, true);
  InputEvent up = InputEvent::KeyCodePress(code, false);
  // KeyCodePress is given no alt, so the flag is set on both events before they are sent.
  down.alt = up.alt = alt;
  return PressAndRelease(down, up, ms);
}

bool UiDriver::PressPad(PadButton button, int ms) {
  return PressAndRelease(InputEvent::PadPress(button, true), InputEvent::PadPress(button, false),
                         ms);
}

bool UiDriver::Wait(int ms) {
  if (ms < 0) return Fail("wait: the time must be 0 ms or more, got " + std::to_string(ms));
  // Wait 0 succeeds without running a frame.
  return Frames(FramesFor(ms));
}

bool UiDriver::WaitUntil(const std::function<bool()>& done, int timeoutMs, std::string_view what) {
  const int frames = FramesFor(std::max(0, timeoutMs));
  // The condition is tested before the first frame and again after the last, so 3 frames mean up
  // to 4 tests. A timeout of 0 tests once and runs no frame.
  for (int i = 0;; ++i) {
    if (done()) return true;
    if (i >= frames) break;
    if (!Step()) return false;
  }
  return Fail("timed out after " + std::to_string(timeoutMs) + " ms waiting for " +
              std::string(what));
}

bool UiDriver::WaitFor(std::string_view path, int timeoutMs) {
  m_action = "wait-for " + std::string(path);
  const bool ok = WaitUntil([&] { return IsActive(path); }, timeoutMs, "it to be active");
  // Details are added only after a real timeout; for a game that failed or quit, the reason from
  // Step is kept.
  if (!ok && m_app.Failed() == false && !m_app.QuitRequested()) {
    const ObjectPath::Lookup found = ObjectPath::Resolve(path);
    // When not even the first step exists, neither branch applies and the plain timeout message
    // stays.
    if (found.object == nullptr && !found.reached.empty())
      Fail(m_reason + " (found up to " + found.reached + ")");
    else if (found.object != nullptr)
      Fail(m_reason + " (it exists but is inactive)");
  }
  m_action.clear();
  return ok;
}

bool UiDriver::ResizeWindow(int width, int height) {
  m_action = "resize " + std::to_string(width) + " " + std::to_string(height);
  bool ok = false;
  IWindowBackend* window = m_app.Window();
  if (window == nullptr) {
    Fail("there is no window");
  } else if (width < 1 || height < 1) {
    // Besides being no usable size, a height of 0 would divide by zero in the shape below.
    Fail("a window needs a size of at least 1 x 1");
  } else {
    window->Resize(width, height);
    IRenderer& renderer = window->Renderer();
    // The renderer may have more pixels than desktop units (high density): compare shapes.
    const double wanted = static_cast<double>(width) / height;
    ok = WaitUntil(
        [&] {
          const double w = renderer.OutputWidth(), h = renderer.OutputHeight();
          // A height of 0 is ruled out before dividing. Screen must report the renderer's size as
          // well, so the wait lasts until the engine has taken it over. A request for 1600 x 900
          // is met by 3200 x 1800 pixels, both about 1.78.
          return h > 0 && std::abs(w / h - wanted) < 0.01 && Screen::WindowSize().x == w &&
                 Screen::WindowSize().y == h;
        },
        1000, "the window to take the size");
    ok = ok && Step();  // one frame laid out and drawn at the new size
  }
  m_action.clear();
  return ok;
}

bool UiDriver::Shot(const std::filesystem::path& file) {
  m_action = "shot " + file.string();
  bool ok = false;
  IWindowBackend* window = m_app.Window();
  if (window == nullptr) {
    Fail("there is no window to take it from");
  } else {
    std::error_code ec;
    // With an error code the call does not throw when the folder cannot be made; the result is
    // judged by SaveScreenshot alone.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    ok = window->Renderer().SaveScreenshot(file.string());
    if (!ok) Fail("it could not be written (a headless run draws no pixels; see the log)");
  }
  m_action.clear();
  return ok;
}

}  // namespace engine
