// The game's area inside the window: pillarbox in wide windows, the pointer mapped to it.
#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/platform/NullWindowBackend.h"
#include "engine/render/SceneDrawer.h"
#include "engine/scene/SceneFixture.h"
#include "engine/services/Screen.h"

namespace {

using engine::InputEvent;
using engine::Screen;

class GameAreaTest : public engine::testing::SceneTest {
 public:
  ~GameAreaTest() override { Screen::Reset(); }
};

TEST_F(GameAreaTest, AWindowWiderThanTheWidestShapeShowsACentredAreaOfThatShape) {
  Screen::SetWidestAspect(0.75f);
  const struct {
    float w, h;
    engine::PixelRect area;
  } cases[] = {
      {1280, 720, {370, 0, 540, 720}},  // landscape
      {900, 900, {112, 0, 675, 900}},   // square
      {400, 900, {0, 0, 400, 900}},     // tall: the whole window
      {540, 720, {0, 0, 540, 720}},     // exactly the widest shape
  };
  for (const auto& c : cases) {
    Screen::SetWindowSize({c.w, c.h});
    EXPECT_EQ(Screen::Area().x, c.area.x) << c.w << "x" << c.h;
    EXPECT_EQ(Screen::Area().w, c.area.w) << c.w << "x" << c.h;
    EXPECT_EQ(Screen::Size().y, c.area.h) << c.w << "x" << c.h;
    EXPECT_EQ(Screen::IsPillarboxed(), c.area.w < c.w);
  }
  // Without a widest shape the area is the window, however wide.
  Screen::SetWidestAspect(0.f);
  Screen::SetWindowSize({1280, 720});
  EXPECT_FALSE(Screen::IsPillarboxed());
}

TEST_F(GameAreaTest, OnlyAChangeOfTheAreasSizeCountsAsANewShape) {
  Screen::SetWidestAspect(0.75f);
  Screen::SetWindowSize({1280, 720});
  const unsigned version = Screen::Version();
  Screen::SetWindowSize({1300, 720});  // wider still: the area is the same
  EXPECT_EQ(Screen::Version(), version);
  EXPECT_EQ(Screen::Area().x, 380.f);
  Screen::SetWindowSize({1300, 800});
  EXPECT_NE(Screen::Version(), version);
}

TEST_F(GameAreaTest, ThePointerIsMappedToTheAreaAndPressesBesideItAreDropped) {
  Screen::SetWidestAspect(0.75f);
  engine::NullWindowBackend window(1280, 720);
  engine::SceneDrawer drawer;
  engine::App app(&window, &drawer);
  window.Push(InputEvent::Pointer(InputEvent::Type::PointerDown, 100, 300));  // in the bar
  window.Push(InputEvent::Pointer(InputEvent::Type::PointerDown, 380, 700));
  window.Push(InputEvent::Pointer(InputEvent::Type::PointerMove, 1200, 10));  // left the area
  window.Push(InputEvent::Pointer(InputEvent::Type::PointerUp, 1200, 10));
  ASSERT_TRUE(app.Step());
  ASSERT_EQ(app.Events().size(), 3u);
  EXPECT_EQ(app.Events()[0].type, InputEvent::Type::PointerDown);
  EXPECT_EQ(app.Events()[0].x, 10.f);
  EXPECT_EQ(app.Events()[0].y, 700.f);
  EXPECT_EQ(app.Events()[2].type, InputEvent::Type::PointerUp);
  EXPECT_EQ(app.Events()[2].x, 830.f);
  // The frame is drawn into the area; the rest is the backdrop.
  ASSERT_TRUE(window.Renderer().Viewport().has_value());
  EXPECT_EQ(window.Renderer().Viewport()->x, 370.f);
  EXPECT_EQ(window.Renderer().Viewport()->w, 540.f);
  // Resized to a tall window the area is the whole window again.
  window.Resize(400, 900);
  ASSERT_TRUE(app.Step());
  EXPECT_FALSE(window.Renderer().Viewport().has_value());
  EXPECT_EQ(Screen::Size().x, 400.f);
}

}  // namespace
