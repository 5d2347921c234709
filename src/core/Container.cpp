#include "core/Container.h"

#include <algorithm>
#include <stdexcept>

namespace corvid::common::container {

DuplicateAspectKeyError::DuplicateAspectKeyError(std::string key)
    : std::runtime_error("An aspect with the same key has already been added: \"" + key + "\""),
      m_key(std::move(key)) {}

AspectTypeError::AspectTypeError(std::string key, std::string_view requestedType)
    : std::runtime_error("The aspect under the key \"" + key + "\" is not a " +
                         std::string(requestedType)),
      m_key(std::move(key)) {}

namespace {
// Revisions come from one clock for every container, so a revision is never seen twice, even
// by a new container built where an old one was: look-ups remembered by (container, revision)
// cannot outlive what they found.
unsigned long NextRevision() {
  static unsigned long clock = 0;
  return ++clock;
}
}  // namespace

Container::Container() : m_revision(NextRevision()) {}

Container::~Container() {
  m_revision = NextRevision();  // aspects looked up from here on are not the remembered ones
  m_aspects.clear();
  m_aspectList.clear();
  while (!m_owned.empty()) m_owned.pop_back();
}

void Container::AddAspectUnderKey(std::unique_ptr<IAspect> aspect, std::string_view key) {
  if (!aspect)
    throw std::invalid_argument("AddAspect: the aspect is null (key \"" + std::string(key) + "\")");
  auto [it, inserted] = m_aspects.try_emplace(std::string(key), aspect.get());
  if (!inserted) throw DuplicateAspectKeyError(std::string(key));
  try {
    m_aspectList.reserve(m_aspectList.size() + 1);
    m_owned.reserve(m_owned.size() + 1);
  } catch (...) {
    m_aspects.erase(it);
    throw;
  }
  aspect->SetContainer(this);
  m_aspectList.push_back(aspect.get());
  m_owned.push_back(std::move(aspect));
  m_revision = NextRevision();
}

IAspect* Container::FindAspect(std::string_view key) const {
  auto it = m_aspects.find(key);
  return it == m_aspects.end() ? nullptr : it->second;
}

bool Container::RemoveAspectUnderKey(std::string_view key) {
  auto it = m_aspects.find(key);
  if (it == m_aspects.end()) return false;
  auto listed = std::find(m_aspectList.begin(), m_aspectList.end(), it->second);
  if (listed != m_aspectList.end()) m_aspectList.erase(listed);
  m_aspects.erase(it);
  m_revision = NextRevision();
  return true;
}

}  // namespace corvid::common::container
