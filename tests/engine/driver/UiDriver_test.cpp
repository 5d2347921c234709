/*
 * Checks that a UiDriver can work the game's UI by object path, with its input going through the
 * App's frames and the event system as a player's would. The fixture builds one canvas with a
 * button-like image, and small behaviours in the scene note which events arrive and in which
 * frame. Game time passes as the driver steps the app, so a fixed frame time makes waits countable
 * in frames. An action that cannot be done returns false, and the tests compare the driver's
 * message word for word, because that text is what a script's author gets to see.
 */
#include "engine/driver/UiDriver.h"

#include <gtest/gtest.h>

#include "../ui/UiFixture.h"
#include "engine/driver/ObjectPath.h"
#include "engine/platform/Input.h"
#include "engine/routines/Routine.h"
#include "engine/services/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/IPassThroughView.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace engine::testing {
namespace {

// Notes pointer events as "<object>.<event>", and the frame of each press and release.
class Probe : public Behaviour,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler,
              public IBeginDragHandler,
              public IDragHandler,
              public IEndDragHandler {
 public:
  // The log belongs to the caller and must outlive the probe. Several probes may share one log,
  // which then shows the order of events across objects.
  explicit Probe(std::vector<std::string>* log) : m_log(log) {}
  void OnPointerDown(PointerEventData&) override {
    downFrame = Time::FrameCount();
    Note("down");
  }
  void OnPointerUp(PointerEventData&) override {
    upFrame = Time::FrameCount();
    Note("up");
  }
  void OnPointerClick(PointerEventData&) override { Note("click"); }
  void OnBeginDrag(PointerEventData&) override { Note("begin"); }
  // Keeps just the latest offset from the press and logs nothing, so the expected logs don't
  // depend on how many moves a drag is split into.
  void OnDrag(PointerEventData& data) override { dragged = data.position - data.pressPosition; }
  void OnEndDrag(PointerEventData&) override { Note("end"); }
  // -1 until the first press or release, which no real frame number can be mistaken for.
  std::int64_t downFrame = -1;
  std::int64_t upFrame = -1;
  Vec2 dragged;

 private:
  void Note(const char* what) { m_log->push_back(GetGameObject().Name() + "." + what); }
  std::vector<std::string>* m_log;
};

// A cover whose pointer handling can be switched to pass-through.
class Cover : public Behaviour, public IPassThroughView {
 public:
  bool through = true;
  bool PassesThrough() const override { return through; }
};

// Notes the keys that arrive.
class KeyProbe : public Behaviour {
 public:
  // Filled in step with alts: entry i of both lists describes the same key press.
  std::vector<Key> keys;
  std::vector<bool> alts;
  void Update() override {
    // Reads the frame's input list directly instead of going through UI events, so it notices keys
    // whatever has the focus.
    for (const InputEvent& e : Input::Events()) {
      if (e.type != InputEvent::Type::KeyDown) continue;
      keys.push_back(e.key);
      alts.push_back(e.alt);
    }
  }
};

// Sets up Canvas/Panel/Ok, with Ok 200 by 100 at (100, 100), so its centre is (200, 150). The
// tests' expected points and messages are worked out from these numbers.
class UiDriverTest : public UiTest {
 public:
  UiDriverTest() {
    canvas = MakeCanvas("Canvas", 0);
    panel = GameObject::CreateUI("Panel", canvas);
    Place(panel, 0, 0, 1080, 1920);
    Image* ok = MakeImage(panel, "Ok", 100, 100, 200, 100);
    probe = &ok->GetGameObject().AddComponent<Probe>(&log);
  }
  // Bound to the base fixture's app, which is built before this member.
  UiDriver driver{app};
  GameObject* canvas = nullptr;
  GameObject* panel = nullptr;
  Probe* probe = nullptr;
};

TEST_F(UiDriverTest, TapPressesAndReleasesOnTheControlsCentreThroughTheEventSystem) {
  ASSERT_TRUE(driver.Tap("Canvas/Panel/Ok")) << driver.Error();
  EXPECT_EQ(log, (std::vector<std::string>{"Ok.down", "Ok.up", "Ok.click"}));
  // The release comes exactly one frame after the press, so the game sees the control held for a
  // frame.
  EXPECT_EQ(probe->upFrame, probe->downFrame + 1);
  // The first step may name an object anywhere in the scene.
  log.clear();
  ASSERT_TRUE(driver.Tap("Panel/Ok")) << driver.Error();
  EXPECT_EQ(log, (std::vector<std::string>{"Ok.down", "Ok.up", "Ok.click"}));
  EXPECT_EQ(driver.PointOf("Ok")->x, 200.f);
  EXPECT_EQ(driver.PointOf("Ok")->y, 150.f);
}

TEST_F(UiDriverTest, PathsPreferTheActiveOfTwoNamesakes) {
  GameObject* hidden = GameObject::CreateUI("Panel", canvas);
  MakeImage(hidden, "Ok", 500, 500, 10, 10);
  // As first sibling the hidden namesake would win a plain first-match search, so finding the
  // other one proves that active objects are preferred.
  hidden->SetAsFirstSibling();
  hidden->SetActive(false);
  EXPECT_EQ(ObjectPath::Find("Canvas/Panel/Ok"), &probe->GetGameObject());
  EXPECT_EQ(ObjectPath::Of(probe->GetGameObject()), "Canvas/Panel/Ok");
  panel->SetActive(false);
  // Both inactive: the first that resolves, reported inactive by the driver.
  EXPECT_NE(ObjectPath::Find("Canvas/Panel/Ok"), nullptr);
  // Finding an inactive object is not a failure of the path, so the driver can name the real
  // obstacle instead of saying that there is no such object.
  EXPECT_FALSE(driver.Tap("Canvas/Panel/Ok"));
  EXPECT_EQ(driver.Error(), "tap Canvas/Panel/Ok: Canvas/Panel/Ok is not active");
}

TEST_F(UiDriverTest, ActionsThatCannotBeDoneSayWhy) {
  // Made with Create and not CreateUI, so it has no RectTransform and no place on the screen.
  GameObject* plain = GameObject::Create("Plain", panel);
  (void)plain;
  // The centre is what counts: 2000 + 50 / 2 = 2025 lies beyond the 1080 wide screen.
  MakeImage(panel, "Far", 2000, 100, 50, 50);
  MakeImage(panel, "Under", 600, 600, 100, 100);
  // Made after Under, so it lies on top, and it spans 550 to 750 both ways, which takes in Under's
  // centre at (650, 650).
  MakeImage(panel, "Over", 550, 550, 200, 200);
  const struct {
    const char* path;
    const char* error;
  } cases[] = {
      {"Canvas/Panel/Nope", "tap Canvas/Panel/Nope: no such object (found up to Canvas/Panel)"},
      {"Nowhere/Ok", "tap Nowhere/Ok: no such object (no object is named like its first step)"},
      {"Canvas//Ok", "tap Canvas//Ok: no such object (no object is named like its first step)"},
      {"Panel/Plain",
       "tap Panel/Plain: Panel/Plain is not a screen element (it has no RectTransform)"},
      {"Panel/Far",
       "tap Panel/Far: Panel/Far is outside the screen: its centre is at (2025, 125) on "
       "a 1080x1920 screen"},
      {"Panel/Under", "tap Panel/Under: Panel/Under is covered at (650, 650) by Canvas/Panel/Over"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(driver.Tap(c.path)) << c.path;
    EXPECT_EQ(driver.Error(), c.error);
  }
  // Ok heard nothing: a refused tap doesn't land on some other control instead.
  EXPECT_TRUE(log.empty());
}

TEST_F(UiDriverTest, ALabelIsTappedThroughItsButtonButAControlThatCatchesNothingIsNot) {
  // A label that catches no pointer, on a button: the tap reaches the button.
  Image* label = MakeImage(&probe->GetGameObject(), "Label", 10, 10, 100, 50);
  // The pointer falls through to Ok, the label's parent. A hit on a parent that handles the click
  // counts as a hit on the label.
  label->raycastTarget = false;
  EXPECT_TRUE(driver.Tap("Ok/Label")) << driver.Error();
  EXPECT_EQ(log.back(), "Ok.click");
  // A control whose own graphic catches nothing, on a panel that does: the tap would go to
  // the panel, not to it.
  panel->AddComponent<Image>();
  Image* deaf = MakeImage(panel, "Deaf", 500, 500, 100, 100);
  deaf->raycastTarget = false;
  // The handler alone doesn't help: without a graphic that catches the pointer, the hit at (550,
  // 550) is the panel behind it.
  deaf->GetGameObject().AddComponent<Probe>(&log);
  EXPECT_FALSE(driver.Tap("Panel/Deaf"));
  // Reason() is the bare cause; Error() puts the action and its path in front of it.
  EXPECT_EQ(driver.Reason(), "Panel/Deaf is covered at (550, 550) by Canvas/Panel");
}

TEST_F(UiDriverTest, APassThroughCoverDoesNotHideWhatIsUnderIt) {
  // Added to the canvas after the panel, so it lies over everything in it.
  Image* cover = MakeImage(canvas, "Guide", 0, 0, 1080, 1920);
  Cover& view = cover->GetGameObject().AddComponent<Cover>();
  EXPECT_TRUE(driver.PointOf("Panel/Ok").has_value()) << driver.Error();
  // Same cover, same place: only the answer of PassesThrough() changes, and with it whether Ok can
  // be reached.
  view.through = false;
  EXPECT_FALSE(driver.PointOf("Panel/Ok").has_value());
  EXPECT_EQ(driver.Reason(), "Panel/Ok is covered at (200, 150) by Canvas/Guide");
}

TEST_F(UiDriverTest, HoldKeepsThePointerDownForTheGameTimeAsked) {
  app.SetFixedFrameTime(0.03f);
  ASSERT_TRUE(driver.Hold("Ok", 600)) << driver.Error();
  EXPECT_EQ(probe->upFrame - probe->downFrame, 20);  // 600 ms of 30 ms frames
  // A negative time is refused before any press; 0 is the smallest time allowed.
  EXPECT_FALSE(driver.Hold("Ok", -1));
  EXPECT_EQ(driver.Error(), "hold Ok: the time must be 0 ms or more, got -1");
}

TEST_F(UiDriverTest, DragMovesFromTheControlAndDeliversNoClick) {
  // Half the reference size: one canvas unit is half a pixel.
  NullWindowBackend small(540, 960);
  App smallApp(&small, &drawer);
  // Hides the fixture's driver of the same name, so the calls below step smallApp and its
  // half-size window.
  UiDriver driver(smallApp);
  ASSERT_TRUE(driver.Frames(1));  // the screen takes the window's size
  // The offset is given in canvas units while the probe sees pixels: 300 units become 150 pixels
  // here.
  ASSERT_TRUE(driver.Drag("Ok", {0.f, 300.f})) << driver.Error();
  // Once the drag has begun the release no longer makes a click, and the up event comes before the
  // end of the drag.
  EXPECT_EQ(log, (std::vector<std::string>{"Ok.down", "Ok.begin", "Ok.up", "Ok.end"}));
  EXPECT_FLOAT_EQ(probe->dragged.x, 0.f);
  EXPECT_FLOAT_EQ(probe->dragged.y, 150.f);
  log.clear();
  // The target catches no pointer and is still accepted: it only supplies the point to drag to.
  // Its centre (750, 150) is (375, 75) in pixels.
  MakeImage(panel, "Bin", 700, 100, 100, 100)->raycastTarget = false;
  ASSERT_TRUE(driver.DragTo("Ok", "Bin")) << driver.Error();
  EXPECT_FLOAT_EQ(probe->dragged.x, 275.f);  // from (100, 75) to (375, 75) in pixels
  EXPECT_FALSE(driver.DragTo("Ok", "Bin/Lid"));
  EXPECT_EQ(driver.Error(), "drag Ok to Bin/Lid: no such object Bin/Lid (found up to Bin)");
}

TEST_F(UiDriverTest, TypeEntersTextIntoAFieldInPiecesThatKeepCharactersWhole) {
  Image* box = MakeImage(panel, "Name", 100, 400, 600, 100);
  GameObject* label = GameObject::CreateUI("Text", &box->GetGameObject());
  Place(label, 0, 0, 600, 100);
  Text& text = label->AddComponent<Text>();
  // Otherwise the label would lie over the box and catch the pointer meant for the field.
  text.raycastTarget = false;
  InputField& field = box->GetGameObject().AddComponent<InputField>();
  field.SetTextComponent(&text);
  // Mixes characters of one, two and three bytes in UTF-8. A piece cut at a fixed byte count could
  // split one of them and garble the text.
  const std::string typed = "Ärger über Öl — 東京 to Zürich and back again";  // over 31 bytes
  ASSERT_TRUE(driver.Type("Panel/Name", typed)) << driver.Error();
  EXPECT_EQ(field.GetText(), typed);
  // Return ends the editing, so the field gives up its focus.
  ASSERT_TRUE(driver.PressKey(Key::Return));
  EXPECT_FALSE(field.IsFocused());
}

TEST_F(UiDriverTest, KeysArriveAsPressAndRelease) {
  KeyProbe& keys = canvas->AddComponent<KeyProbe>();
  ASSERT_TRUE(driver.PressKey(Key::Escape));
  ASSERT_TRUE(driver.PressKey(Key::Return));
  EXPECT_EQ(keys.keys, (std::vector<Key>{Key::Escape, Key::Return}));
  EXPECT_EQ(keys.alts, (std::vector<bool>{false, false}));
  // Alt+Enter and F11 belong to the window: they switch fullscreen and reach nobody else.
  ASSERT_TRUE(driver.PressKey(Key::Return, true));
  EXPECT_TRUE(window.IsFullscreen());
  ASSERT_TRUE(driver.PressKey(Key::F11));
  EXPECT_FALSE(window.IsFullscreen());
  // Still the two keys from above: neither window shortcut reached the probe.
  EXPECT_EQ(keys.keys.size(), 2u);
}

// The routine keeps the plain pointer while it sleeps, so the target must still exist when the
// time is up.
Routine ShowLater(GameObject* target, float seconds) {
  co_await Seconds(seconds);
  target->SetActive(true);
}

TEST_F(UiDriverTest, WaitForRunsGameTimeUntilTheObjectIsActiveOrTheTimeIsUp) {
  app.SetFixedFrameTime(0.05f);
  Image* later = MakeImage(panel, "Later", 0, 0, 10, 10);
  later->GetGameObject().SetActive(false);
  probe->StartRoutine(ShowLater(&later->GetGameObject(), 0.5f));
  // 200 ms are four frames of 50 ms, so this gives up while the object still has about 300 ms to
  // wait.
  EXPECT_FALSE(driver.WaitFor("Panel/Later", 200));
  EXPECT_EQ(driver.Error(),
            "wait-for Panel/Later: timed out after 200 ms waiting for it to be active (it exists "
            "but is inactive)");
  const double before = driver.ElapsedMs();
  ASSERT_TRUE(driver.WaitFor("Panel/Later", 1000)) << driver.Error();
  // The object may appear up to one frame to either side of the remaining 300 ms, hence the
  // tolerance of 50.
  EXPECT_NEAR(driver.ElapsedMs() - before, 300.0, 50.0 + 1e-9);  // shown 0.5 s after it began
  EXPECT_FALSE(driver.WaitFor("Panel/Never", 100));
  EXPECT_EQ(driver.Error(),
            "wait-for Panel/Never: timed out after 100 ms waiting for it to be active (found up "
            "to Panel)");
}

// Goes away after `taps` clicks, as a dialogue closes after its last line.
class Lines : public Behaviour, public IPointerClickHandler {
 public:
  explicit Lines(int taps) : left(taps) {}
  void OnPointerClick(PointerEventData&) override {
    ++clicks;
    // Switches its own object off from inside the click, so the driver finds the control gone
    // right after the last tap.
    if (--left == 0) GetGameObject().SetActive(false);
  }
  int left;
  int clicks = 0;
};

Routine HideLater(GameObject* target, float seconds) {
  co_await Seconds(seconds);
  target->SetActive(false);
}

TEST_F(UiDriverTest, TapWhileTapsUntilTheControlGoesWaitingWhileItIsCovered) {
  app.SetFixedFrameTime(0.05f);
  Image* area = MakeImage(panel, "TapArea", 0, 0, 1080, 1920);
  Lines& lines = area->GetGameObject().AddComponent<Lines>(3);
  // A notice covers it for the first half second: those frames take no tap.
  Image* notice = MakeImage(canvas, "Notice", 0, 0, 1080, 1920);
  // The notice was added to the canvas after the panel and covers the whole screen, so TapArea
  // can't be reached until the routine hides it.
  probe->StartRoutine(HideLater(&notice->GetGameObject(), 0.5f));
  const double before = driver.ElapsedMs();
  ASSERT_TRUE(driver.TapWhile("Panel/TapArea", 5000)) << driver.Error();
  // Exactly the three clicks that Lines allows: being covered cost time but no tap was lost on the
  // notice.
  EXPECT_EQ(lines.clicks, 3);
  // Half a second covered, then three taps 200 ms apart (the last ends the wait at once).
  EXPECT_NEAR(driver.ElapsedMs() - before, 500.0 + 2 * 200.0 + 100.0, 50.0 + 1e-9);
  // Inactive already: nothing to tap.
  ASSERT_TRUE(driver.TapWhile("Panel/TapArea", 5000)) << driver.Error();
  EXPECT_EQ(lines.clicks, 3);
}

TEST_F(UiDriverTest, TapWhileSaysWhenTheControlStaysOrWasNeverThere) {
  app.SetFixedFrameTime(0.05f);
  Image* area = MakeImage(panel, "TapArea", 0, 0, 200, 200);
  // Far more clicks than the time allows, so the control can't go away by itself: 1000 ms at one
  // tap per 200 ms gives five.
  Lines& lines = area->GetGameObject().AddComponent<Lines>(1000);
  EXPECT_FALSE(driver.TapWhile("Panel/TapArea", 1000));
  EXPECT_EQ(driver.Error(), "tap-while Panel/TapArea: still active after 1000 ms of tapping");
  EXPECT_EQ(lines.clicks, 5);
  // With the notice on top no tap gets through, and the time-out message adds the last obstacle
  // met.
  MakeImage(canvas, "Notice", 0, 0, 1080, 1920);
  EXPECT_FALSE(driver.TapWhile("Panel/TapArea", 200));
  EXPECT_EQ(driver.Error(),
            "tap-while Panel/TapArea: still active after 200 ms of tapping (last: Panel/TapArea "
            "is covered at (100, 100) by Canvas/Notice)");
  // An object that is inactive counts as gone and passes, but a path that never resolved fails, so
  // a misspelt path can't look like success.
  EXPECT_FALSE(driver.TapWhile("Panel/Tapper", 200));
  EXPECT_EQ(driver.Error(), "tap-while Panel/Tapper: no such object (found up to Panel)");
}

// Time is rounded up to whole frames: 1000 ms are 60 frames of 1/60 s, 1 ms still costs one frame,
// and 0 ms runs none.
TEST_F(UiDriverTest, WaitRunsWholeFramesOfGameTime) {
  app.SetFixedFrameTime(1.f / 60.f);
  const std::int64_t start = Time::FrameCount();
  ASSERT_TRUE(driver.Wait(1000));
  EXPECT_EQ(Time::FrameCount() - start, 60);
  ASSERT_TRUE(driver.Wait(1));
  EXPECT_EQ(Time::FrameCount() - start, 61);
  ASSERT_TRUE(driver.Wait(0));
  EXPECT_EQ(Time::FrameCount() - start, 61);
}

TEST_F(UiDriverTest, AHeadlessShotAndAQuitGameAreReportedNotPassed) {
  EXPECT_FALSE(driver.Shot("out.png"));
  EXPECT_EQ(driver.Error(),
            "shot out.png: it could not be written (a headless run draws no pixels; see the log)");
  app.RequestQuit();
  EXPECT_FALSE(driver.Wait(100));
  // The quit concerns the whole run and not one action, so the message has no action in front.
  EXPECT_EQ(driver.Error(), "the game quit");
}

}  // namespace
}  // namespace engine::testing
