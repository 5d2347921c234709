/*
 * Places effects from the pool, ticks them and hands them back, and keeps one life bar per role
 * UID. Every AddEffect form ends in CreateEffect, which takes an instance, resets it, numbers it
 * and appends it to m_effectList. Removal has two stages: an effect is only marked, by its own
 * countdown or by RemoveEffect, and a later OnUpdateLogic pools or destroys it. OnStart must find
 * the PoolSystem before effects can be created.
 */
#include "presentation/EffectSystem.h"

#include <cmath>
#include <numbers>

#include "battle/units/Role.h"
#include "core/IContainer.h"
#include "data/assets/Poolable.h"
#include "data/audio/AudioManager.h"
#include "engine/Log.h"
#include "engine/scene/Transform.h"
#include "math/LogicGameObject.h"
#include "presentation/BindPointHandler.h"
#include "presentation/EffectHandler.h"
#include "presentation/EffectHandler_Follow.h"
#include "presentation/FacingRotation.h"
#include "presentation/HPBarInfo.h"
#include "presentation/LifeBar.h"
#include "presentation/PoolSystem.h"

namespace vornel {

namespace {

engine::Vec3 ForwardOf(const engine::Transform& t) {
  return t.Rotation().Rotate({0.0f, 0.0f, 1.0f});
}

}  // namespace

EffectSystem::EffectSystem() {
  m_effectList.reserve(64);
}

EffectSystem::~EffectSystem() = default;

void EffectSystem::OnStart() {
  m_poolSys = Container() != nullptr ? Container()->GetAspect<PoolSystem>() : nullptr;
  // Nothing stops here, but CreateEffect returns null for every request from then on.
  if (m_poolSys == nullptr) engine::Log::Error("EffectSystem: the battle has no PoolSystem");
}

void EffectSystem::OnUpdateLogic(int deltaTime) {
  // The index advances only past effects that stay, because erasing shifts the next one into the
  // same slot. Reading the size each round also lets an effect appended during a step be reached
  // in the same pass.
  for (std::size_t i = 0; i < m_effectList.size();) {
    EffectHandler* effect = m_effectList[i].Get();
    if (effect == nullptr || effect->IsDestroying()) {
      // Destroyed with something it was attached to; the pool skips it.
      m_effectList.erase(m_effectList.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (effect->IsRemoved()) {
      if (Poolable* pooled = effect->GetComponent<Poolable>(); pooled != nullptr && m_poolSys) {
        m_poolSys->Enqueue(pooled);
      } else {
        engine::Object::Destroy(&effect->GetGameObject());
      }
      m_effectList.erase(m_effectList.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // An effect that runs out in this step is collected on the next pass; until then OnUpdate and
    // FindEffect skip it.
    effect->OnUpdateLogic(deltaTime);
    ++i;
  }
}

void EffectSystem::OnUpdate(float deltaTime) {
  // An effect's OnUpdate must not add effects: growing the list would invalidate this loop's
  // iterators.
  for (const auto& handle : m_effectList) {
    EffectHandler* effect = handle.Get();
    if (effect != nullptr && !effect->IsRemoved()) effect->OnUpdate(deltaTime);
  }
}

void EffectSystem::OnDestroy() {
  for (auto& [uid, bar] : m_lifeBars) bar->DestroyLifeBar();
  m_lifeBars.clear();
}

engine::GameObject* EffectSystem::EffectRoot() {
  // Created on first need, and again if the earlier root was destroyed.
  if (engine::GameObject* root = m_effectRoot.Get(); root != nullptr && !root->IsDestroying()) {
    return root;
  }
  engine::GameObject* root = engine::GameObject::Create(std::string(EffectRootName));
  m_effectRoot = root;
  return root;
}

EffectHandler* EffectSystem::CreateEffect(const std::string& effectName) {
  if (m_poolSys == nullptr) return nullptr;
  m_poolSys->CheckPool(effectName);
  if (!m_poolSys->HasPool(effectName)) return nullptr;
  Poolable* instance = m_poolSys->Dequeue(effectName);
  if (instance == nullptr) return nullptr;
  engine::GameObject& object = instance->GetGameObject();
  auto* effect = object.GetComponent<EffectHandler>();
  if (effect == nullptr) {
    // The added handler stays on the instance, so a later reuse finds it.
    effect = &object.AddComponent<EffectHandler>();
    effect->Life = 1.0f;
  }
  // Out of the pool's keeping and into the battle's scene, which takes it when it unloads.
  object.SetParent(EffectRoot(), false);
  object.SetActive(true);
  // An earlier use may have hung the instance under a scaled model, and keeping its world pose
  // there can alter the local scale.
  object.GetTransform().SetLocalScale(engine::Vec3::One());
  // Clears the removed mark left from the last use; without this the next logic step would send
  // the instance straight back to the pool.
  effect->Setup();
  // A fresh number for each placement keeps a serial held from an earlier use from matching a
  // reused instance.
  effect->Serial = m_nextSerial++;
  m_effectList.emplace_back(effect);
  return effect;
}

void EffectSystem::Place(EffectHandler& effect, const engine::Vec3& pos,
                         const engine::Vec3& forward, engine::GameObject* parent) {
  engine::Transform& t = effect.GetTransform();
  t.SetPosition(pos);
  t.SetRotation(FacingRotation(forward));
  // Parented after the pose is set and with the world pose kept, so pos and forward remain world
  // values under a moved or turned parent.
  if (parent != nullptr) effect.GetGameObject().SetParent(parent, true);
}

EffectHandler* EffectSystem::AddEffect(std::string_view path, const engine::Vec3& pos,
                                       const engine::Vec3& forward, engine::GameObject* parent) {
  if (path.empty()) {
    engine::Log::Error("Effect path is IsNullOrEmpty");
    return nullptr;
  }
  EffectHandler* effect = CreateEffect(std::string(path));
  if (effect != nullptr) Place(*effect, pos, forward, parent);
  return effect;
}

EffectHandler* EffectSystem::AddEffect(std::string_view path, const VInt3& pos,
                                       const VInt3& forward) {
  return AddEffect(path, pos.vec3(), forward.vec3(), nullptr);
}

EffectHandler* EffectSystem::AddEffect(std::string_view path, const LogicGameObject* obj) {
  // Without an object the effect plays at the logic origin, facing forward.
  if (obj == nullptr) return AddEffect(path, VInt3::zero, VInt3::forward);
  const LogicTransform& t = obj->transform();
  return AddEffect(path, t.position(), t.forward());
}

engine::GameObject* EffectSystem::BindPointOf(const Role& role, BindPoints point) {
  LogicGameObject* model = role.Model();
  if (model == nullptr || model->IsDestroying()) return nullptr;
  engine::GameObject& object = model->GetGameObject();
  auto* handler = object.GetComponent<BindPointHandler>();
  // Models without a bind point handler get one on first request.
  if (handler == nullptr) handler = &object.AddComponent<BindPointHandler>();
  return handler->GetPoint(point);
}

EffectHandler* EffectSystem::AddEffectAt(std::string_view path, const Role& role, BindPoints point,
                                         bool follow) {
  engine::GameObject* anchor = BindPointOf(role, point);
  if (anchor == nullptr) {
    // With no anchor the effect still plays, at the world origin, and gets no node.
    return AddEffect(path, engine::Vec3{}, VInt3::forward.vec3(), nullptr);
  }
  const engine::Transform& t = anchor->GetTransform();
  EffectHandler* effect = AddEffect(path, t.Position(), ForwardOf(t), nullptr);
  if (effect == nullptr) return nullptr;
  // Called whatever `follow` says: the base handler ignores the node, while an
  // EffectHandler_Follow tracks it even when `follow` is false.
  effect->SetNode(anchor);
  // A following effect keeps up by itself and must outlive the model to notice it is gone.
  if (follow && dynamic_cast<EffectHandler_Follow*>(effect) == nullptr) {
    effect->GetGameObject().SetParent(anchor, true);
  }
  return effect;
}

int EffectSystem::AddEffect(std::string_view path, const Role& role, BindPoints point,
                            bool follow) {
  EffectHandler* effect = AddEffectAt(path, role, point, follow);
  return effect != nullptr ? effect->Serial : NoEffect;
}

EffectHandler* EffectSystem::FindEffect(int serial) const {
  if (serial == NoEffect) return nullptr;
  for (const auto& handle : m_effectList) {
    EffectHandler* effect = handle.Get();
    // Marked effects no longer match, so removing the same serial twice does nothing the second
    // time.
    if (effect != nullptr && effect->Serial == serial && !effect->IsRemoved()) return effect;
  }
  return nullptr;
}

void EffectSystem::RemoveEffect(int effect) {
  EffectHandler* found = FindEffect(effect);
  if (found == nullptr) return;
  found->SetRemoved(true);
  // Off the model, so a model destroyed before the next logic frame does not take a pooled
  // instance with it.
  found->GetGameObject().SetParent(EffectRoot(), true);
}

void EffectSystem::PlayOneShot(std::string_view id, float guard) {
  AudioManager::Instance().PlayOnceSingle(std::string(id), guard);
}

void EffectSystem::CreateLifeBar(Role& role) {
  auto it = m_lifeBars.find(role.UID);
  // The old bar has to leave the map first, since emplace keeps an existing entry and would
  // discard the new bar.
  if (it != m_lifeBars.end()) {
    it->second->DestroyLifeBar();
    m_lifeBars.erase(it);
  }
  auto bar = std::make_unique<LifeBar>(role, Container());
  bar->CreateLifeBar();
  m_lifeBars.emplace(role.UID, std::move(bar));
}

void EffectSystem::DestroyLifeBar(const Role& role) {
  auto it = m_lifeBars.find(role.UID);
  if (it == m_lifeBars.end()) return;
  it->second->DestroyLifeBar();
  m_lifeBars.erase(it);
}

// The map owns the bar; the pointer holds until the role's bar is destroyed or created anew, or
// the system is destroyed.
LifeBar* EffectSystem::GetLifeBar(int roleUID) const {
  auto it = m_lifeBars.find(roleUID);
  return it != m_lifeBars.end() ? it->second.get() : nullptr;
}

void EffectSystem::DetachAll(const Role& role, BindPoints point) {
  engine::GameObject* anchor = BindPointOf(role, point);
  if (anchor == nullptr) return;
  engine::GameObject* root = EffectRoot();
  // Goes backwards because reparenting takes the child out of the anchor's list: going forwards
  // over three effects, moving the first would shift the second into its place and skip it. Only
  // direct children with an EffectHandler move, keeping their world pose, and their life runs on
  // under the root.
  for (std::size_t i = anchor->ChildCount(); i > 0; --i) {
    engine::GameObject* child = anchor->Child(i - 1);
    if (child->GetComponent<EffectHandler>() != nullptr) child->SetParent(root, true);
  }
}

}  // namespace vornel
