#pragma once

#include <string>
#include <vector>

namespace vornel {

// A value spread over a group of consecutive cells of one row (see ResourceInitUtil's
// InitUserField / InitUserArray). `Init` reads cells[start] … cells[end] (both inclusive); the
// caller guarantees the range lies inside the row.
class BaseUserType {
 public:
  virtual ~BaseUserType() = default;
  virtual void Init(const std::vector<std::string>& cells, int start, int end) = 0;
};

}  // namespace vornel
