/*
 * Compares the screen's version number each frame and reacts once per difference.
 */
#include "ui/core/UIAspectWatcher.h"

#include "core/MsgManager.h"
#include "engine/services/Screen.h"
#include "ui/core/UIManager.h"

namespace vornel {

void UIAspectWatcher::Awake() {
  m_seen = engine::Screen::Version();
}

void UIAspectWatcher::Update() {
  if (engine::Screen::Version() == m_seen) return;
  m_seen = engine::Screen::Version();
  if (!UIManager::HasInstance()) return;
  // Adapts first, so receivers of the message place things against the new layout.
  UIManager::Instance().AdaptAspect();
  MsgManager::Instance().SendMessage(UIManager::SCREEN_SHAPE_CHANGED);
}

}  // namespace vornel
