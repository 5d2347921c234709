/*
 * Shows a question and runs a callback for the pressed button. The four setup overloads all end in
 * the longest one, which writes the texts and stores both callbacks; the one-button form hides
 * cancel afterwards. Press then decides from the callback's result whether the dialog closes.
 */
#include "ui/screens/CommonConfirmUI.h"

#include "data/text/TextManager.h"

namespace vornel {

namespace {
constexpr int kOkText = 1;      // UI_Confirm
constexpr int kCancelText = 2;  // UI_Cancel
}  // namespace

void CommonConfirmUI::OnOpen() {
  OnClick("okBtn", [this] { Press(m_ok); });
  OnClick("cancelBtn", [this] { Press(m_cancel); });
}

void CommonConfirmUI::Press(const Callback& callback) {
  // Copied: the callback may set up the dialog again.
  const Callback run = callback;
  // The empty check comes first because calling an empty std::function throws.
  if (!run || run()) Close();
}

void CommonConfirmUI::Setup1ButtonDialog(const std::string& title, const std::string& contant,
                                         Callback ok) {
  Setup1ButtonDialog(title, contant, std::string(), std::move(ok));
}

void CommonConfirmUI::Setup1ButtonDialog(const std::string& title, const std::string& contant,
                                         const std::string& okTxt, Callback ok) {
  Setup2ButtonDialog(title, contant, okTxt, std::string(), std::move(ok), nullptr);
  // Has to follow the two-button setup, which shows the cancel button.
  Show("cancelBtn", false);
}

void CommonConfirmUI::Setup2ButtonDialog(const std::string& title, const std::string& contant,
                                         Callback ok, Callback cancel) {
  Setup2ButtonDialog(title, contant, std::string(), std::string(), std::move(ok),
                     std::move(cancel));
}

void CommonConfirmUI::Setup2ButtonDialog(const std::string& title, const std::string& contant,
                                         const std::string& okTxt, const std::string& cancelTxt,
                                         Callback ok, Callback cancel) {
  SetText("title", title);
  SetText("content", contant);
  if (engine::GameObject* okBtn = Ref("okBtn"))
    SetItemText(okBtn, "Label", okTxt.empty() ? TextManager::GetText(kOkText) : okTxt);
  if (engine::GameObject* cancelBtn = Ref("cancelBtn"))
    SetItemText(cancelBtn, "Label", cancelTxt.empty() ? TextManager::GetText(kCancelText) : cancelTxt);
  // An earlier one-button setup may have hidden it.
  Show("cancelBtn", true);
  // Both callbacks are replaced together, so none from an earlier question remains.
  m_ok = std::move(ok);
  m_cancel = std::move(cancel);
}

}  // namespace vornel
