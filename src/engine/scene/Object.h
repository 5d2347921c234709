#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace engine {

// Base of everything in the scene graph (game objects and components). Each object owns one
// slot of a shared {index, generation} table, so weak handles can tell when it is gone.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Marks the object for destruction at the end of the current frame (or at the end of the
  // next frame when called between frames). A game object takes its children and components
  // with it. Null and repeated calls are ignored.
  static void Destroy(Object* object);
  // The same after `delaySeconds` of scaled time.
  static void Destroy(Object* object, float delaySeconds);

  // True from Destroy until the object is freed at the end of the frame.
  bool IsDestroying() const { return m_destroying; }

  std::uint32_t SlotIndex() const { return m_slot; }
  std::uint32_t SlotGeneration() const { return m_generation; }

  // The live object in a slot, or nullptr when the generation no longer matches.
  static Object* Resolve(std::uint32_t index, std::uint32_t generation);

 private:
  friend class Lifecycle;
  std::uint32_t m_slot;
  std::uint32_t m_generation;
  bool m_destroying = false;
};

// A weak reference to a scene object: reads as null once the object has been freed, and never
// dangles. Copying costs two integers.
template <typename T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}  // NOLINT: null converts implicitly, like a pointer
  Handle(T* object) {        // NOLINT: taking a handle of a live object is the common case
    if (object != nullptr) {
      m_index = object->SlotIndex();
      m_generation = object->SlotGeneration();
    }
  }
  template <typename U>
  Handle(const Handle<U>& other) : m_index(other.RawIndex()), m_generation(other.RawGeneration()) {
    static_assert(std::is_base_of_v<T, U>, "a handle converts only to a base type");
  }

  // The object, or nullptr when it is gone (or the handle was never set).
  T* Get() const {
    return m_index == 0 ? nullptr : static_cast<T*>(Object::Resolve(m_index, m_generation));
  }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  // Alive and not marked for destruction.
  bool IsUsable() const {
    T* object = Get();
    return object != nullptr && !object->IsDestroying();
  }
  void Reset() { m_index = m_generation = 0; }

  bool operator==(const Handle& other) const {
    return m_index == other.m_index && m_generation == other.m_generation;
  }

  std::uint32_t RawIndex() const { return m_index; }
  std::uint32_t RawGeneration() const { return m_generation; }

 private:
  std::uint32_t m_index = 0;
  std::uint32_t m_generation = 0;
};

}  // namespace engine
