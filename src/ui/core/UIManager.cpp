/*
 * Tracks each screen in two maps, by name and by id, and in one of four layer lists of ids,
 * topmost last. OpenUI builds a missing screen through CreateUIGO, which registers its name, then
 * runs OnOpen, and only after that enters its id in the id map and the layer; ReorderUIGO then
 * sets drawing order, depth and visibility. CloseUI goes through DestroyUIGO, which unregisters a
 * screen at once even when it still has to fade out. Around a scene change CacheAllUI moves the
 * lower three layers to a parked list and RecoverAllUI brings them back. InitializeManager has to
 * find the canvas first, since no screen can be created without it.
 */
#include "ui/core/UIManager.h"

#include "engine/ui/FocusNavigator.h"
#include "ui/core/UIAspectWatcher.h"
#include "ui/widgets/WidgetComponents.h"

#include <algorithm>

#include "core/MsgDefine.h"
#include "core/MsgManager.h"
#include "data/assets/PrefabPreloader.h"
#include "data/assets/ResourceManager.h"
#include "data/text/TextManager.h"
#include "engine/Log.h"
#include "engine/render/IRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/RectTransform.h"
#include "engine/services/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "ui/core/IGuideBG.h"
#include "ui/core/TipMessageUI.h"
#include "ui/core/UIModelBG.h"
#include "ui/core/UITextBinder.h"
#include "ui/screens/BattleScreens.h"
#include "ui/screens/DramaUI.h"
#include "ui/screens/StartUI.h"
#include "ui/screens/LoadingUI.h"
#include "ui/screens/LobbyScreens.h"
#include "ui/screens/TranLanUI.h"
#include "ui/screens/AdBreakUI.h"

namespace vornel {

namespace {

// Indexed by UIStackIndex, so the order must match the enum. InitializeManager looks for canvas
// children with exactly these names before it creates its own.
constexpr const char* kStackNames[kUIStackCount] = {"StackBottom", "StackNormal", "StackTop",
                                                    "StackSystem"};

// Both modal types get the dimmed background and the fades; they differ in AttachBackground, where
// only TypeModel lets a tap on the background close the screen.
bool IsModel(UIType type) {
  return type == UIType::TypeModel || type == UIType::TypeModelStay;
}

// A screen element laid over the whole of its parent, at the parent's origin.
void Stretch(engine::GameObject& go) {
  engine::RectTransform* rt = go.GetRectTransform();
  if (rt == nullptr) {
    go.GetTransform().ResetLocal();
    return;
  }
  rt->SetAnchoredPosition({0.0f, 0.0f});
  rt->SetSizeDelta({0.0f, 0.0f});
  const engine::Vec3 p = rt->LocalPosition();
  rt->SetLocalPosition({p.x, p.y, 0.0f});
  rt->SetLocalRotation({});
  rt->SetLocalScale(engine::Vec3::One());
}

// Adds the CanvasGroup on demand, so a prefab need not carry one to be faded.
engine::CanvasGroup& GroupOf(engine::GameObject& go) {
  auto* group = go.GetComponent<engine::CanvasGroup>();
  return group != nullptr ? *group : go.AddComponent<engine::CanvasGroup>();
}

// The tween reads and writes alpha through the captured pointer and is keyed to the group, which
// lets DestroyUIGO stop it with KillAll(group).
void FadeGroup(engine::CanvasGroup& group, float to, float seconds) {
  engine::CanvasGroup* g = &group;
  engine::Tweens::Fade(
      group, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, to, seconds);
}

}  // namespace

// Layer bases lie 1000 apart and each screen takes 20 drawing orders, so a layer has room for 50
// screens before it reaches the next base. Depth falls by 5000 per layer, in step with the rising
// drawing order.
UIManager::UIManager()
    : m_listUIStack{{UIStack(UIStackIndex::StackBottom, 1000, 5000.0f, nullptr),
                     UIStack(UIStackIndex::StackNormal, 2000, 0.0f, nullptr),
                     UIStack(UIStackIndex::StackTop, 3000, -5000.0f, nullptr),
                     UIStack(UIStackIndex::StackSystem, 4000, -10000.0f, nullptr)}} {}

// The back handler captures this and must be cleared before the manager goes. The listener id
// means something only to the TextManager that issued it, so it is removed only if that same
// instance is still the current one.
UIManager::~UIManager() {
  engine::FocusNavigator::SetBackHandler(nullptr);
  if (m_languageListener != 0 && TextManager::HasInstance() &&
      &TextManager::Instance() == m_languageOwner)
    TextManager::RemoveRefreshListener(m_languageListener);
}

void UIManager::RegisterComponents() {
  RegisterWidgetComponents();
  engine::ComponentRegistry::Register<UIBase>("UIBase");
  engine::ComponentRegistry::Register<UIModelBG>("UIModelBG");
  engine::ComponentRegistry::Register<UITextBinder>("UITextBinder");
  engine::ComponentRegistry::Register<TipMessageUI>("TipMessageUI");
  engine::ComponentRegistry::Register<StartUI>("StartUI");
  engine::ComponentRegistry::Register<TranLanUI>("TranLanUI");
  engine::ComponentRegistry::Register<AdBreakUI>("AdBreakUI");
  RegisterLobbyScreens();
  engine::ComponentRegistry::Register<DramaUI>("DramaUI");
  RegisterBattleScreens();
}

void UIManager::FillSceneChangeHooks(LoadManager::Hooks& hooks) {
  // OpenUI would hand back the loading screen that is still registered under this name, even one
  // that is closing, hence the explicit close before opening.
  hooks.openLoadingScreen = []() -> ILoadingScreen* {
    UIManager& ui = UIManager::Instance();
    // One still fading out from the last change goes at once; the new change gets its own.
    if (auto* fading = ui.GetUI<LoadingUI>(); fading != nullptr && fading->IsClosing())
      ui.CloseUI<LoadingUI>();
    return ui.OpenUI<LoadingUI>();
  };
  hooks.parkScreens = [] { UIManager::Instance().CacheAllUI(); };
  hooks.restoreScreens = [] { UIManager::Instance().RecoverAllUI(); };
}

void UIManager::InitializeManager(engine::Behaviour* gameBase) {
  engine::GameObject* host = gameBase != nullptr ? &gameBase->GetGameObject() : nullptr;
  engine::GameObject* root = ResourceManager::AllocObjectSync(UIRootPath, host);
  if (root == nullptr) {
    engine::Log::Error("UIManager: the UI root {} could not be built; no screens can open",
                       UIRootPath);
    return;
  }
  // Screens outlive scene changes (they are parked and restored around them).
  if (host == nullptr) engine::GameObject::DontDestroyOnLoad(root);
  m_uiRoot = root;
  // The handler captures this; the destructor takes it out again.
  engine::FocusNavigator::SetBackHandler([this] { return Back(); });
  m_camera = root->FindDeep("UICamera");
  auto* canvas = root->GetComponentInChildren<engine::Canvas>(true);
  if (canvas == nullptr) {
    engine::Log::Error("UIManager: {} has no Canvas; no screens can open", UIRootPath);
    return;
  }
  m_canvas = canvas;
  m_canvasTrans = &canvas->GetGameObject();
  m_scaler = canvas->GetComponent<engine::CanvasScaler>();
  AdaptAspect();
  if (root->GetComponent<UIAspectWatcher>() == nullptr) root->AddComponent<UIAspectWatcher>();

  for (int i = 0; i < kUIStackCount; ++i) {
    engine::GameObject* node = m_canvasTrans->Find(kStackNames[i]);
    // A layer node already present in the root prefab is kept as it is. Otherwise one is created
    // with anchors at the parent's corners, so that the zero size delta set by Stretch makes it
    // fill the canvas.
    if (node == nullptr) {
      node = engine::GameObject::CreateUI(kStackNames[i], m_canvasTrans.Get());
      engine::RectTransform* rt = node->GetRectTransform();
      rt->SetAnchorMin({0.0f, 0.0f});
      rt->SetAnchorMax({1.0f, 1.0f});
      Stretch(*node);
    }
    m_listUIStack[static_cast<std::size_t>(i)].m_parentTrans = node;
  }
  m_tipOrder = 5000;
  // The check keeps a repeated initialization from adding a second listener. The callback captures
  // nothing and looks the manager up when it runs, so it does nothing once the instance is gone.
  if (m_languageListener == 0) {
    m_languageListener = TextManager::AddRefreshListener([] {
      if (UIManager::HasInstance()) UIManager::Instance().RefreshFonts();
    });
    m_languageOwner = &TextManager::Instance();
  }
}

// Parked screens have left m_idToInst, so they need their own pass; otherwise they would come back
// from a scene change in the old font.
void UIManager::RefreshFonts() {
  for (const auto& [id, handle] : m_idToInst) {
    if (UIBase* ui = handle.Get()) SetTextFont(&ui->GetGameObject());
  }
  for (const Parked& parked : m_uiCacheList) {
    if (UIBase* ui = parked.ui.Get()) SetTextFont(&ui->GetGameObject());
  }
}

// The ratio is height over width. Up to 1.6 the scaler matches height, and a screen taller than
// the reference shape also gets a scale below 1: a reference ratio of 1.2 on a screen of 1.5 gives
// 1.2 / 1.5 = 0.8. Above 1.6 it matches width and the scale stays 1.
void UIManager::AdaptAspect() {
  engine::CanvasScaler* scaler = m_scaler.Get();
  const float r = engine::Screen::Height() / engine::Screen::Width();
  if (r <= 1.6f) {
    matchHeight = true;
    matchHeightScale = 1.0f;
    if (scaler != nullptr) {
      scaler->matchWidthOrHeight = 1.0f;
      const float reference = scaler->referenceResolution.y / scaler->referenceResolution.x;
      if (r > reference) matchHeightScale = reference / r;
    }
  } else {
    matchHeight = false;
    matchHeightScale = 1.0f;
    if (scaler != nullptr) scaler->matchWidthOrHeight = 0.0f;
  }
}

// Starts at the system layer and goes down, within each layer from the top screen to the bottom
// one. Inactive screens, such as those hidden under a full-screen one, are passed over.
bool UIManager::Back() {
  for (std::size_t layer = m_listUIStack.size(); layer-- > 0;) {
    const std::vector<std::uint32_t> ids = m_listUIStack[layer].m_UIList;  // OnBack may close
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
      // Each id is looked up afresh because an earlier OnBack may have closed screens that are
      // still in the copied list.
      UIBase* ui = Live(*it);
      if (ui == nullptr || !ui->GetGameObject().ActiveInHierarchy()) continue;
      if (ui->OnBack()) return true;
      if (ui->UIType != UIType::TypeNormal) return false;
    }
  }
  return false;
}

// Gives null for an unknown id, a destroyed screen and one already marked for destruction, so
// callers can loop over layer lists that still hold stale ids.
UIBase* UIManager::Live(std::uint32_t id) const {
  auto it = m_idToInst.find(id);
  if (it == m_idToInst.end()) return nullptr;
  UIBase* ui = it->second.Get();
  return ui != nullptr && !ui->IsDestroying() ? ui : nullptr;
}

UIBase* UIManager::GetUI(std::string_view UIName) const {
  auto it = m_typeToInst.find(UIName);
  if (it == m_typeToInst.end()) return nullptr;
  UIBase* ui = it->second.Get();
  return ui != nullptr && !ui->IsDestroying() ? ui : nullptr;
}

// Both maps must point at this very object. A modal screen fading out is in neither, and a new
// copy under the same name has a different id. While OnOpen runs, the id is not yet entered, so
// the answer is still false.
bool UIManager::IsOpen(const UIBase& ui) const {
  return GetUI(ui.UIName()) == &ui && Live(ui.ID) == &ui;
}

// An out-of-range layer value is clamped to the nearest layer: -1 becomes the bottom one, 7 the
// system one.
UIStack& UIManager::StackOf(const UIBase& ui) {
  const int index = std::clamp(static_cast<int>(ui.UIStack), 0, kUIStackCount - 1);
  return m_listUIStack[static_cast<std::size_t>(index)];
}

// Does nothing while the name is unknown or its screen is alive. Once that name proves dead, it
// sweeps out all dead ids, not just this one, and tries every layer because a destroyed screen can
// no longer be asked which layer it was in.
void UIManager::ForgetDead(const std::string& name) {
  auto it = m_typeToInst.find(name);
  if (it == m_typeToInst.end() || GetUI(name) != nullptr) return;
  m_typeToInst.erase(it);
  for (auto id = m_idToInst.begin(); id != m_idToInst.end();) {
    if (Live(id->first) == nullptr) {
      for (UIStack& stack : m_listUIStack) stack.Remove(id->first);
      id = m_idToInst.erase(id);
    } else {
      ++id;
    }
  }
}

// The background becomes the screen's first child so that it draws behind the content. The name
// matters: it selects the kind of setup here, and DestroyUIGO later finds the dimmed background by
// "modelBG".
void UIManager::AttachBackground(UIBase& ui, const char* path, const char* name) {
  engine::GameObject* bg = ResourceManager::AllocObjectSync(path, &ui.GetGameObject());
  if (bg == nullptr) {
    engine::Log::Error("UIManager: background {} for {} is missing", path, ui.abPath);
    return;
  }
  bg->SetName(name);
  bg->SetAsFirstSibling();
  if (std::string_view(name) == "modelBG") {
    if (auto* model = bg->GetComponent<UIModelBG>())
      model->InitBG(&ui, ui.UIType == UIType::TypeModel);
    else
      engine::Log::Error("UIManager: {} has no UIModelBG", path);
  } else {
    IGuideBG* guide = nullptr;
    for (const auto& c : bg->Components()) {
      if ((guide = dynamic_cast<IGuideBG*>(c.get())) != nullptr) break;
    }
    if (guide != nullptr)
      guide->InitBG(&ui, ui.UIName());
    else
      engine::Log::Warn("UIManager: {} has no guide component", path);
  }
  Stretch(*bg);
}

// The asset is first built under the canvas because its layer is known only once its UIBase can be
// read; it is then moved to that layer. On failure nothing is registered, and an object without a
// UIBase is destroyed.
UIBase* UIManager::CreateUIGO(std::string_view UIName) {
  if (!m_canvasTrans) {
    engine::Log::Error("UIManager: cannot open {} before the UI root is built", UIName);
    return nullptr;
  }
  const std::string path = std::string(UIPathPrefix) + std::string(UIName);
  engine::GameObject* go = ResourceManager::AllocObjectSync(path, m_canvasTrans.Get());
  if (go == nullptr) {
    engine::Log::Error("UIManager: no screen asset {}", path);
    return nullptr;
  }
  auto* ui = go->GetComponent<UIBase>();
  if (ui == nullptr) {
    engine::Log::Error("UIManager: the asset {} has no screen component", path);
    engine::Object::Destroy(go);
    return nullptr;
  }
  // Set before the backgrounds are attached, since AttachBackground uses the path in its error
  // message and passes the name to the guide.
  ui->abPath = path;
  ui->SetUIName(std::string(UIName));

  if (IsModel(ui->UIType)) {
    AttachBackground(*ui, ModelBGPath, "modelBG");
    // Only the frame fades in from zero; the dimmed background runs its own fade from
    // UIModelBG::Start.
    if (engine::GameObject* frame = ui->Frame()) {
      engine::CanvasGroup& group = GroupOf(*frame);
      group.alpha = 0.0f;
      FadeGroup(group, 1.0f, kModelFadeIn);
    }
  } else if (ui->UIType == UIType::TypeGuide) {
    AttachBackground(*ui, GuideBGPath, "guideBG");
  }

  engine::GameObject* layer = StackOf(*ui).m_parentTrans.Get();
  go->SetParent(layer != nullptr ? layer : m_canvasTrans.Get(), false);
  if (engine::RectTransform* rt = go->GetRectTransform()) {
    rt->SetAnchoredPosition({0.0f, 0.0f});
    rt->SetSizeDelta({0.0f, 0.0f});
    const engine::Vec3 p = rt->LocalPosition();
    rt->SetLocalPosition({p.x, p.y, 0.0f});
  } else {
    go->GetTransform().SetLocalPosition({});
  }
  go->GetTransform().SetLocalRotation({});
  go->GetTransform().SetLocalScale(engine::Vec3::One());

  // The name is registered before OpenUI calls OnOpen, so a screen can already be found, and
  // closed, by name from inside its own OnOpen. Ids count up from 1 and a new screen does not take
  // over the id of a closed one.
  m_typeToInst[std::string(UIName)] = ui;
  ui->ID = m_nextId++;
  return ui;
}

int UIManager::PrepareUI(std::string_view UIName) {
  engine::IRenderer* renderer = engine::UiSystem::Renderer();
  // Textures are loaded into the renderer's cache, so without a renderer there is nowhere to put
  // them.
  if (renderer == nullptr) return 0;
  engine::TextureCache& cache = renderer->Textures();
  int sprites = PrefabPreloader::Preload(std::string(UIPathPrefix) + std::string(UIName), cache);
  // Which background a screen gets is known only once it exists; both are small.
  for (const char* background : {ModelBGPath, GuideBGPath})
    sprites += PrefabPreloader::Preload(background, cache);
  return sprites;
}

// OnOpen runs only when the screen is created; opening one that is already open just raises it.
UIBase* UIManager::OpenUI(std::string_view UIName) {
  const std::string name(UIName);
  ForgetDead(name);
  UIBase* ui = GetUI(name);
  if (ui == nullptr) {
    ui = CreateUIGO(name);
    if (ui == nullptr) return nullptr;
    ui->OnOpen();
    // OnOpen may have closed the screen again.
    if (GetUI(name) != ui) return nullptr;
  }
  UIStack& stack = StackOf(*ui);
  int startIdx = -1;
  // Raising moves the id to the end, which shifts all later ids down by one, so renumbering starts
  // at the old position. Reopening A in a normal layer of A, B, C gives B, C, A with orders 2000,
  // 2020 and 2040.
  if (auto at = stack.IndexOf(ui->ID)) {
    stack.m_UIList.erase(stack.m_UIList.begin() + static_cast<std::ptrdiff_t>(*at));
    stack.m_UIList.push_back(ui->ID);
    startIdx = static_cast<int>(*at);
  } else {
    stack.m_UIList.push_back(ui->ID);
    m_idToInst[ui->ID] = ui;
  }
  ReorderUIGO(stack, startIdx);
  return ui;
}

// A negative startIdx means only the last entry gets a new drawing order. Depth is recomputed for
// the whole list, each screen lying in front of the summed zDeep of those below it: with base 0
// and a first zDeep of 100, the second screen sits at -100.
void UIManager::ReorderUIGO(UIStack& stack, int startIdx) {
  const auto& list = stack.m_UIList;
  if (list.empty()) return;
  if (startIdx < 0) startIdx = static_cast<int>(list.size()) - 1;
  float sum = 0.0f;
  for (std::size_t j = 0; j < list.size(); ++j) {
    UIBase* ui = Live(list[j]);
    if (ui == nullptr) continue;
    if (static_cast<int>(j) >= startIdx)
      ui->SetSortingOrder(stack.m_baseOrder + MAX_CANVAS_SORTING_ORDER * static_cast<int>(j));
    engine::Transform& t = ui->GetTransform();
    const engine::Vec3 p = t.LocalPosition();
    t.SetLocalPosition({p.x, p.y, stack.m_baseZDeep - sum});
    sum += ui->zDeep;
  }
  // Walks from the top down. Screens stay active up to and including the first full-screen one;
  // everything beneath it in this layer is switched off. Running this after a close is what brings
  // covered screens back.
  bool covered = false;
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    UIBase* ui = Live(*it);
    if (ui == nullptr) continue;
    if (covered) {
      ui->GetGameObject().SetActive(false);
    } else {
      ui->GetGameObject().SetActive(true);
      covered = ui->UIType == UIType::TypeFullScreen;
    }
  }
}

// Unregisters first, so the name is free while the old screen fades and opening it again builds a
// new one. The name entry is erased only if it still points at this screen.
void UIManager::DestroyUIGO(UIBase& ui, const std::string& name) {
  auto named = m_typeToInst.find(name);
  if (named != m_typeToInst.end() && named->second.Get() == &ui) m_typeToInst.erase(named);
  m_idToInst.erase(ui.ID);
  StackOf(ui).Remove(ui.ID);

  engine::GameObject* frame = ui.Frame();
  // Only a visible modal screen with a frame fades out; all others are destroyed right away.
  if (!IsModel(ui.UIType) || frame == nullptr || !ui.GetGameObject().ActiveInHierarchy()) {
    engine::Object::Destroy(&ui.GetGameObject());
    return;
  }
  engine::CanvasGroup& group = GroupOf(*frame);
  group.alpha = 1.0f;
  group.interactable = false;
  // Ends a fade-in that may still be running, which would otherwise pull alpha back up against the
  // fade-out.
  engine::Tweens::KillAll(group);
  // The completion callback holds a handle, since the screen may be destroyed by other means
  // before the fade ends.
  engine::Handle<engine::GameObject> screen(&ui.GetGameObject());
  engine::CanvasGroup* g = &group;
  engine::Tweens::Fade(
      group, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, 0.0f, kModelFadeOut)
      .OnComplete([screen] { engine::Object::Destroy(screen.Get()); });
  if (engine::GameObject* bg = ui.GetGameObject().Find("modelBG")) {
    if (auto* image = bg->GetComponent<engine::Image>()) {
      // The closing screen's background must not take taps meant for what lies below.
      image->raycastTarget = false;
      // The background's fade-in takes 0.4 s, so a quickly closed screen may still be in it.
      engine::Tweens::KillAll(*image);
      engine::Tweens::Fade(
          *image, [image] { return image->GetColor().a; }, [image](float a) { image->SetAlpha(a); },
          0.0f, kModelBGFadeOut);
    }
  }
}

void UIManager::CloseUI(std::string_view UIName) {
  const std::string name(UIName);
  UIBase* ui = GetUI(name);
  if (ui == nullptr) {
    ForgetDead(name);
    return;
  }
  // The layer is taken before the screen is unregistered, then reordered so that whatever the
  // screen covered shows again. OnClose comes last, when a lookup by this name no longer finds the
  // closing screen.
  UIStack& stack = StackOf(*ui);
  DestroyUIGO(*ui, name);
  ReorderUIGO(stack, -1);
  ui->OnClose();
}

// Both maps are read because a screen still inside OnOpen is only in the name map. They are
// emptied before the first OnClose, so those callbacks see no open screens, and handles are kept
// because one callback may destroy another screen. Parked screens are left alone.
void UIManager::CloseAllUI() {
  std::vector<engine::Handle<UIBase>> open;
  for (const auto& [name, handle] : m_typeToInst) open.push_back(handle);
  for (const auto& [id, handle] : m_idToInst) {
    if (std::find(open.begin(), open.end(), handle) == open.end()) open.push_back(handle);
  }
  m_typeToInst.clear();
  m_idToInst.clear();
  for (UIStack& stack : m_listUIStack) stack.m_UIList.clear();
  for (const auto& handle : open) {
    UIBase* ui = handle.Get();
    if (ui == nullptr || ui->IsDestroying()) continue;
    ui->OnClose();
    engine::Object::Destroy(&ui->GetGameObject());
  }
}

// The loop stops short of the system layer, so a loading screen there stays up. Screens are parked
// layer by layer, bottom first, which lets RecoverAllUI rebuild each list in its former order just
// by appending.
void UIManager::CacheAllUI() {
  for (int i = 0; i < static_cast<int>(UIStackIndex::StackSystem); ++i) {
    UIStack& stack = m_listUIStack[static_cast<std::size_t>(i)];
    for (std::uint32_t id : stack.m_UIList) {
      UIBase* ui = Live(id);
      if (ui == nullptr) continue;
      ui->GetGameObject().SetActive(false);
      m_uiCacheList.push_back({ui->UIName(), ui});
      auto named = m_typeToInst.find(ui->UIName());
      if (named != m_typeToInst.end() && named->second.Get() == ui) m_typeToInst.erase(named);
      m_idToInst.erase(id);
    }
    stack.m_UIList.clear();
  }
  HasCachedUI = true;
}

void UIManager::RecoverAllUI() {
  // The list is taken over before any OnClose runs, so callbacks that park screens cannot disturb
  // this loop.
  std::vector<Parked> parked = std::move(m_uiCacheList);
  m_uiCacheList.clear();
  for (const Parked& entry : parked) {
    UIBase* ui = entry.ui.Get();
    if (ui == nullptr || ui->IsDestroying()) continue;
    ForgetDead(entry.name);
    // A parked screen loses to one opened under its name in the meantime. Without this check the
    // map entry would be overwritten and the newer screen could no longer be reached by name.
    if (GetUI(entry.name) != nullptr || Live(ui->ID) != nullptr) {
      ui->OnClose();
      engine::Object::Destroy(&ui->GetGameObject());
      continue;
    }
    m_typeToInst[entry.name] = ui;
    m_idToInst[ui->ID] = ui;
    StackOf(*ui).m_UIList.push_back(ui->ID);
    ui->GetGameObject().SetActive(true);
  }
  HasCachedUI = false;
}

// Tips hang directly under the canvas and enter neither map nor a layer, so closing or parking
// screens does not affect them. Their own canvas overrides sorting, with a default order of 5000
// against the system layer's base of 4000.
TipMessageUI* UIManager::ShowTip(const std::string& tip) {
  UIManager& self = Instance();
  engine::GameObject* parent = self.m_canvasTrans.Get();
  if (parent == nullptr) {
    engine::Log::Error("UIManager: tip \"{}\" not shown, the UI root is not built", tip);
    return nullptr;
  }
  engine::GameObject* go = ResourceManager::AllocObjectSync(TipPath, parent);
  if (go == nullptr) return nullptr;
  auto* msg = go->GetComponent<TipMessageUI>();
  if (msg == nullptr) {
    engine::Log::Error("UIManager: {} has no TipMessageUI", TipPath);
    engine::Object::Destroy(go);
    return nullptr;
  }
  SetTextFont(go);
  msg->SetText(tip);
  auto* canvas = go->GetComponent<engine::Canvas>();
  if (canvas == nullptr) canvas = &go->AddComponent<engine::Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(self.m_tipOrder);
  go->GetTransform().SetLocalPosition({0.0f, 0.0f, kTipZ});
  return msg;
}

void UIManager::PopInfo(const std::string& info) {
  MsgManager::Instance().SendMessage(MsgDefine::INFO_SEND_POPINFO, info, 0, std::string_view{});
}

// Every language other than cn shares the font looked up for en. Each of the two names is fetched
// once and then kept; an empty result is asked for again on the next call.
void UIManager::SetTextFont(engine::GameObject* obj) {
  if (obj == nullptr) return;
  UIManager& self = Instance();
  const bool cn = TextManager::GetLanguageType() == LanguageType::cn;
  std::string& font = cn ? self.m_fontCn : self.m_fontEu;
  if (font.empty()) font = TextManager::FontFor(cn ? LanguageType::cn : LanguageType::en);
  std::vector<engine::Text*> texts;
  obj->GetComponentsInChildren(texts, true);
  for (engine::Text* text : texts) {
    if (text->GetGameObject().CompareTag(CustomFontTag)) continue;
    text->SetFont(font);
  }
}

}  // namespace vornel
