/*
 * Turns the pages of the help book and lets a battle routine wait for its closing. GuideCoro
 * raises a shared flag, OnClose lowers it, and the routine ends when it sees the flag down.
 */
#include "ui/screens/PlayGuideUI.h"

#include <algorithm>

#include "ui/screens/ScreenParts.h"

namespace vornel {

namespace {

// Taking the pointer by value gives the routine its own share of the flag, so the flag outlives
// the screen.
engine::Routine WaitWhileChecked(std::shared_ptr<bool> check) {
  // The frame keeps the flag; the wait reads it through a plain pointer.
  const bool* flag = check.get();
  co_await engine::Until([flag] { return !*flag; });
}

}  // namespace

void PlayGuideUI::Awake() {
  UIBase::Awake();
  ScreenParts::Bind(*this, "Frame/Panel/Left", [this] { ClickLeft(); });
  ScreenParts::Bind(*this, "Frame/Panel/Right", [this] { ClickRight(); });
  ScreenParts::Bind(*this, "Frame/Panel/CloseBtn", [this] { Close(); });
}

void PlayGuideUI::OnOpen() {
  ShowPage(Page);
}

void PlayGuideUI::OnClose() {
  *m_check = false;
}

int PlayGuideUI::PageCount() const {
  const engine::GameObject* pages = GetGameObject().Find("Frame/Panel/Pages");
  return pages != nullptr ? static_cast<int>(pages->ChildCount()) : 0;
}

void PlayGuideUI::ShowPage(int count) {
  const int pages = PageCount();
  if (pages == 0) return;
  // With three pages, 5 becomes 2 and -1 becomes 0. The return above matters, as clamp needs an
  // upper bound not below the lower.
  Page = std::clamp(count, 0, pages - 1);
  engine::GameObject* book = ScreenParts::Find(*this, "Frame/Panel/Pages");
  for (int i = 0; i < pages; ++i) book->Child(static_cast<std::size_t>(i))->SetActive(i == Page);
  ScreenParts::Show(*this, "Frame/Panel/Left", Page > 0);
  ScreenParts::Show(*this, "Frame/Panel/Right", Page < pages - 1);
}

engine::Routine PlayGuideUI::GuideCoro() {
  *m_check = true;
  return WaitWhileChecked(m_check);
}

}  // namespace vornel
