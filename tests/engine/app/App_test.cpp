/*
 * Checks the frame loop: the order of its phases, the return code of a run, when preferences are
 * saved, and the fixed time step without a window. Probe and Drawer write to one shared journal,
 * so the order of its entries is the order of the phases. A run that ends by a quit event returns
 * 0 and saves; one that ends by an exception returns 1 and does not. The fixture's own app runs
 * headless, while tests that need events build one on a NullWindowBackend.
 */
#include "engine/app/App.h"

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/app/IFrameDrawer.h"
#include "engine/platform/NullWindowBackend.h"
#include "engine/routines/Routine.h"
#include "engine/scene/SceneFixture.h"
#include "engine/services/Prefs.h"
#include "engine/services/TempDataDir.h"

namespace {

using engine::App;
using engine::GameObject;
using engine::InputEvent;

// Notes, per frame, what each phase saw.
struct Probe : engine::Behaviour {
  std::vector<std::string>* log = nullptr;
  App* app = nullptr;
  void Update() override {
    log->push_back("Update events=" + std::to_string(app->Events().size()));
    if (!started) {
      started = true;
      // The log goes in as an argument, not a capture. Arguments are copied into the coroutine's
      // frame, whereas captures belong to the lambda object, which is gone once this statement
      // ends.
      StartRoutine([](std::vector<std::string>* l) -> engine::Routine {
        for (;;) {
          // Waiting comes before writing, so the frame that starts the routine has no "routine"
          // entry.
          co_await engine::NextFrame();
          l->push_back("routine");
        }
      }(log));
    }
  }
  void LateUpdate() override { log->push_back("LateUpdate"); }
  bool started = false;
};

class Drawer : public engine::IFrameDrawer {
 public:
  std::vector<std::string>* log = nullptr;
  void DrawFrame(engine::IRenderer& renderer) override {
    // Adds " doomed" if the destroyed object can still be found at the time of drawing.
    log->push_back("draw " + std::to_string(renderer.OutputWidth()) + "x" +
                   std::to_string(renderer.OutputHeight()) +
                   (GameObject::FindInScenes("doomed") ? " doomed" : ""));
  }
};

class AppTest : public engine::testing::SceneTest {};

TEST_F(AppTest, AFrameRunsItsPhasesInOrderAndDrawsLast) {
  engine::NullWindowBackend window(720, 1280);
  Drawer drawer;
  drawer.log = &journal;
  App windowed(&window, &drawer);
  auto& probe = GameObject::Create("probe")->AddComponent<Probe>();
  probe.log = &journal;
  probe.app = &windowed;
  // Destroyed before the first frame, so it must be gone by the time that frame is drawn.
  engine::Object::Destroy(GameObject::Create("doomed"));

  window.Tap(10, 20);
  ASSERT_TRUE(windowed.Step());
  ASSERT_EQ(windowed.Events().size(), 2u);
  EXPECT_EQ(windowed.Events()[0].type, InputEvent::Type::PointerDown);
  ASSERT_TRUE(windowed.Step());
  // Both events of the tap reach the first frame and none are left for the second. The routine
  // resumes between Update and LateUpdate.
  EXPECT_EQ(journal, (std::vector<std::string>{"Update events=2", "LateUpdate", "draw 720x1280",
                                               "Update events=0", "routine", "LateUpdate",
                                               "draw 720x1280"}));
  EXPECT_EQ(engine::Screen::Size(), (engine::Vec2{720, 1280}));
}

TEST_F(AppTest, QuittingEndsRunNormallyAndSavesPreferences) {
  engine::testing::TempDataDir data;
  engine::NullWindowBackend window;
  App windowed(&window);
  engine::Prefs::SetInt("IsShakeCam", 1);
  window.Push([] {
    InputEvent quit;
    quit.type = InputEvent::Type::Quit;
    return quit;
  }());
  EXPECT_EQ(windowed.Run(), 0);
  EXPECT_TRUE(windowed.QuitRequested());
  // The frame that receives the quit event still counts, and no other follows.
  EXPECT_EQ(engine::Time::FrameCount(), 1);
  // This drops the values held in memory, so the 1 read next must come from what the run saved.
  engine::Prefs::Reset();
  EXPECT_EQ(engine::Prefs::GetInt("IsShakeCam", 0), 1);
}

TEST_F(AppTest, AFailedRunSavesNothing) {
  engine::testing::TempDataDir data;
  struct Boom : engine::Behaviour {
    // The exception does not leave Run; it ends the loop and shows up as the return code 1.
    void Update() override { throw std::logic_error("broken"); }
  };
  engine::Prefs::SetInt("IsAutoAttack", 1);
  GameObject::Create("boom")->AddComponent<Boom>();
  EXPECT_EQ(app.Run(), 1);
  engine::Prefs::Reset();
  EXPECT_FALSE(engine::Prefs::HasKey("IsAutoAttack"));
}

TEST_F(AppTest, HeadlessFramesUseTheFixedStep) {
  app.SetFixedFrameTime(0.03f);
  engine::LogCapture capture;
  // A step of 0 is refused with a log line and the earlier 0.03 stays in force, so ten frames add
  // up to 0.3 s.
  app.SetFixedFrameTime(0.0f);
  EXPECT_TRUE(capture.ContainsFragment("frame time 0 refused"));
  EXPECT_EQ(app.RunFrames(10), 0);
  EXPECT_EQ(engine::Time::FrameCount(), 10);
  EXPECT_FLOAT_EQ(engine::Time::DeltaTime(), 0.03f);
  EXPECT_NEAR(engine::Time::ElapsedTime(), 0.3, 1e-5);
}

}  // namespace
