#pragma once

#include <string>
#include <string_view>

namespace engine {

class GameObject;

// Scene objects by a path of names separated by '/', e.g.
// "UIRoot/Canvas/StackNormal/LobbyUI/Bottom/Start". The first step names any object of the
// loaded scenes (roots first, then depth first, inactive ones too); each further step names a
// child. When several objects fit, the first whose whole path is active wins, else the first
// that resolves at all. A leading '/' is ignored; empty steps are an error.
class ObjectPath {
 public:
  struct Lookup {
    GameObject* object = nullptr;  // nullptr when some step is missing
    // The longest leading part of the path that exists (for messages); empty when not even
    // the first step does.
    std::string reached;
  };

  static Lookup Resolve(std::string_view path);
  static GameObject* Find(std::string_view path) { return Resolve(path).object; }
  // The object's path from its scene root ("GameBase/UIRoot/Canvas").
  static std::string Of(const GameObject& object);
};

}  // namespace engine
