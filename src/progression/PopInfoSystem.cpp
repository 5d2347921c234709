/*
 * Queues incoming information messages as display lines and keeps one pop-up routine running to
 * show them. Active is the message handler: it stores the line first, then opens the screen only
 * if no display is live. The screen drains the queue through TakePending and reports back through
 * OnDisplayEnded, which lets the next message open it again.
 */
#include "progression/PopInfoSystem.h"

#include <string>

#include "core/MsgData.h"
#include "core/MsgDefine.h"
#include "core/MsgManager.h"
#include "data/assets/AtlasManager.h"
#include "engine/Log.h"
#include "presentation/PopInfoUI.h"
#include "ui/core/UIManager.h"

namespace vornel {

void PopInfoSystem::OnStart() {
  List.clear();
  MsgManager::Instance().AddObserver(MsgDefine::INFO_SEND_POPINFO,
                                     MsgHandler(this, &PopInfoSystem::Active));
}

void PopInfoSystem::OnDestroy() {
  MsgManager::Instance().RemoveObserver(MsgDefine::INFO_SEND_POPINFO,
                                        MsgHandler(this, &PopInfoSystem::Active));
}

void PopInfoSystem::Active(MsgData& msg) {
  PopInfoData line;
  line.Str = msg.msg1;
  if (msg.arg1 != 0) line.Str += "<color=#0AFF00>" + std::to_string(msg.arg1) + "</color>";
  if (!msg.msg2.empty()) line.Icon = AtlasManager::GetSprite(msg.msg2);
  // Stored before the display check, so a running display can pick the line up, and a screen that
  // fails to open loses nothing: the next message tries again.
  List.push_back(std::move(line));
  if (IsDisplaying()) return;
  auto* screen = dynamic_cast<PopInfoUI*>(UIManager::Instance().OpenUI(PopInfoUIName));
  if (screen == nullptr) {
    engine::Log::Error("PopInfoSystem: the screen {} cannot be opened; the lines wait",
                       PopInfoUIName);
    return;
  }
  screen->Sys = this;
  m_screen = screen;
  Coro = screen->StartRoutine(screen->DisplayRoutine());
}

std::vector<PopInfoData> PopInfoSystem::TakePending() {
  std::vector<PopInfoData> taken;
  // The swap leaves List empty, so no line is handed out twice.
  taken.swap(List);
  return taken;
}

void PopInfoSystem::OnDisplayEnded() {
  Coro = {};
  m_screen.Reset();
}

bool PopInfoSystem::IsDisplaying() const {
  // A screen closed from elsewhere (a scene change) ends its display with it.
  return m_screen.IsUsable() && engine::RoutineScheduler::IsRunning(Coro);
}

}  // namespace vornel
