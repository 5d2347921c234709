/*
 * Hands out tip texts first in, first out; an empty result can also be a queued empty text.
 */
#include "ui/core/TipsManager.h"

#include <utility>

namespace vornel {

void TipsManager::AddQueue(std::string txt) {
  tipsQueue.push(std::move(txt));
}

std::string TipsManager::GetTipsQueue() {
  if (tipsQueue.empty()) return {};
  std::string front = std::move(tipsQueue.front());
  tipsQueue.pop();
  return front;
}

void TipsManager::ClearQueue() {
  tipsQueue = {};
}

}  // namespace vornel
