#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/app/App.h"
#include "engine/platform/Input.h"
#include "engine/platform/NullWindowBackend.h"
#include "engine/render/SceneDrawer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Screen.h"
#include "engine/services/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

namespace engine::testing {

// A fresh headless UI per test: a 1080×1920 null window (so one canvas unit is one pixel
// at the reference resolution), an App that polls it and draws with the scene drawer, and
// an event system object.
class UiTest : public ::testing::Test {
 public:
  UiTest() : window(1080, 1920) {
    SceneManager::Reset();
    Time::Reset();
    Input::Reset();
    Screen::SetSize({1080.f, 1920.f});
    UiSystem::SetRenderer(&window.Renderer());
    app.SetFixedFrameTime(1.f / 60.f);
    GameObject* es = GameObject::Create("EventSystem");
    events = &es->AddComponent<EventSystem>();
  }
  // The scene goes while the derived fixture's members still live: listeners bound to them
  // fire as their objects are torn down (an input field ends its edit).
  void TearDown() override { SceneManager::Reset(); }
  ~UiTest() override {
    SceneManager::Reset();
    UiSystem::SetRenderer(nullptr);
    Input::Reset();
    Time::Reset();
    Screen::Reset();
  }

  // A root canvas scaled for the reference resolution.
  GameObject* MakeCanvas(const std::string& name, int order, GameObject* parent = nullptr) {
    GameObject* go = GameObject::CreateUI(name, parent);
    auto& canvas = go->AddComponent<Canvas>();
    canvas.SetSortingOrder(order);
    if (!parent)
      go->AddComponent<CanvasScaler>();
    else
      canvas.SetOverrideSorting(true);
    if (parent) Place(go, 0, 0, 1080, 1920);
    return go;
  }

  // Places an element by its lower-left corner in its parent's rect (canvas units, y up).
  static void Place(GameObject* go, float x, float y, float w, float h) {
    RectTransform* rt = go->GetRectTransform();
    rt->SetAnchorMin({0.f, 0.f});
    rt->SetAnchorMax({0.f, 0.f});
    rt->SetPivot({0.f, 0.f});
    rt->SetAnchoredPosition({x, y});
    rt->SetSizeDelta({w, h});
  }

  Image* MakeImage(GameObject* parent, const std::string& name, float x, float y, float w, float h,
                   Color color = Color::White()) {
    GameObject* go = GameObject::CreateUI(name, parent);
    Place(go, x, y, w, h);
    auto& image = go->AddComponent<Image>();
    image.SetColor(color);
    return &image;
  }

  // Taps at a UI point (y up) through the window, then runs one frame.
  void TapAt(float x, float y) {
    window.Tap(x, 1920.f - y);
    app.Step();
  }
  void PointerAt(InputEvent::Type type, float x, float y) {
    window.Push(InputEvent::Pointer(type, x, 1920.f - y));
  }

  // Event journal for handlers; outlives the scene teardown in the destructor.
  std::vector<std::string> log;
  NullWindowBackend window;
  SceneDrawer drawer;
  App app{&window, &drawer};
  EventSystem* events = nullptr;
};

}  // namespace engine::testing
