// The balance report of an autoplay run: a Markdown table of the levels played (time given, time
// used, margin, dishes served per minute, the stars the win earned), the tightest levels, and
// beside it an SVG chart of the time used against the time given, level by level.
#pragma once

#include <string>
#include <vector>

#include "bot/level_watch.h"

namespace autoplay {

// The chart's file: the report's name with ".svg" in place of its extension.
std::string chartFileFor(const std::string& reportFile);

std::string balanceMarkdown(const std::vector<LevelOutcome>& levels, const std::string& chartName);
std::string balanceChartSvg(const std::vector<LevelOutcome>& levels);

// Writes both files; false with `error` when one can't be written.
bool writeBalanceReport(const std::string& reportFile, const std::vector<LevelOutcome>& levels,
                        std::string& error);

} // namespace autoplay
