#pragma once

#include <functional>
#include <string>

#include "ui/core/BoundUI.h"

namespace vornel {

// A dialog offering one action: confirm runs it and closes, close just closes.
class ResourceDialogUI : public BoundUI {
 public:
  // `cost` is taken for callers that pass one; the dialog does not show it.
  void Setup(const std::string& title, const std::string& content, const std::string& button,
             int cost, std::function<void()> onConfirm);
  void OnOpen() override;

 private:
  std::function<void()> m_onConfirm;
};

}  // namespace vornel
