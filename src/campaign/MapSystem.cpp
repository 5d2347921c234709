#include "campaign/MapSystem.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "battle/CoroHelper.h"
#include "campaign/LevelEventSystem.h"
#include "campaign/MapBlockHandler.h"
#include "core/IContainer.h"
#include "data/assets/ResourceManager.h"
#include "data/config/CampaignConfigs.h"
#include "data/config/ConfigManager.h"
#include "engine/Log.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/services/Random.h"
#include "engine/tween/Tweens.h"
#include "presentation/CamController.h"

namespace vornel {

namespace {

engine::GameObject* FindTagged(const char* tag) {
  engine::GameObject* go = engine::GameObject::FindWithTag(tag);
  if (go == nullptr) engine::Log::Error("MapSystem: the battle scene has no object tagged {}", tag);
  return go;
}

}  // namespace

LoadSteps MapSystem::OnLoad() {
  BlockPairs.clear();
  BlockHandlers.clear();
  Index = 0;
  MapNode = FindTagged("Node_Map");
  PlayerNode = FindTagged("Node_Player");
  EnemyNode = FindTagged("Node_Enemy");
  CamNode = FindTagged("Node_Cam");
  PlaceCamera();
  const auto* levels =
      Container() != nullptr ? Container()->GetAspect<LevelEventSystem>() : nullptr;
  Chapter = levels != nullptr ? levels->CurrentChapter() : nullptr;
  if (Chapter == nullptr) engine::Log::Error("MapSystem: the run has no chapter; no map blocks");
  // Block choices are scenery: they draw from their own generator, seeded once here, so the
  // moment a block is chosen never shifts the battle's own random draws.
  m_random.seed(
      static_cast<std::uint32_t>(engine::Random::Range(0, std::numeric_limits<int>::max())));
  if (engine::GameObject* player = PlayerNode.Get()) {
    CoroHelper* helper = player->GetComponent<CoroHelper>();
    m_coroHelper = helper != nullptr ? helper : &player->AddComponent<CoroHelper>();
  }
  StartRefresh();
  while (m_refreshing) co_yield nullptr;
}

void MapSystem::PlaceCamera() {
  // The camera rig starts at the player's node and follows it. A camera node without a rig
  // gets one that keeps the offset the scene gave the camera and widens the view as the
  // enemy's node is pushed away, so a knocked-back enemy stays on a narrow screen too.
  engine::GameObject* cam = CamNode.Get();
  engine::GameObject* player = PlayerNode.Get();
  if (cam == nullptr || player == nullptr) return;
  auto* rig = cam->GetComponent<CamController>();
  if (rig == nullptr) {
    rig = &cam->AddComponent<CamController>();
    rig->PosFix = cam->GetTransform().Position() - player->GetTransform().Position();
    rig->ViceTarget = EnemyNode;
    rig->PosFixLimit = {1.0f, 1.0f};  // the offset itself stays the scene's
    rig->ViewMargin = kEnemyViewMargin;
  }
  rig->InitPos(player->GetTransform().Position());
  rig->SetTarget(player);
}

void MapSystem::OnDestroy() {
  if (m_coro) engine::RoutineScheduler::Stop(m_coro);
  m_coro = {};
  m_refreshing = false;
  engine::Tweens::Kill(m_tweenPlayer);
  engine::Tweens::Kill(m_tweenEnemy);
  *m_alive = false;
}

int MapSystem::BlockAt(int index) const {
  auto it = BlockPairs.find(index);
  return it != BlockPairs.end() ? it->second : 0;
}

MapBlockHandler* MapSystem::HandlerAt(int index) const {
  auto it = BlockHandlers.find(index);
  return it != BlockHandlers.end() ? it->second.Get() : nullptr;
}

float MapSystem::LengthOf(int index) const {
  const auto* block = ConfigManager::GetConfigByID<MapBlockCfg>(BlockAt(index));
  return block != nullptr ? block->Length : 0.0f;
}

engine::Vec3 MapSystem::GetBlockPos(int index) const {
  if (index == 0) return {0.0f, 0.0f, 0.0f};
  const int step = index > 0 ? 1 : -1;
  bool unknown = false;
  for (int k = 0; k != index + step; k += step) unknown |= !BlockPairs.contains(k);
  if (unknown) engine::Log::Error("超出上限：{}  {}", index, BlockPairs.size());
  float z = LengthOf(0) / 2.0f;
  for (int k = step; k != index; k += step) z += LengthOf(k);
  z += LengthOf(index) / 2.0f;
  return {0.0f, 0.0f, z * static_cast<float>(step)};
}

void MapSystem::CheckNodePos() {
  const engine::GameObject* player = PlayerNode.Get();
  if (player == nullptr) return;
  const float z = player->GetTransform().Position().z;
  const float centre = GetBlockPos(Index).z;
  const float half = LengthOf(Index) / 2.0f;
  int next = Index;
  if (z > centre + half)
    next = Index + 1;
  else if (z < centre - half)
    next = Index - 1;
  if (next == Index) return;
  // Choose at once: where a block lies must never depend on one not chosen yet.
  Choose(next);
  Index = next;
  StartRefresh();
}

void MapSystem::TestNextStep() {
  Choose(Index + 1);
  Index += 1;
  StartRefresh();
}

void MapSystem::TestPStep() {
  if (Index < 2) {
    engine::Log::Info("已达到起始点");
    return;
  }
  Index -= 1;
  StartRefresh();
}

void MapSystem::Choose(int index) {
  if (BlockPairs.contains(index) || Chapter == nullptr) return;
  std::vector<int> list = Chapter->MapBlocks;
  if (list.empty()) {
    engine::Log::Error("ChapterCfg {}: MapBlocks is empty; block {} shows nothing", Chapter->ID,
                       index);
    return;
  }
  std::vector<int> choices = list;
  for (int neighbour : {index - 1, index + 1}) {
    auto it = BlockPairs.find(neighbour);
    if (it == BlockPairs.end()) continue;
    auto same = std::find(choices.begin(), choices.end(), it->second);
    if (same != choices.end()) choices.erase(same);
  }
  if (choices.empty()) {
    // A list of one id cannot keep neighbours apart; repeating beats leaving a hole.
    engine::Log::Error("ChapterCfg {}: MapBlocks needs two distinct ids; block {} repeats one",
                       Chapter->ID, index);
    choices = list;
  }
  std::uniform_int_distribution<std::size_t> pick(0, choices.size() - 1);
  BlockPairs[index] = choices[pick(m_random)];
}

void MapSystem::StartRefresh() {
  if (m_refreshing) return;
  CoroHelper* host = m_coroHelper.Get();
  if (host == nullptr) return;
  m_refreshing = true;
  m_coro = host->StartRoutine(Refresh());
  if (!m_coro) m_refreshing = false;  // finished at once, or could not run
}

engine::Routine MapSystem::Refresh() {
  // Again while the player has moved on during the last pass, so the loaded blocks always
  // end up around the block the player is in.
  while (true) {
    const int refreshed = Index;
    for (auto it = BlockHandlers.begin(); it != BlockHandlers.end();) {
      if (it->first < refreshed - 1 || it->first > refreshed + 1) {
        if (MapBlockHandler* block = it->second.Get())
          engine::Object::Destroy(&block->GetGameObject());
        it = BlockHandlers.erase(it);
      } else {
        ++it;
      }
    }
    // All three are chosen before any is placed: a block's place depends on the lengths
    // between it and the start, which must be known when it is put down.
    for (int i = refreshed - 1; i <= refreshed + 1; ++i) Choose(i);
    for (int i = refreshed - 1; i <= refreshed + 1; ++i) co_await Ensure(i);
    if (refreshed == Index) break;
  }
  m_refreshing = false;
  m_coro = {};
}

struct MapSystem::Pending {
  bool done = false;
  engine::GameObject* object = nullptr;
};

engine::Routine MapSystem::Ensure(int index) {
  Choose(index);
  if (HandlerAt(index) != nullptr) co_return;
  const auto* block = ConfigManager::GetConfigByID<MapBlockCfg>(BlockAt(index));
  if (block == nullptr) {
    if (BlockAt(index) != 0)
      engine::Log::Error("MapSystem: MapBlockCfg has no row {} (block {})", BlockAt(index), index);
    co_return;
  }
  auto pending = std::make_shared<Pending>();
  const std::string model = block->Model;
  ResourceManager::AllocObjectAsync(
      model, [pending, alive = std::weak_ptr<bool>(m_alive)](engine::GameObject* go) {
        pending->done = true;
        auto live = alive.lock();
        if (!live || !*live) {
          if (go != nullptr) engine::Object::Destroy(go);
          return;
        }
        pending->object = go;
      });
  // The frame keeps `pending` alive; the wait only looks at it (a capture that owns would be
  // a temporary of the co_await, which this compiler destroys twice).
  const Pending* state = pending.get();
  if (!state->done) co_await engine::Until([state] { return state->done; });
  engine::GameObject* go = pending->object;
  if (go == nullptr) {
    engine::Log::Error("生成对象为空{}", model);
    co_return;
  }
  engine::GameObject* map = MapNode.Get();
  go->GetTransform().SetPosition(GetBlockPos(index));
  if (map != nullptr) {
    go->GetTransform().SetRotation(map->GetTransform().Rotation());
    go->SetParent(map, true);
  }
  MapBlockHandler* handler = go->GetComponent<MapBlockHandler>();
  if (handler == nullptr) handler = &go->AddComponent<MapBlockHandler>();
  handler->Index = index;
  handler->BlockId = block->ID;
  BlockHandlers[index] = handler;
}

void MapSystem::MoveNode(Camp camp, float dis, float time) {
  const engine::GameObject* other = (camp == Camp::player ? EnemyNode : PlayerNode).Get();
  if (other == nullptr) return;
  engine::Vec3 to = other->GetTransform().Position();
  to.z += camp == Camp::player ? -dis : dis;
  StartMove(camp, to, time, false);
}

void MapSystem::ReactNode(Camp camp, float dis, float time) {
  const engine::GameObject* node = (camp == Camp::player ? PlayerNode : EnemyNode).Get();
  if (node == nullptr) return;
  engine::Vec3 to = node->GetTransform().Position();
  to.z += camp == Camp::player ? -dis : dis;
  StartMove(camp, to, time, true);
}

void MapSystem::StartMove(Camp camp, engine::Vec3 to, float time, bool checkAfter) {
  engine::GameObject* node = (camp == Camp::player ? PlayerNode : EnemyNode).Get();
  if (node == nullptr) return;
  std::uint32_t& tween = camp == Camp::player ? m_tweenPlayer : m_tweenEnemy;
  // A running move is replaced by one from where the node is now, over the new time.
  engine::Tweens::Kill(tween);
  engine::TweenRef move = engine::Tweens::Move(node->GetTransform(), to, time);
  tween = move.Id();
  if (checkAfter) {
    move.OnComplete([this, alive = std::weak_ptr<bool>(m_alive)] {
      auto live = alive.lock();
      if (live && *live) CheckNodePos();
    });
  }
}

}  // namespace vornel
