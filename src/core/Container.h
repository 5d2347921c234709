#pragma once

#include "core/IContainer.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace corvid::common::container {

// The aspect container: `aspects` (key → aspect, for lookup) and `aspectList`
// (insertion order, for iteration) always hold the same aspects. See IContainer for the
// operations. Destroying the container destroys its aspects, the last added first.
class Container : public IContainer {
 public:
  Container();
  Container(const Container&) = delete;
  Container& operator=(const Container&) = delete;
  ~Container() override;

  std::span<IAspect* const> Aspects() const override { return m_aspectList; }
  unsigned long Revision() const override { return m_revision; }
  void AddAspectUnderKey(std::unique_ptr<IAspect> aspect, std::string_view key) override;
  IAspect* FindAspect(std::string_view key) const override;
  bool RemoveAspectUnderKey(std::string_view key) override;

  std::size_t Count() const { return m_aspectList.size(); }

 private:
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const {
      return std::hash<std::string_view>{}(key);
    }
  };

  std::unordered_map<std::string, IAspect*, KeyHash, std::equal_to<>> m_aspects;
  std::vector<IAspect*> m_aspectList;
  // Every aspect ever added, in insertion order, removed ones included: the owners.
  std::vector<std::unique_ptr<IAspect>> m_owned;
  unsigned long m_revision = 0;
};

}  // namespace corvid::common::container
