/*
 * Replaces the global operator new and delete so that heap allocations can be counted. The new
 * forms go through CountedAlloc, which raises one shared counter and takes memory from malloc; the
 * delete forms hand it back with free and leave the counter alone, so it only rises.
 */
#include "support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::int64_t> g_allocations{0};

void* CountedAlloc(std::size_t size) noexcept {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which operator new would take for exhausted memory and throw.
  return std::malloc(size == 0 ? 1 : size);
}
}  // namespace

std::int64_t vornel::bench::AllocationCount() {
  return g_allocations.load(std::memory_order_relaxed);
}

// GCC sees through the replaced operators and flags new/free pairs it cannot prove matched.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
  if (void* p = CountedAlloc(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  // Forwards rather than counting itself, so an array allocation counts once.
  return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return CountedAlloc(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return CountedAlloc(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
