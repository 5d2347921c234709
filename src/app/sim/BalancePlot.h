#pragma once

#include <string>
#include <vector>

#include "app/sim/BalanceRunner.h"

namespace vornel {

// The win rates of a balance run as an SVG bar chart: one group of bars per chapter, one bar
// per difficulty and bot, 0 to 100 % up the side, a legend for the bars.
class BalancePlot {
 public:
  static std::string Svg(const std::vector<BalanceRunner::Row>& rows);
};

}  // namespace vornel
