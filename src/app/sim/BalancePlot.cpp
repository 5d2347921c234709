/*
 * Draws balance rows as a bar chart by appending SVG text to one string. A first pass over the
 * rows collects the distinct chapters and series, whose positions in those lists then fix the
 * place and colour of each bar. The page size follows from the two counts, and the grid, bars,
 * chapter labels and legend are laid out from the same measures.
 */
#include "app/sim/BalancePlot.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

namespace vornel {

namespace {

// Used modulo the array size, so a ninth series takes the first colour again.
constexpr std::array<std::string_view, 8> kColours = {"#4e79a7", "#f28e2b", "#59a14f", "#e15759",
                                                      "#76b7b2", "#edc948", "#b07aa1", "#9c755f"};

std::string Num(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

// This name is also the identity of a series: Svg compares these strings to find a row's bar and
// legend entry. Only profiles other than "fresh" are spelled out.
std::string SeriesName(const BalanceRunner::Row& row) {
  return std::string(row.dif == eChapterDif::Hard ? "hard" : "normal") + " " + row.bot +
         (row.profile == "fresh" ? "" : " (" + row.profile + ")");
}

}  // namespace

std::string BalancePlot::Svg(const std::vector<BalanceRunner::Row>& rows) {
  std::vector<int> chapters;
  std::vector<std::string> series;
  for (const auto& row : rows) {
    // Both lists keep the order of first appearance, which becomes the order on the page.
    if (std::find(chapters.begin(), chapters.end(), row.chapter) == chapters.end())
      chapters.push_back(row.chapter);
    const std::string name = SeriesName(row);
    if (std::find(series.begin(), series.end(), name) == series.end()) series.push_back(name);
  }
  const double left = 60, top = 40, plotH = 300, bar = 10, gap = 16;
  // Counts of zero are raised to 1, so that no rows still give a plot with some width. With 4
  // series and 3 chapters a group is 10 * 4 + 16 = 56 wide, the plot 168 and the page 60 + 168 +
  // 180 = 408.
  const double groupW = bar * static_cast<double>(std::max<std::size_t>(series.size(), 1)) + gap;
  const double plotW = groupW * static_cast<double>(std::max<std::size_t>(chapters.size(), 1));
  const double width = left + plotW + 180, height = top + plotH + 60;
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(width) +
                    "\" height=\"" + Num(height) + "\" font-family=\"sans-serif\" font-size=\"11\">\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  svg += "<text x=\"" + Num(left) + "\" y=\"20\" font-size=\"14\">Win rate per chapter</text>\n";
  for (int pct = 0; pct <= 100; pct += 25) {
    // SVG's y axis points down, so heights are subtracted from the bottom edge at 340: the 25 %
    // line lies at 340 - 75 = 265.
    const double y = top + plotH - plotH * pct / 100.0;
    svg += "<line x1=\"" + Num(left) + "\" y1=\"" + Num(y) + "\" x2=\"" + Num(left + plotW) +
           "\" y2=\"" + Num(y) + "\" stroke=\"#ddd\"/>\n";
    svg += "<text x=\"" + Num(left - 6) + "\" y=\"" + Num(y + 4) + "\" text-anchor=\"end\">" +
           std::to_string(pct) + "%</text>\n";
  }
  for (const auto& row : rows) {
    // Both searches succeed, since the lists were built from these same rows.
    const auto c = static_cast<double>(std::find(chapters.begin(), chapters.end(), row.chapter) -
                                       chapters.begin());
    const auto s = static_cast<std::size_t>(
        std::find(series.begin(), series.end(), SeriesName(row)) - series.begin());
    // A win rate of 0.6 gives a bar 180 high whose top edge is at 160.
    const double h = plotH * row.WinRate();
    // Half the gap goes on either side of a group. In the example with groups 56 wide, the third
    // series of the second chapter starts at 60 + 56 + 8 + 20 = 144.
    const double x = left + c * groupW + gap / 2 + static_cast<double>(s) * bar;
    // Drawing one unit less than the bar's slot leaves a thin space between neighbours. The title
    // element is what browsers show as a tooltip.
    svg += "<rect x=\"" + Num(x) + "\" y=\"" + Num(top + plotH - h) + "\" width=\"" + Num(bar - 1) +
           "\" height=\"" + Num(h) + "\" fill=\"" + std::string(kColours[s % kColours.size()]) +
           "\"><title>chapter " + std::to_string(row.chapter) + ", " + SeriesName(row) + ": " +
           Num(row.WinRate() * 100.0) + "%</title></rect>\n";
  }
  for (std::size_t c = 0; c < chapters.size(); ++c) {
    const double x = left + static_cast<double>(c) * groupW + groupW / 2;
    svg += "<text x=\"" + Num(x) + "\" y=\"" + Num(top + plotH + 16) + "\" text-anchor=\"middle\">" +
           std::to_string(chapters[c]) + "</text>\n";
  }
  svg += "<text x=\"" + Num(left + plotW / 2) + "\" y=\"" + Num(top + plotH + 36) +
         "\" text-anchor=\"middle\">chapter</text>\n";
  // The legend follows the series order and picks colours by the same index as the bars, so the
  // two agree.
  for (std::size_t s = 0; s < series.size(); ++s) {
    const double y = top + 14.0 * static_cast<double>(s);
    svg += "<rect x=\"" + Num(left + plotW + 16) + "\" y=\"" + Num(y) +
           "\" width=\"10\" height=\"10\" fill=\"" + std::string(kColours[s % kColours.size()]) +
           "\"/>\n";
    svg += "<text x=\"" + Num(left + plotW + 32) + "\" y=\"" + Num(y + 9) + "\">" + series[s] +
           "</text>\n";
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace vornel
