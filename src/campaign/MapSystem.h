#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <random>

#include "battle/states/IStageNodes.h"
#include "core/Aspect.h"
#include "core/IDestroy.h"
#include "core/ILoader.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Math.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
}

namespace vornel {

class ChapterCfg;
class CoroHelper;
class MapBlockCfg;
class MapBlockHandler;

// The battle's scrolling map: scenery blocks laid end to end along z, the current one, the
// one behind and the one ahead kept loaded as the fighters move, each chosen at random from
// the chapter's block list so that no block shows the same block as a neighbour. Also moves
// the two fighters' position nodes (presentation floats; the fight itself runs in fixed point).
class MapSystem : public corvid::common::container::Aspect,
                  public corvid::common::structures::ILoader,
                  public corvid::common::structures::IDestroy,
                  public IStageNodes {
 public:
  static constexpr int LOAD_ORDER = 2;
  // World units beyond the enemy's node that a camera rig made here keeps on the screen: the
  // enemy's point ahead of its node and the enemy's own width.
  static constexpr float kEnemyViewMargin = 3.2f;

  // Finds the nodes tagged "Node_Map", "Node_Player", "Node_Enemy", "Node_Cam", puts the
  // camera at the player's node to follow it, takes the run's chapter, then loads blocks -1,
  // 0 and 1 and waits for them.
  LoadSteps OnLoad() override;
  int LoadOrder() const override { return LOAD_ORDER; }
  // Stops the block refresh and the node movements.
  void OnDestroy() override;

  // Centre (0, 0, z) of block `index`. Blocks are laid end to end on both sides of block 0,
  // whose centre is 0: z = L(0)/2 + L(1) + ... + L(i-1) + L(i)/2 ahead and the mirror of it
  // behind, with L(k) the length of the block chosen for k. A block on the way that has not
  // been chosen is logged ("超出上限：") and counts as length 0.
  engine::Vec3 GetBlockPos(int index) const;
  // Moves Index by one when the player node has left the current block, and refreshes.
  void CheckNodePos();
  // Moves the node of `camp` to the other node's position, `dis` world units short of it
  // (towards its own side), over `time` seconds; a running movement is replaced from where
  // the node is now.
  void MoveNode(Camp camp, float dis, float time) override;
  // Pushes the node of `camp` `dis` units away from the other (player -z, enemy +z) over
  // `time` seconds, then checks the player's block.
  void ReactNode(Camp camp, float dis, float time) override;
  // Developer aids: one block ahead / behind (not behind the first two).
  void TestNextStep();
  void TestPStep();

  // The block chosen for `index` (a MapBlockCfg id), or 0 when none is.
  int BlockAt(int index) const;
  // The loaded block object of `index`, or nullptr.
  MapBlockHandler* HandlerAt(int index) const;
  bool Refreshing() const { return m_refreshing; }

  engine::Handle<engine::GameObject> MapNode, PlayerNode, EnemyNode, CamNode;
  const ChapterCfg* Chapter = nullptr;
  std::map<int, int> BlockPairs;
  std::map<int, engine::Handle<MapBlockHandler>> BlockHandlers;
  int Index = 0;

 private:
  // The camera rig on the camera node (if it has one) follows the player's node.
  void PlaceCamera();
  struct Pending;
  float LengthOf(int index) const;
  // Chooses the block of `index` when none is chosen yet.
  void Choose(int index);
  void StartRefresh();
  engine::Routine Refresh();
  engine::Routine Ensure(int index);
  void StartMove(Camp camp, engine::Vec3 to, float time, bool checkAfter);

  engine::Handle<CoroHelper> m_coroHelper;
  engine::RoutineId m_coro;
  bool m_refreshing = false;
  std::uint32_t m_tweenPlayer = 0;
  std::uint32_t m_tweenEnemy = 0;
  std::mt19937 m_random;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace vornel
