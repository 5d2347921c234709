#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "ui/core/UIStackIndex.h"
#include "ui/core/UIType.h"

namespace engine {
class Canvas;
}

namespace vornel {

// Base of every screen. The layer, the presentation type and the depth come from the screen
// asset ("UIStack", "UIType", "zDeep"); UIManager assigns the id, the drawing order and the
// place in its layer.
class UIBase : public engine::Behaviour {
 public:
  std::uint32_t ID = 0;
  ::vornel::UIStackIndex UIStack = ::vornel::UIStackIndex::StackNormal;
  ::vornel::UIType UIType = ::vornel::UIType::TypeNormal;
  float zDeep = 0.0f;  // depth this screen takes in its layer
  bool noSound = false;
  engine::Handle<engine::GameObject> redPointUI;
  engine::Handle<engine::GameObject> redPoint;
  std::string abPath;  // the asset the screen was built from
  bool isAwaked = false;

  // Runs when the screen is created: finds "Frame" and sets the language font on every text.
  // Screens extend it to bind their controls (call this first).
  void Awake() override;
  // A screen that goes without being closed (its scene torn down, the game shutting down)
  // takes every bus subscription it holds with it, so no message reaches a freed screen.
  // Screens that override it call this last.
  void OnDestroy() override;
  // After the screen was created by OpenUI; not when an open screen is raised again.
  virtual void OnOpen() {}
  // After CloseUI took the screen out of its layer.
  virtual void OnClose() {}
  // The player pressed Back (Escape, pad B) with this screen on top. The default presses the
  // screen's close, back or cancel button ("CloseBtn", "BackBtn", "CancelBtn") when one is
  // shown and enabled, else closes a screen whose dimmed background a tap closes. Returns
  // whether it did something.
  virtual bool OnBack();

  // Closes this screen through UIManager under the name it was opened with.
  void Close();
  // The child "Frame" (the part that fades), or nullptr when the asset has none.
  engine::GameObject* Frame() const { return m_frame.Get(); }
  // The root canvas order (0 without a canvas). Setting it moves every inner canvas by the
  // same amount, so a screen keeps its own inner layering.
  int SortingOrder() const;
  void SetSortingOrder(int value);
  // Makes sure of a root canvas drawn as its own layer, the list of inner canvases and a ray
  // caster; runs once.
  void AwakeUI();
  // Destroys every object of `list` and empties it.
  static void ClearList(std::vector<engine::GameObject*>& list);

  bool Pause() const { return m_pause; }
  void SetPause(bool pause) { m_pause = pause; }
  const std::any& Params() const { return m_openParams; }
  void SetParams(std::any params) { m_openParams = std::move(params); }

  // The name UIManager registered the screen under (its asset name).
  const std::string& UIName() const { return m_uiName; }
  void SetUIName(std::string name) { m_uiName = std::move(name); }

  void Deserialize(const nlohmann::ordered_json& fields,
                   const engine::FieldContext& context) override;

 private:
  engine::Handle<engine::GameObject> m_frame;
  engine::Handle<engine::Canvas> m_canvas;
  std::vector<engine::Handle<engine::Canvas>> m_childCanvas;
  bool m_pause = false;
  std::any m_openParams;
  std::string m_uiName;
};

}  // namespace vornel
