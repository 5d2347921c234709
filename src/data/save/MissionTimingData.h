#pragma once

#include <cstdint>

namespace vornel {

// The timing state of one mission.
struct MissionTimingData {
  int id = 0;
  std::int64_t startTimeStamp = 0;  // start time of the mission; 0 when not started
  bool isGet = false;
  bool isCooling = false;
  int getNum = 0;

  // A run that can be collected now: its MissionCfg Time has passed and it is not cooling.
  // False when the mission has no table row.
  bool IsCanGet() const;

  template <typename B>
  void Bind(B& b) {
    b("id", id);
    b("startTimeStamp", startTimeStamp);
    b("isGet", isGet);
    b("isCooling", isCooling);
    b("getNum", getNum);
  }

  bool operator==(const MissionTimingData&) const = default;
};

}  // namespace vornel
