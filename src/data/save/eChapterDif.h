#pragma once

namespace vornel {

// Chapter difficulty; saved by its integer value.
enum class eChapterDif : int {
  Normal = 0,
  Hard = 1,
};

}  // namespace vornel
