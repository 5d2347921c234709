#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Bad prefab or scene content. what() reads "<asset path>: <JSON location>: <problem>", e.g.
// "System/UI/StartUI: /children/2/components/0/fields/color: expected [r,g,b,a]".
class PrefabError : public std::runtime_error {
 public:
  PrefabError(const std::string& assetPath, const std::string& location, const std::string& problem)
      : std::runtime_error(assetPath + ": " + (location.empty() ? "/" : location) + ": " + problem),
        m_assetPath(assetPath),
        m_location(location.empty() ? "/" : location) {}

  const std::string& AssetPath() const { return m_assetPath; }
  const std::string& Location() const { return m_location; }

 private:
  std::string m_assetPath;
  std::string m_location;
};

}  // namespace engine
