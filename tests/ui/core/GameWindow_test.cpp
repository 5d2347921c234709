// The real SDL2 window with the game's screens, resized the way a player drags its corner.
// CTest runs this suite under `xvfb-run -a`; without a display it skips.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "Picture.h"
#include "engine/driver/UiDriver.h"
#include "engine/platform/SdlWindowBackend.h"
#include "engine/scene/RectTransform.h"
#include "engine/services/Screen.h"
#include "engine/services/TempDataDir.h"
#include "engine/ui/Graphic.h"
#include "ui/UiWorld.h"
#include "ui/screens/TranLanUI.h"

namespace vornel::test {
namespace {

namespace fs = std::filesystem;

// Cannot overlap with Gold: this needs green below 80, Gold needs it above 130. A pixel of (120,
// 40, 30) counts as red, (200, 160, 60) as gold.
bool Red(int r, int g, int b) {
  return r > 100 && g < 80 && b < 80;
}
bool Gold(int r, int g, int b) {
  return r > 170 && g > 130 && b < 150;
}

// The order matters: index + 1 is the LanguageType value a button must choose, so Btn_cn gives 1
// and Btn_jp gives 5.
constexpr const char* kButtons[] = {"Btn_cn", "Btn_en", "Btn_tcn", "Btn_gcn", "Btn_jp"};

// Swaps the base fixture's null window for a real one: windowApp runs the same scene and UIManager
// over SDL, and the base's own app is not stepped here.
class GameWindowTest : public UiWorld {
 public:
  void SetUp() override {
    // A skip here still leads to TearDown, which therefore has to cope with pointers that were
    // never filled.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
    try {
      engine::WindowSettings settings;
      settings.title = "Vornel window test";
      sdl = std::make_unique<engine::SdlWindowBackend>(settings);
    } catch (const std::runtime_error& e) {
      GTEST_SKIP() << e.what();
    }
    engine::Screen::SetWidestAspect(UIManager::kWidestAspect);
    // Replaces the null window's renderer that the base constructor installed.
    engine::UiSystem::SetRenderer(&sdl->Renderer());
    windowApp = std::make_unique<engine::App>(sdl.get(), &drawer);
    // Fixed steps of 1/60 s make the animation time depend on the number of frames, not on the
    // speed of the machine.
    windowApp->SetFixedFrameTime(1.f / 60.f);
    driver = std::make_unique<engine::UiDriver>(*windowApp);
    TranLanUI::SetHooks({.guideStep = [] { return 1; }});  // the choice only
  }
  void TearDown() override {
    TranLanUI::SetHooks({});
    engine::Screen::SetWidestAspect(0.f);
    // The order follows who refers to whom: the driver uses the app, and the app uses the SDL
    // backend. Screens and scene go before the renderer is detached and its window closed.
    driver.reset();
    UIManager::ResetInstance();
    engine::SceneManager::Reset();
    windowApp.reset();
    engine::UiSystem::SetRenderer(nullptr);
    sdl.reset();
  }

  // Queues one half of a left click at window pixels, y down, which is what InWindow returns. SDL
  // copies the event, so the local may go out of scope; the game sees it when a later frame reads
  // the queue.
  void Press(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(sdl->Native());
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }

  std::unique_ptr<engine::SdlWindowBackend> sdl;
  std::unique_ptr<engine::App> windowApp;
  std::unique_ptr<engine::UiDriver> driver;
};

TEST_F(GameWindowTest, TheLanguageScreenIsWholeAndEachButtonTakesATapAtEveryWindowShape) {
  engine::testing::TempDataDir temp;
  // Landscape, square, and a window narrower than the 1080×1920 design (400/900 is about 0.44
  // against 0.56).
  const struct { int w, h; } shapes[] = {{1280, 720}, {900, 900}, {400, 900}};
  for (const auto& shape : shapes) {
    const std::string name = std::to_string(shape.w) + "x" + std::to_string(shape.h);
    SCOPED_TRACE(name);
    ASSERT_TRUE(driver->ResizeWindow(shape.w, shape.h)) << driver->Error();
    // The renderer's real output has to have changed too, or the picture would be checked against
    // the wrong shape.
    ASSERT_EQ(sdl->Renderer().OutputWidth(), shape.w);
    ASSERT_NE(ui().OpenUI<TranLanUI>(), nullptr);
    // Gives the screen time to finish appearing before its colours are counted.
    ASSERT_TRUE(driver->Wait(300));
    const fs::path shot = temp.Dir() / (name + ".png");
    ASSERT_TRUE(driver->Shot(shot)) << driver->Error();
    Picture picture(shot);
    ASSERT_TRUE(picture.Ok());
    ASSERT_EQ(picture.Width(), shape.w);
    ASSERT_EQ(picture.Height(), shape.h);

    engine::GameObject* title = driver->Find("TranLanUI/Frame/Panel/Title");
    ASSERT_NE(title, nullptr);
    const SDL_Rect t = InWindow(title);
    EXPECT_TRUE(t.x >= 0 && t.y >= 0 && t.x + t.w <= shape.w && t.y + t.h <= shape.h);
    EXPECT_GT(picture.Count(t, Gold), 20) << "the gold title is drawn where it is";

    for (std::size_t i = 0; i < std::size(kButtons); ++i) {
      const std::string path = std::string("TranLanUI/Frame/Panel/") + kButtons[i];
      engine::GameObject* button = driver->Find(path);
      ASSERT_NE(button, nullptr) << path;
      const SDL_Rect b = InWindow(button);
      EXPECT_TRUE(b.x >= 0 && b.y >= 0 && b.x + b.w <= shape.w && b.y + b.h <= shape.h) << path;
      // A third leaves room for the label and the edges: a 90×30 button needs more than 900 red
      // pixels out of 2700.
      EXPECT_GT(picture.Count(b, Red), b.w * b.h / 3) << path << ": its red face is drawn there";
    }
    // A tap on each centre, as SDL delivers a mouse click in window pixels, chooses that
    // button's language.
    for (std::size_t i = 0; i < std::size(kButtons); ++i) {
      // The first button uses the screen already opened for the picture; later rounds open it
      // again after the previous choice.
      if (i > 0) {
        ASSERT_NE(ui().OpenUI<TranLanUI>(), nullptr);
        ASSERT_TRUE(driver->Wait(300));
      }
      // Starts from a language other than the expected one, so the check cannot pass without the
      // tap: Btn_cn starts from en, the others from cn.
      TextManager::SetLanguageType(i == 0 ? LanguageType::en : LanguageType::cn);
      const SDL_Rect b =
          InWindow(driver->Find(std::string("TranLanUI/Frame/Panel/") + kButtons[i]));
      Press(SDL_MOUSEBUTTONDOWN, b.x + b.w / 2, b.y + b.h / 2);
      // A frame between press and release lets the game handle them as two separate steps of a
      // click.
      ASSERT_TRUE(driver->Frames(1));
      Press(SDL_MOUSEBUTTONUP, b.x + b.w / 2, b.y + b.h / 2);
      ASSERT_TRUE(driver->Frames(1));
      EXPECT_EQ(static_cast<int>(TextManager::GetLanguageType()), static_cast<int>(i) + 1)
          << kButtons[i];
      ASSERT_TRUE(driver->Wait(300));
    }
  }
}

// Queues a key press and its release together. The modifier travels inside the event, so Alt+Enter
// needs no separate Alt key event.
void PushKey(SDL_Keycode key, Uint16 mod) {
  for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
  }
}

TEST_F(GameWindowTest, F11AndAltEnterSwitchDesktopFullscreenKeepingTheGameArea) {
  ASSERT_TRUE(driver->ResizeWindow(600, 800)) << driver->Error();
  PushKey(SDLK_F11, KMOD_NONE);
  // The window system may answer late, so this waits up to 2000 ms for the size to change. It
  // needs a desktop wider than 600 pixels.
  ASSERT_TRUE(driver->WaitUntil([&] { return sdl->Renderer().OutputWidth() > 600; }, 2000,
                                "the fullscreen size"));
  // Lets the game take over the new size before Screen is read.
  ASSERT_TRUE(driver->Frames(2));
  EXPECT_TRUE(sdl->IsFullscreen());
  EXPECT_EQ(engine::Screen::WindowSize().x, static_cast<float>(sdl->Renderer().OutputWidth()));
  // The desktop of the test display is landscape: the game keeps its portrait area.
  EXPECT_TRUE(engine::Screen::IsPillarboxed());
  // The width is cut down to the widest allowed aspect, although the window itself now covers the
  // desktop.
  EXPECT_FLOAT_EQ(engine::Screen::Width() / engine::Screen::Height(), UIManager::kWidestAspect);
  PushKey(SDLK_RETURN, KMOD_LALT);
  ASSERT_TRUE(driver->WaitUntil([&] { return sdl->Renderer().OutputWidth() == 600; }, 2000,
                                "the window size again"));
  EXPECT_FALSE(sdl->IsFullscreen());
  // Leaving fullscreen has to bring back the size set at the start, not the desktop's.
  EXPECT_EQ(sdl->Placement().width, 600);
  EXPECT_EQ(sdl->Placement().height, 800);
}

#ifdef VORNEL_GAME_EXECUTABLE
// Runs the built game through the shell with its output discarded. Returns its exit code, or -1
// when it did not exit normally, for example when a signal ended it; the quotes let the path
// contain spaces.
int RunGame(const std::string& arguments) {
  const std::string command =
      std::string("'") + VORNEL_GAME_EXECUTABLE + "' " + arguments + " > /dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Replaces the file's content and returns its path, so a script can be written and named in one
// expression.
fs::path Write(const fs::path& file, const std::string& text) {
  FILE* out = std::fopen(file.c_str(), "w");
  std::fputs(text.c_str(), out);
  std::fclose(out);
  return file;
}

// The three runs share one data folder, which is the one thing that carries the window size from
// one process to the next.
TEST_F(GameWindowTest, ASecondStartOpensTheWindowAtTheSizeItWasLeftAt) {
  engine::testing::TempDataDir temp;
  const std::string data = " --data-dir '" + (temp.Dir() / "data").string() + "'";
  // 820×640 differs from the 700×800 the run starts with, so the second run shows whether the last
  // size was kept rather than the first.
  const fs::path resize = Write(temp.Dir() / "resize.txt", "wait 100\nresize 820 640\nwait 100\n");
  ASSERT_EQ(RunGame("--window 700x800 --script '" + resize.string() + "'" + data), 0);
  const fs::path shot = temp.Dir() / "second.png";
  const fs::path look = Write(temp.Dir() / "look.txt", "wait 100\nshot " + shot.string() + "\n");
  ASSERT_EQ(RunGame("--script '" + look.string() + "'" + data), 0);
  Picture second(shot);
  ASSERT_TRUE(second.Ok());
  EXPECT_EQ(second.Width(), 820);
  EXPECT_EQ(second.Height(), 640);
  // --window still wins over what was kept.
  ASSERT_EQ(RunGame("--window 500x700 --script '" + look.string() + "'" + data), 0);
  // Same file as before: had the third run not written its own shot, the width would still read
  // 820.
  Picture third(shot);
  ASSERT_TRUE(third.Ok());
  EXPECT_EQ(third.Width(), 500);
}
#endif

}  // namespace
}  // namespace vornel::test
