/*
 * Shows the texts given to Setup and runs the stored action on confirm.
 */
#include "ui/screens/ResourceDialogUI.h"

namespace vornel {

void ResourceDialogUI::OnOpen() {
  OnClick("confirmBtn", [this] {
    // Running a copy keeps the function alive even if the action calls Setup again and replaces
    // m_onConfirm.
    const auto run = m_onConfirm;
    if (run) run();
    Close();
  });
  OnClick("closeBtn", [this] { Close(); });
}

void ResourceDialogUI::Setup(const std::string& title, const std::string& content,
                             const std::string& button, int /*cost*/,
                             std::function<void()> onConfirm) {
  SetText("title", title);
  SetText("content", content);
  SetText("button", button);
  m_onConfirm = std::move(onConfirm);
}

}  // namespace vornel
