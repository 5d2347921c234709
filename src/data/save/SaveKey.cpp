/*
 * Turns the build setting VORNEL_SAVE_KEY into the one string that SaveCipherKey() hands out by
 * reference, and checks its form during compilation so that a malformed key stops the build.
 */
#include "data/save/SaveKey.h"

#include <string_view>

#ifndef VORNEL_SAVE_KEY
#error "VORNEL_SAVE_KEY must be set by the build"
#endif

namespace vornel {

namespace {

constexpr std::string_view kKey = VORNEL_SAVE_KEY;

constexpr bool IsDecimalKey(std::string_view key) {
  if (key.size() != 32) return false;
  for (char c : key)
    if (c < '0' || c > '9') return false;
  return true;
}

static_assert(IsDecimalKey(kKey), "VORNEL_SAVE_KEY must be exactly 32 decimal digits");

}  // namespace

const std::string& SaveCipherKey() {
  static const std::string key(kKey);
  return key;
}

}  // namespace vornel
