#pragma once

namespace vornel {

// What a currency was spent on; the key of the wallet's spending records.
enum class GameFunctionType : int {
  Training = 1,
  Eqiupment = 2,
  Shop = 3,
};

}  // namespace vornel
