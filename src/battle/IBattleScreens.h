#pragma once

#include "engine/routines/Routine.h"

namespace vornel {

class ChapterEventCfg;
class RoleCfg;

// What the wave flow hands to the battle screens it opens by name. Each screen implements its
// interface; a screen that does not is opened without its data (logged).

// NewUnitUI: the enemy met for the first time. Its button clears WorldSystem::InNewRoleCheck.
class INewUnitScreen {
 public:
  virtual ~INewUnitScreen() = default;
  virtual void SetUp(const RoleCfg& role) = 0;
};

// ChapterEventUI: a chapter event. Its end button clears WorldSystem::InEvent.
class IChapterEventScreen {
 public:
  virtual ~IChapterEventScreen() = default;
  virtual void SetUp(const ChapterEventCfg& event) = 0;
};

// ADRestartUI: the second-chance countdown, stopped while an ad is shown.
class IRestartScreen {
 public:
  virtual ~IRestartScreen() = default;
  virtual void SetStop(bool stop) = 0;
  virtual bool IsStopped() const = 0;
};

// PlayGuideUI: the help shown at the very first battle; the routine ends when it is closed.
class IPlayGuideScreen {
 public:
  virtual ~IPlayGuideScreen() = default;
  virtual engine::Routine GuideCoro() = 0;
};

}  // namespace vornel

namespace vornel {

// BattleStateUI: its buttons do nothing while the battle is paused.
class IBattleStateScreen {
 public:
  virtual ~IBattleStateScreen() = default;
  virtual void SetPause(bool pause) = 0;
};

}  // namespace vornel
