// The real SDL2 window, renderer, fonts and event path. CTest runs this suite under
// `xvfb-run -a`; without a display it skips.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "engine/app/App.h"
#include "engine/platform/Input.h"
#include "engine/platform/SdlWindowBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Screen.h"
#include "engine/services/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// A 64 by 64 square filled edge to edge with one colour, so any pixel inside the drawn sprite can
// be sampled.
constexpr const char* kCyanSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">)"
    R"(<rect width="64" height="64" fill="#00ffff"/></svg>)";

struct Rgb {
  // Signed ints, so that CountNear can subtract channels without wrapping.
  int r, g, b;
};

// Pixels of a PNG written by the renderer.
class Picture {
 public:
  // Converts whatever format the PNG decodes to into 32-bit ARGB, the layout that At unpacks. If
  // loading or conversion fails, the surface stays null and Ok returns false.
  explicit Picture(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded) {
      m_surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(loaded);
    }
  }
  ~Picture() {
    if (m_surface) SDL_FreeSurface(m_surface);
  }
  // Must be checked before Width, Height or At, which all dereference the surface.
  bool Ok() const { return m_surface != nullptr; }
  int Width() const { return m_surface->w; }
  int Height() const { return m_surface->h; }
  // Does no bounds check, so the caller must stay within the picture.
  Rgb At(int x, int y) const {
    // The pitch is the row length in bytes and may include padding, so rows are stepped as bytes
    // and only then read as 32-bit pixels.
    auto* row = static_cast<const std::uint8_t*>(m_surface->pixels) + y * m_surface->pitch;
    std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
    return Rgb{static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
               static_cast<int>(p & 0xFF)};
  }
  // Pixels in a rect that are close to a colour.
  int CountNear(const SDL_Rect& r, Rgb c, int tolerance) const {
    // The right and bottom edges of the rect are excluded, and each channel must be within the
    // tolerance on its own.
    int n = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) {
        Rgb p = At(x, y);
        if (std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance &&
            std::abs(p.b - c.b) <= tolerance)
          ++n;
      }
    return n;
  }

 private:
  SDL_Surface* m_surface = nullptr;
};

class WindowTest : public ::testing::Test {
 protected:
  // Skips the test if no display variable is set, or if creating the window throws a
  // runtime_error. TearDown still runs after a skip, so it has to cope with a null window and app.
  void SetUp() override {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
    // Clears global state first, so that objects, time and input from an earlier test don't carry
    // over.
    SceneManager::Reset();
    Time::Reset();
    Input::Reset();
    try {
      WindowSettings settings;
      settings.title = "Vornel window test";
      // The second argument supplies asset bytes by path. It knows only Test/cyan and returns
      // nullopt for any other path.
      window = std::make_unique<SdlWindowBackend>(
          settings, [](std::string_view path) -> std::optional<std::vector<std::uint8_t>> {
            if (path != "Test/cyan") return std::nullopt;
            // Copies the SVG text without its terminating zero.
            return std::vector<std::uint8_t>(kCyanSvg, kCyanSvg + std::strlen(kCyanSvg));
          });
    } catch (const std::runtime_error& e) {
      GTEST_SKIP() << e.what();
    }
    // UiSystem keeps a raw pointer into the window, which TearDown clears before the window goes
    // away.
    UiSystem::SetRenderer(&window->Renderer());
    app = std::make_unique<App>(window.get(), &drawer);
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  }
  // The order matters: the app goes first because it was given raw pointers to the window and
  // drawer, and the renderer pointer is cleared before the window that owns the renderer is
  // destroyed.
  void TearDown() override {
    app.reset();
    SceneManager::Reset();
    UiSystem::SetRenderer(nullptr);
    window.reset();
    Input::Reset();
    Screen::Reset();
  }

  // Places a child by its bottom left corner in canvas units, with y pointing up. Anchors and
  // pivot are all set to (0, 0), so x and y are plain offsets from the parent's corner. At half
  // size, an element at y 200 with height 200 covers window rows 760 to 860.
  static GameObject* Element(GameObject* parent, const char* name, float x, float y, float w,
                             float h) {
    GameObject* go = GameObject::CreateUI(name, parent);
    RectTransform* rt = go->GetRectTransform();
    rt->SetAnchorMin({0.f, 0.f});
    rt->SetAnchorMax({0.f, 0.f});
    rt->SetPivot({0.f, 0.f});
    rt->SetAnchoredPosition({x, y});
    rt->SetSizeDelta({w, h});
    return go;
  }

  // Queues a left press and release at a point in window pixels, with y pointing down. SDL copies
  // the events into its queue, and they take effect only at the next Step.
  void Click(int x, int y) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      // Ties the event to the test's own window.
      e.button.windowID = SDL_GetWindowID(window->Native());
      // Marks a real mouse; SDL_TOUCH_MOUSEID here would mean an echo of a touch.
      e.button.which = 0;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = x;
      e.button.y = y;
      SDL_PushEvent(&e);
    }
  }

  // Declared before app, so that even default destruction, which runs in reverse, would destroy
  // the app first.
  std::unique_ptr<SdlWindowBackend> window;
  SceneDrawer drawer;
  std::unique_ptr<App> app;
};

TEST_F(WindowTest, DrawsTextsAndImagesAndClicksTheButton) {
  // The default window is 540×960: the 1080×1920 layout at half size.
  GameObject* canvas = GameObject::CreateUI("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>();
  Element(canvas, "Red", 100, 1500, 400, 200)->AddComponent<Image>().SetColor({1, 0, 0, 1});
  Element(canvas, "Cyan", 600, 1500, 200, 200)->AddComponent<Image>().SetSpritePath("Test/cyan");

  auto& cn = Element(canvas, "Chinese", 100, 1100, 880, 200)->AddComponent<Text>();
  cn.SetFont("Fonts/font_cn");
  cn.SetFontSize(80);
  cn.SetText("你好，世界");
  cn.SetColor({1, 1, 0, 1});
  auto& eu = Element(canvas, "English", 100, 800, 880, 200)->AddComponent<Text>();
  eu.SetFont("Fonts/font_eu");
  eu.SetFontSize(80);
  eu.SetText("Hello <color=#00ff00>world</color>");

  GameObject* buttonObject = Element(canvas, "Button", 300, 200, 480, 200);
  auto& face = buttonObject->AddComponent<Image>();
  face.SetColor({0, 0, 1, 1});
  auto& button = buttonObject->AddComponent<Button>();
  // Keeps the button from tinting its image, so the screenshot shows exactly the colours set here.
  button.useColorTint = false;
  int clicks = 0;
  // Captures locals by reference, so the listener must not fire after the test body ends.
  button.onClick.AddListener([&] {
    ++clicks;
    face.SetColor({1, 0, 1, 1});
  });

  // The first frame lays out the canvas before any click arrives.
  ASSERT_TRUE(app->Step());
  EXPECT_FLOAT_EQ(Screen::Width(), static_cast<float>(window->Renderer().OutputWidth()));
  // The button's centre in window pixels: (300 + 240) / 2, 960 - (200 + 100) / 2.
  Click(270, 810);
  // Press and release are both handled within this one step and count as a single click.
  ASSERT_TRUE(app->Step());
  EXPECT_EQ(clicks, 1);
  Click(20, 20);  // on nothing
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(app->Step());
  // The click on empty space must not reach the button.
  EXPECT_EQ(clicks, 1);
  // Unchanged texts are rendered once and kept.
  EXPECT_EQ(window->Renderer().CachedTextCount(), 2u);

  const auto shot = (std::filesystem::temp_directory_path() / "vornel_window_test.png").string();
  // The picture is saved to a file and read back, so the checks below see real rendered pixels.
  ASSERT_TRUE(window->Renderer().SaveScreenshot(shot));
  Picture pic(shot);
  ASSERT_TRUE(pic.Ok());
  ASSERT_EQ(pic.Width(), 540);
  ASSERT_EQ(pic.Height(), 960);
  auto at = [&](int x, int y) { return pic.At(x, y); };
  const Rgb red = at(150, 160);  // Red: x 50..250, y 960-850=110..210
  EXPECT_GT(red.r, 240);
  EXPECT_LT(red.g + red.b, 20);
  const Rgb cyan = at(350, 160);  // the SVG sprite: x 300..400
  EXPECT_LT(cyan.r, 20);
  // Green and blue together reach at most 510, so this allows a small rounding loss.
  EXPECT_GT(cyan.g + cyan.b, 480);
  const Rgb pressed = at(270, 810);  // clicked: magenta
  // The listener's colour change must have reached the screen, not just the counter.
  EXPECT_GT(pressed.r, 240);
  EXPECT_GT(pressed.b, 240);
  EXPECT_LT(pressed.g, 20);
  const Rgb background = at(5, 5);
  EXPECT_LT(background.r + background.g + background.b, 20);

  // Text pixels are present inside the text rects and in the text's colours.
  const SDL_Rect cnRect{50, 960 - 650, 440, 100};  // y 1100..1300 -> 310..410
  const SDL_Rect euRect{50, 960 - 500, 440, 100};  // y 800..1000 -> 460..560
  // The tolerance and the low counts allow for smoothed glyph edges and differences in font
  // rendering.
  EXPECT_GT(pic.CountNear(cnRect, {255, 255, 0}, 60), 200);
  // No colour was set on this text, so the part outside the tag must appear in the default white.
  EXPECT_GT(pic.CountNear(euRect, {255, 255, 255}, 60), 100);
  EXPECT_GT(pic.CountNear(euRect, {0, 255, 0}, 60), 100);
  // ...and nowhere else in the band between them.
  EXPECT_EQ(pic.CountNear(SDL_Rect{50, 420, 440, 30}, {255, 255, 0}, 60), 0);
}

TEST_F(WindowTest, MouseAndTouchAreOnePointerAndASecondFingerIsIgnored) {
  std::vector<InputEvent> out;
  // Calls Translate directly instead of using the SDL queue, so events are converted one by one
  // and out collects the results.
  auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    window->Translate(e, out);
  };
  auto mouse = [&](Uint32 type, Uint32 which, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    window->Translate(e, out);
  };
  // The first finger down takes the pointer and holds it until it lifts. Until then, only its own
  // motion and release come through.
  finger(SDL_FINGERDOWN, 1, 0.5f, 0.25f);
  finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f);                 // second finger: multi-touch is off
  mouse(SDL_MOUSEBUTTONDOWN, 0, SDL_BUTTON_LEFT, 5, 5);  // the finger owns the pointer
  finger(SDL_FINGERMOTION, 2, 0.2f, 0.2f);
  finger(SDL_FINGERMOTION, 1, 0.5f, 0.5f);
  // Lifting the ignored finger must not release the pointer held by the first.
  finger(SDL_FINGERUP, 2, 0.2f, 0.2f);
  finger(SDL_FINGERUP, 1, 0.5f, 0.5f);
  mouse(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, SDL_BUTTON_LEFT, 9, 9);  // touch echo
  // Only the left button acts as the pointer, so this adds nothing to out.
  mouse(SDL_MOUSEBUTTONDOWN, 0, SDL_BUTTON_RIGHT, 9, 9);
  mouse(SDL_MOUSEBUTTONDOWN, 0, SDL_BUTTON_LEFT, 100, 200);
  mouse(SDL_MOUSEBUTTONUP, 0, SDL_BUTTON_LEFT, 110, 210);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // The character takes three bytes in UTF-8 plus the terminator, well within SDL's fixed text
  // buffer.
  std::strcpy(text.text.text, "剑");
  window->Translate(text, out);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // Quit makes Translate return false, but the event is still appended to out.
  EXPECT_FALSE(window->Translate(quit, out));

  using T = InputEvent::Type;
  std::vector<T> types;
  for (const auto& e : out) types.push_back(e.type);
  // The first three come from finger 1 and the next two from the left mouse button; the dropped
  // inputs leave no trace.
  EXPECT_EQ(types, (std::vector<T>{T::PointerDown, T::PointerMove, T::PointerUp, T::PointerDown,
                                   T::PointerUp, T::TextInput, T::Quit}));
  // Touch positions arrive as fractions: 0.5 * 540 = 270 and 0.25 * 960 = 240. Mouse positions are
  // already in pixels and pass through unchanged.
  EXPECT_FLOAT_EQ(out[0].x, 270.f);  // fractions of the 540×960 output
  EXPECT_FLOAT_EQ(out[0].y, 240.f);
  EXPECT_FLOAT_EQ(out[3].x, 100.f);
  EXPECT_EQ(out[5].Text(), "剑");
}

TEST_F(WindowTest, AnArrowKeyShowsAGoldRimAroundTheFocusedControlAndAClickHidesIt) {
  GameObject* canvas = GameObject::CreateUI("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>();
  GameObject* b = Element(canvas, "Button", 300, 800, 480, 200);
  b->AddComponent<Image>().SetColor({0, 0, 1, 1});
  b->AddComponent<Button>();
  ASSERT_TRUE(app->Step());
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_DOWN;
  SDL_PushEvent(&key);
  // Several frames, so that the key press is handled and the rim is drawn before the screenshot.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(app->Step());
  const auto shot = (std::filesystem::temp_directory_path() / "vornel_window_focus.png").string();
  // In window pixels the button spans x 150..390, y 460..560; the rim lies a few pixels out.
  const SDL_Rect above{150, 448, 240, 10};
  const SDL_Rect inside{170, 480, 200, 60};
  const Rgb gold{255, 219, 115};
  {
    ASSERT_TRUE(window->Renderer().SaveScreenshot(shot));
    Picture pic(shot);
    ASSERT_TRUE(pic.Ok());
    // The strip is 240 by 10 pixels, so more than two full rows' worth must be gold. This leaves
    // room for the rim's exact thickness and offset.
    EXPECT_GT(pic.CountNear(above, gold, 50), 240 * 2);
    EXPECT_EQ(pic.CountNear(inside, gold, 50), 0);  // the control itself stays as it is
  }
  // Lands outside the button, so the rim goes away without the control being clicked.
  Click(20, 20);
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(app->Step());
  // Overwrites the same file; the earlier Picture had already loaded its pixels into memory.
  ASSERT_TRUE(window->Renderer().SaveScreenshot(shot));
  Picture pic(shot);
  ASSERT_TRUE(pic.Ok());
  EXPECT_EQ(pic.CountNear(above, gold, 50), 0);
}

TEST_F(WindowTest, PadButtonsArriveAsPadEventsAndTheStickAndTriggersAsButtons) {
  std::vector<InputEvent> out;
  auto button = [&](Uint32 type, Uint8 b) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = b;
    window->Translate(e, out);
  };
  // Axis values run from -32768 to 32767, and up is negative on the vertical stick axis.
  auto axis = [&](Uint8 a, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = a;
    e.caxis.value = value;
    window->Translate(e, out);
  };
  button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A);
  button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A);
  button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
  axis(SDL_CONTROLLER_AXIS_LEFTY, -8000);   // a light touch: nothing
  axis(SDL_CONTROLLER_AXIS_LEFTY, -20000);  // pushed up: the d-pad's up
  // Weaker than the push that pressed it but still held, so no release may appear here.
  axis(SDL_CONTROLLER_AXIS_LEFTY, -12000);  // easing off, still held
  axis(SDL_CONTROLLER_AXIS_LEFTY, 0);       // let go
  axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000);
  // A further pull on a held trigger must not send a second press.
  axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 31000);
  axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 2000);
  using T = InputEvent::Type;
  // Ten inputs give seven events. LeftShoulder has no PadUp because its release is never sent.
  const std::vector<std::pair<T, PadButton>> expected = {
      {T::PadDown, PadButton::A},           {T::PadUp, PadButton::A},
      {T::PadDown, PadButton::LeftShoulder}, {T::PadDown, PadButton::DPadUp},
      {T::PadUp, PadButton::DPadUp},        {T::PadDown, PadButton::RightTrigger},
      {T::PadUp, PadButton::RightTrigger}};
  std::vector<std::pair<T, PadButton>> got;
  for (const InputEvent& e : out) got.emplace_back(e.type, e.pad);
  EXPECT_EQ(got, expected);
  window->Rumble(0.5f, 0.5f, 100);  // no pad: nothing to shake, nothing breaks
}

TEST_F(WindowTest, FillsMaterialsAndWorldSprites) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  auto& camera = cam->AddComponent<Camera>();
  // Half the visible height in world units: 960 / (2 * 4.8) = 100 pixels per unit.
  camera.orthographicSize = 4.8f;  // 100 px per unit in a 960 px window
  camera.backgroundColor = {0.f, 0.f, 0.2f, 1.f};
  GameObject* hero = GameObject::Create("Hero");
  // World z runs across the screen here and y runs up it, which is why -1.5 in z moves the sprite
  // left.
  hero->GetTransform().SetLocalPosition({0.f, -3.f, -1.5f});  // 150 px left, 300 px down
  auto& sprite = hero->AddComponent<SpriteRenderer>();
  sprite.SetSpritePath("Test/cyan");  // 64 px at 100 px per unit: 64 px on screen
  // Doubles y and z, the two axes seen on screen; x is the depth axis and stays at 1.
  hero->GetTransform().SetLocalScale({1.f, 2.f, 2.f});

  GameObject* canvas = GameObject::CreateUI("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>();
  auto& timer = Element(canvas, "Timer", 100, 1400, 400, 400)->AddComponent<Image>();
  timer.SetSpritePath("Test/cyan");
  timer.type = Image::Type::Filled;
  timer.fillMethod = FillMethod::Radial360;
  timer.fillOrigin = 2;  // from the top, clockwise: a quarter is the upper-right quadrant
  timer.SetFillAmount(0.25f);
  auto& bar = Element(canvas, "Bar", 600, 1400, 400, 100)->AddComponent<Image>();
  bar.SetColor({1, 0, 0, 1});
  bar.type = Image::Type::Filled;
  bar.SetFillAmount(0.5f);  // horizontal from the left
  auto& grey = Element(canvas, "Grey", 600, 1600, 200, 200)->AddComponent<Image>();
  grey.SetSpritePath("Test/cyan");
  grey.SetMaterial(ImageMaterial::Gray);

  ASSERT_TRUE(app->Step());
  const auto shot = (std::filesystem::temp_directory_path() / "vornel_window_fills.png").string();
  ASSERT_TRUE(window->Renderer().SaveScreenshot(shot));
  Picture pic(shot);
  ASSERT_TRUE(pic.Ok());
  // Loose limits that accept rounding and filtering but reject the dark background.
  auto isCyan = [](Rgb p) { return p.r < 30 && p.g > 220 && p.b > 220; };
  // Timer: window x 50..250, y 60..260, centre (150, 160).
  EXPECT_TRUE(isCyan(pic.At(200, 110)));   // upper right: filled
  EXPECT_FALSE(isCyan(pic.At(100, 110)));  // upper left
  EXPECT_FALSE(isCyan(pic.At(200, 210)));  // lower right
  // Bar: window x 300..500, y 210..260; the left half only.
  EXPECT_GT(pic.At(350, 235).r, 240);
  EXPECT_LT(pic.At(450, 235).r, 20);
  // Grey copy of cyan: equal channels, luma of (0, 255, 255) = 178.
  const Rgb g = pic.At(350, 140);
  // The standard luma weights give 0.587 * 255 + 0.114 * 255, about 178.8, and the tolerance
  // covers rounding.
  EXPECT_NEAR(g.r, 178, 3);
  EXPECT_EQ(g.r, g.g);
  EXPECT_EQ(g.g, g.b);
  // The world sprite, scaled 2×: 128 px square centred at (270 - 150, 480 + 300).
  EXPECT_TRUE(isCyan(pic.At(120, 780)));
  // The square covers x 56 to 184 and y 716 to 844, so this point is just inside its corner and
  // the next one just outside its left edge.
  EXPECT_TRUE(isCyan(pic.At(60, 720)));
  EXPECT_FALSE(isCyan(pic.At(40, 780)));
  const Rgb bg = pic.At(270, 600);  // the camera's background
  // 0.2 * 255 = 51.
  EXPECT_NEAR(bg.b, 51, 2);
  EXPECT_LT(bg.r, 5);
}

}  // namespace
}  // namespace engine
