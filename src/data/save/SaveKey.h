#pragma once

#include <string>

namespace vornel {

// The save cipher key: the 32 decimal digits of the build setting VORNEL_SAVE_KEY, as bytes.
// Never log or print it.
const std::string& SaveCipherKey();

}  // namespace vornel
