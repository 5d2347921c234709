#pragma once

#include <string>

#include "ui/core/BoundUI.h"

namespace vornel {

// The developer console, reached only by tapping the settings title three times. Commands
// (words and numbers separated by commas):
//   获取装备碎片,<equipment id>,<count>   fragments of one equipment
//   获取装备,<equipment id>,<rarity>      one piece of that rarity (0-4), bonuses rolled
//   获取所有装备                           five pieces (rarities 0-4) of every shown equipment
class DebugUI : public BoundUI {
 public:
  static constexpr const char* kFrames = "获取装备碎片";
  static constexpr const char* kPiece = "获取装备";
  static constexpr const char* kAll = "获取所有装备";
  static constexpr const char* kNeedsTwo = "输入格式错误,该指令需要2个参数";
  static constexpr const char* kUnknown = "输入格式错误，未知的指令";

  // Runs one command line.
  void Execute(const std::string& line);

  void OnOpen() override;
  void OnClose() override;

 private:
  void ClearInput();
};

}  // namespace vornel
