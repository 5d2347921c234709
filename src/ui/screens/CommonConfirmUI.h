#pragma once

#include <functional>
#include <string>

#include "ui/core/BoundUI.h"

namespace vornel {

// A question with OK (and cancel). A button closes the dialog when it has no callback or its
// callback returns true; a callback returning false keeps the dialog open.
class CommonConfirmUI : public BoundUI {
 public:
  using Callback = std::function<bool()>;

  // Cancel hidden; an empty okTxt reads text 1.
  void Setup1ButtonDialog(const std::string& title, const std::string& contant, Callback ok);
  void Setup1ButtonDialog(const std::string& title, const std::string& contant,
                          const std::string& okTxt, Callback ok);
  // Both buttons; empty captions read texts 1 and 2.
  void Setup2ButtonDialog(const std::string& title, const std::string& contant, Callback ok,
                          Callback cancel);
  void Setup2ButtonDialog(const std::string& title, const std::string& contant,
                          const std::string& okTxt, const std::string& cancelTxt, Callback ok,
                          Callback cancel);

  void OnOpen() override;

 private:
  void Press(const Callback& callback);

  Callback m_ok;
  Callback m_cancel;
};

}  // namespace vornel
