#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/Manager.h"
#include "core/TypeName.h"
#include "data/assets/LoadManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "ui/core/UIBase.h"
#include "ui/core/UIStack.h"
#include "ui/core/UIStackIndex.h"

namespace engine {
class Canvas;
class CanvasScaler;
}  // namespace engine

namespace vornel {

class TipMessageUI;

// Opens and closes screens by name, keeps them in four layers, gives each its drawing order
// and depth, hides what a full-screen screen covers in its layer, puts the dimmed background
// behind modal screens and the guide background behind tutorials, shows tips and sets the
// language font on texts.
class UIManager : public Manager<UIManager> {
  friend class Singleton<UIManager>;

 public:
  // Drawing orders one screen may use for its own inner canvases.
  static constexpr int MAX_CANVAS_SORTING_ORDER = 20;
  static constexpr const char* UIRootPath = "System/UIRoot";
  static constexpr const char* UIPathPrefix = "System/UI/";
  static constexpr const char* ModelBGPath = "System/UI/UIModelBG";
  static constexpr const char* GuideBGPath = "System/UI/GuideBG";
  static constexpr const char* TipPath = "System/UI/TipMessageUI";
  static constexpr const char* CustomFontTag = "CustomFont";
  static constexpr float kModelFadeIn = 0.1f;
  static constexpr float kModelFadeOut = 0.2f;
  static constexpr float kModelBGFadeOut = 0.1f;
  static constexpr float kTipZ = -3000.0f;
  // The widest shape screens are drawn in (width / height); a wider window shows the game in
  // a centred area of this shape. 3:4 keeps every portrait layout whole and readable.
  static constexpr float kWidestAspect = 3.0f / 4.0f;

  ~UIManager() override;

  // Builds "System/UI/UIRoot" under the host's object, finds its canvas and scaler, adapts
  // the scaler to the screen's aspect and creates the four layers. A missing root asset or
  // one without a Canvas is logged and leaves the manager without screens.
  void InitializeManager(engine::Behaviour* gameBase) override;
  // Registers every screen-layer behaviour class by name (screens, binder, backgrounds, tips)
  // so prefabs can name them. Safe to call more than once.
  static void RegisterComponents();
  // Fills the park/restore hooks of the scene loader with CacheAllUI/RecoverAllUI.
  static void FillSceneChangeHooks(LoadManager::Hooks& hooks);

  // The open screen of that name (raised to the top of its layer), created from
  // "System/UI/" + name on first use. Nothing when the asset is missing or has no UIBase.
  UIBase* OpenUI(std::string_view UIName);
  template <typename T>
  T* OpenUI() {
    return dynamic_cast<T*>(OpenUI(SimpleTypeName<T>()));
  }
  // Loads ahead the screen's prefab and every image it shows (its hidden parts and its
  // backgrounds too), so that opening it later reads and decodes nothing; a loading screen
  // calls it for the screens that will open behind it. Returns the sprites asked for; 0
  // without a UI renderer.
  int PrepareUI(std::string_view UIName);
  // Closes the open screen of that name; nothing when it is not open.
  void CloseUI(std::string_view UIName);
  template <typename T>
  void CloseUI() {
    CloseUI(SimpleTypeName<T>());
  }
  UIBase* GetUI(std::string_view UIName) const;
  template <typename T>
  T* GetUI() const {
    return dynamic_cast<T*>(GetUI(SimpleTypeName<T>()));
  }
  bool CheckUI(std::string_view UIName) const { return GetUI(UIName) != nullptr; }
  template <typename T>
  bool CheckUI() const {
    return CheckUI(SimpleTypeName<T>());
  }
  // Whether `ui` is the screen registered under its name and id (not parked, not closing).
  bool IsOpen(const UIBase& ui) const;

  // Back (Escape, pad B): the open screens from the top down get OnBack until one acts; a
  // screen that is not a plain one (full screen, modal, guide) stops the search. Returns
  // whether a screen acted.
  bool Back();

  // Closes every open screen at once (OnClose, then destroyed) and empties every layer.
  void CloseAllUI();
  // Hides and sets aside every screen of the bottom, normal and top layers (the system layer
  // stays), for a scene change away from the lobby.
  void CacheAllUI();
  // Puts the parked screens back, except those whose name or id was opened meanwhile (those
  // are closed and destroyed).
  void RecoverAllUI();
  bool HasCachedUI = false;

  // Shows a tip over everything, at the centre; it removes itself after 1.5 s.
  static TipMessageUI* ShowTip(const std::string& tip);
  // Sends INFO_SEND_POPINFO with msg1 = info, arg1 = 0 and msg2 empty.
  static void PopInfo(const std::string& info);
  // Gives every text under `obj` (inactive ones too) the font of the current language, except
  // texts tagged "CustomFont".
  static void SetTextFont(engine::GameObject* obj);
  // SetTextFont on every open and parked screen. Run when the language changes: a screen
  // left in the other font would show the new language's glyphs as boxes.
  void RefreshFonts();

  // Re-reads the screen's aspect and sets the scaler's match (run at boot and, through the
  // UI root's UIAspectWatcher, whenever the game's area changes shape).
  void AdaptAspect();
  // Sent after AdaptAspect ran for a new shape: screens that place things by hand with
  // IsMatchHeight or matchHeightScale lay out again.
  static constexpr const char* SCREEN_SHAPE_CHANGED = "CALLBACK_FRESH_SCREEN_SHAPE";

  engine::GameObject* UICamera() const { return m_camera.Get(); }
  bool IsMatchHeight() const { return matchHeight; }
  float matchHeightScale = 1.0f;
  bool matchHeight = false;
  int m_tipOrder = 5000;

  engine::GameObject* UIRoot() const { return m_uiRoot.Get(); }
  engine::GameObject* CanvasNode() const { return m_canvasTrans.Get(); }
  const UIStack& Stack(UIStackIndex index) const {
    return m_listUIStack[static_cast<std::size_t>(index)];
  }

 private:
  struct Parked {
    std::string name;
    engine::Handle<UIBase> ui;
  };

  UIManager();

  UIBase* CreateUIGO(std::string_view UIName);
  void DestroyUIGO(UIBase& ui, const std::string& name);
  void ReorderUIGO(UIStack& stack, int startIdx);
  UIStack& StackOf(const UIBase& ui);
  UIBase* Live(std::uint32_t id) const;
  // Drops a registered name whose screen object is gone (destroyed with its scene).
  void ForgetDead(const std::string& name);
  void AttachBackground(UIBase& ui, const char* path, const char* name);

  engine::Handle<engine::GameObject> m_uiRoot;
  engine::Handle<engine::Canvas> m_canvas;
  engine::Handle<engine::GameObject> m_canvasTrans;
  engine::Handle<engine::CanvasScaler> m_scaler;
  engine::Handle<engine::GameObject> m_camera;
  std::array<UIStack, kUIStackCount> m_listUIStack;
  std::map<std::string, engine::Handle<UIBase>, std::less<>> m_typeToInst;
  std::map<std::uint32_t, engine::Handle<UIBase>> m_idToInst;
  std::vector<Parked> m_uiCacheList;
  std::uint32_t m_nextId = 1;
  int m_languageListener = 0;
  const void* m_languageOwner = nullptr;  // the TextManager holding the listener
  std::string m_fontCn;
  std::string m_fontEu;
};

}  // namespace vornel
