/*
 * Resolves a bind point to an object of the model by name, searching the hierarchy on the first
 * request and answering later ones from m_pointDict.
 */
#include "presentation/BindPointHandler.h"

#include <string_view>

namespace vornel {

namespace {

std::string_view PointName(BindPoints point) {
  switch (point) {
    case BindPoints::point_none:
      return "point_none";
    case BindPoints::point_body:
      return "point_body";
    case BindPoints::point_node:
      return "point_node";
    case BindPoints::point_block:
      return "point_block";
    case BindPoints::point_hpbar:
      return "point_hpbar";
  }
  return {};
}

}  // namespace

engine::GameObject* BindPointHandler::GetPoint(BindPoints point) {
  auto it = m_pointDict.find(point);
  if (it != m_pointDict.end()) {
    // A cached object that has since been destroyed yields null here, and the search below runs
    // again and replaces the entry.
    if (engine::GameObject* cached = it->second.Get()) return cached;
  }
  engine::GameObject& model = GetGameObject();
  engine::GameObject* found = model.FindDeep(PointName(point));
  // The fallback is cached as well, so an anchor added to the model later is not noticed while the
  // model lives.
  if (found == nullptr) found = &model;
  m_pointDict[point] = found;
  return found;
}

}  // namespace vornel
